#pragma once

#include "charts/view/PieceCache.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QSizeF>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class QPdfDocument;

// One entry of a document's outline, in the outline's order.
struct OutlineEntry {
    QString title;
    int page = 0;
    int level = 0;
};

// What opening a file found: its pages' sizes in points (none when it cannot be shown), its outline,
// and the note to show instead of pages. A document that opens is told twice: first with every
// page the size of the first and no outline, so that its first page can be shown at once, then
// complete, once the pieces in sight are rendered and have rested (RenderWorker::PreviewDelay).
struct OpenedDocument {
    QList<QSizeF> pages;
    QList<OutlineEntry> outline;
    QString note;
    bool complete = true;
};

// A piece wanted from the worker; previews are whole pages at a low scale.
struct PieceJob {
    PieceKey key;
    bool preview = false;

    friend bool operator==(const PieceJob&, const PieceJob&) = default;
};

// Qt PDF on a thread of its own: the document is opened, measured and rendered there only, so the
// UI thread never waits for Qt PDF's library lock, which a long render holds. Each open replaces
// the document and drops what was wanted of the one before; each want replaces the pieces still
// wanted, which the worker renders in the order given. A render cannot be stopped once begun, and a
// preview walks a whole page: previews, and measuring a new document's pages, wait until
// PreviewDelay after the opening, the last change to what is wanted and the last sharp piece, so
// that neither delays the first page, nor a zoom or scroll just after a chart opens. Results come
// back as calls on the thread that owns the worker, while it lives.
class RenderWorker : public QObject {
    Q_OBJECT

public:
    using Opened = std::function<void(quint64 document, const OpenedDocument& opened)>;
    using Rendered = std::function<void(quint64 document, const PieceJob& job, const QImage& image)>;

    static constexpr std::chrono::milliseconds PreviewDelay{300};

    RenderWorker(Opened opened, Rendered rendered, QObject* parent = nullptr);
    ~RenderWorker() override;
    RenderWorker(const RenderWorker&) = delete;
    RenderWorker& operator=(const RenderWorker&) = delete;

    // Opens the file (an empty path closes the document) and gives the new document's number.
    quint64 open(const QString& path);
    // The pieces of `document` still wanted, first first; nothing when it is no longer the latest.
    void want(quint64 document, const QList<PieceJob>& jobs);

private:
    void run();
    void load(quint64 document, const QString& path);
    // Measures every page and reads the outline of the document loaded.
    void complete();

    Opened m_opened;
    Rendered m_rendered;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    bool m_openWanted = false;
    QString m_path;
    quint64 m_latest = 0;
    QList<PieceJob> m_jobs;
    // When a document was opened, the pieces wanted last changed or a sharp one was last rendered.
    std::chrono::steady_clock::time_point m_busyAt;
    // The worker thread's own.
    std::unique_ptr<QPdfDocument> m_document;
    quint64 m_loaded = 0;
    bool m_incomplete = false;
    std::thread m_thread;
};
