#pragma once

#include "charts/view/RenderQueue.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QSizeF>
#include <QString>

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
// complete, once the tiles in sight are rendered and have rested (RenderQueue::RestDelay).
struct OpenedDocument {
    QList<QSizeF> pages;
    QList<OutlineEntry> outline;
    QString note;
    bool complete = true;
};

// Qt PDF on a thread of its own: the document is opened, measured and rendered there only, so the
// UI thread never waits for Qt PDF's library lock, which a long render holds. Each open replaces
// the document and drops what was wanted of the one before; each want replaces the tiles still
// wanted; a RenderQueue says what to render, or measure, and when. Results come back as calls on
// the thread that owns the worker, while it lives.
class RenderWorker : public QObject {
    Q_OBJECT

public:
    using Opened = std::function<void(quint64 document, const OpenedDocument& opened)>;
    using Rendered = std::function<void(quint64 document, const TileJob& job, const QImage& image)>;

    RenderWorker(Opened opened, Rendered rendered, QObject* parent = nullptr);
    ~RenderWorker() override;
    RenderWorker(const RenderWorker&) = delete;
    RenderWorker& operator=(const RenderWorker&) = delete;

    // Opens the file (an empty path closes the document) and gives the new document's number.
    quint64 open(const QString& path);
    // The tiles of `document` still wanted, first first; nothing when it is no longer the latest.
    void want(quint64 document, const QList<TileJob>& jobs);

private:
    void run();
    void load(quint64 document, const QString& path);
    // Renders a tile of the document loaded and hands it back.
    void render(const TileJob& job);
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
    RenderQueue m_queue;
    // The worker thread's own.
    std::unique_ptr<QPdfDocument> m_document;
    quint64 m_loaded = 0;
    std::thread m_thread;
};
