/*
 * Runs Qt PDF on one thread of its own. open and want, called from the owner's thread, only record
 * the request under the mutex and wake the loop in run. The loop loads a newly asked-for file
 * first; otherwise it takes the RenderQueue's next step: sleep, wait until a time, measure every
 * page, or render a tile. Each result is tagged with the number of the document it came from and
 * posted back as a queued call, so the owner can drop results for documents it no longer shows.
 */
#include "charts/qt/engine/RenderWorker.h"

#include "charts/qt/engine/TileRenderer.h"

#include <QFileInfo>
#include <QPdfBookmarkModel>
#include <QPdfDocument>

namespace {

// Turns a load failure into the note shown in place of pages, naming only the file and not its
// folder.
QString failureNote(QPdfDocument::Error error, const QString& path) {
    const QString name = QFileInfo(path).fileName();
    switch (error) {
    case QPdfDocument::Error::FileNotFound:
        // The document reports any file it cannot open as not found.
        return QFileInfo::exists(path) ? QStringLiteral("This chart cannot be read: %1").arg(name)
                                       : QStringLiteral("Chart file not found: %1").arg(name);
    case QPdfDocument::Error::IncorrectPassword:
    case QPdfDocument::Error::UnsupportedSecurityScheme:
        return QStringLiteral("This chart is protected and cannot be shown: %1").arg(name);
    default:
        return QStringLiteral("This chart cannot be shown: %1").arg(name);
    }
}

// Flattens the bookmark tree depth first, so each entry follows its parent and its level keeps the
// nesting.
void readOutline(const QPdfBookmarkModel& model, const QModelIndex& parent, QList<OutlineEntry>& entries) {
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        entries.append({model.data(index, int(QPdfBookmarkModel::Role::Title)).toString(),
                        model.data(index, int(QPdfBookmarkModel::Role::Page)).toInt(),
                        model.data(index, int(QPdfBookmarkModel::Role::Level)).toInt()});
        readOutline(model, index, entries);
    }
}

} // namespace

RenderWorker::RenderWorker(Opened opened, Rendered rendered, QObject* parent)
    : QObject(parent), m_opened(std::move(opened)), m_rendered(std::move(rendered)),
      // Started with the viewer, which is made once the first frame is on screen: Qt PDF's library
      // and the thread are ready before the first chart is asked for.
      m_thread([this] { run(); }) {}

RenderWorker::~RenderWorker() {
    {
        // The stop flag is set under the mutex so that the loop cannot miss it between its check
        // and its wait; join then waits for any load or render under way to end.
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

quint64 RenderWorker::open(const QString& path) {
    quint64 document = 0;
    {
        const std::lock_guard lock(m_mutex);
        // Each open gets a new number. want and every result are compared against it, so anything
        // from an earlier open is dropped.
        document = ++m_latest;
        m_path = path;
        m_openWanted = true;
        // The queue forgets the tiles of the previous document.
        m_queue.opened();
    }
    m_wake.notify_one();
    return document;
}

void RenderWorker::want(quint64 document, const QList<TileJob>& jobs) {
    {
        const std::lock_guard lock(m_mutex);
        // A want for an older document that arrives after a newer open is ignored.
        if (document != m_latest) {
            return;
        }
        m_queue.want(jobs);
    }
    m_wake.notify_one();
}

void RenderWorker::run() {
    // Made on the worker thread, which alone uses it.
    m_document = std::make_unique<QPdfDocument>();
    std::unique_lock lock(m_mutex);
    while (!m_stop) {
        // An open goes before any render, since a new file makes the queued tiles worthless.
        if (m_openWanted) {
            m_openWanted = false;
            const quint64 document = m_latest;
            const QString path = m_path;
            // The lock is released while Qt PDF works, so open and want never wait for a long load
            // or render.
            lock.unlock();
            load(document, path);
            lock.lock();
            continue;
        }
        const RenderQueue::Step step = m_queue.next();
        switch (step.kind) {
        case RenderQueue::Step::Kind::Sleep:
            m_wake.wait(lock);
            break;
        case RenderQueue::Step::Kind::WaitUntil:
            m_wake.wait_until(lock, step.until);
            break;
        case RenderQueue::Step::Kind::Measure:
            lock.unlock();
            complete();
            lock.lock();
            break;
        case RenderQueue::Step::Kind::Render:
            lock.unlock();
            render(step.job);
            lock.lock();
            m_queue.rendered(step.job);
            break;
        }
    }
    lock.unlock();
    // Destroyed on the same thread that made and used it.
    m_document.reset();
}

void RenderWorker::render(const TileJob& job) {
    // m_loaded is written only on this thread, in load, so it is read here without the lock.
    const quint64 document = m_loaded;
    if (m_document->status() != QPdfDocument::Status::Ready) {
        return;
    }
    QImage image = TileRenderer::render(*m_document, job.key);
    // Opaque pixels kept at three bytes each, a quarter less for the cache to hold with nothing
    // lost; a preview is only ever seen scaled, for a moment, and two bytes do.
    image.convertTo(job.preview ? QImage::Format_RGB16 : QImage::Format_RGB888);
    // The image is captured by value in the queued call, which runs m_rendered on the worker
    // object's thread.
    QMetaObject::invokeMethod(
        this, [this, document, job, image] { m_rendered(document, job, image); }, Qt::QueuedConnection);
}

void RenderWorker::load(quint64 document, const QString& path) {
    m_document->close();
    m_loaded = document;
    OpenedDocument opened;
    // An empty path only closes the document and reports a note with no pages.
    if (path.isEmpty()) {
        opened.note = QStringLiteral("No chart to show");
    } else {
        const QPdfDocument::Error error = m_document->load(path);
        // A file that loads but has no pages counts as a failure too.
        if (error != QPdfDocument::Error::None || m_document->pageCount() == 0) {
            m_document->close();
            opened.note = failureNote(error, path);
        } else {
            // Measuring a long document's pages takes longer than rendering its first one: they
            // are measured once the tiles in sight are rendered.
            opened.pages.fill(m_document->pagePointSize(0), m_document->pageCount());
            opened.complete = false;
            const std::lock_guard lock(m_mutex);
            // Measuring is scheduled only if no newer open arrived during the load; otherwise that
            // open takes its place.
            if (document == m_latest) {
                m_queue.measureLater();
            }
        }
    }
    QMetaObject::invokeMethod(
        this, [this, document, opened] { m_opened(document, opened); }, Qt::QueuedConnection);
}

void RenderWorker::complete() {
    const quint64 document = m_loaded;
    OpenedDocument opened;
    // The full report, sent under the same document number, replaces the provisional one with
    // every page's real size and the outline; its complete flag keeps its default of true.
    for (int page = 0; page < m_document->pageCount(); ++page) {
        opened.pages.append(m_document->pagePointSize(page));
    }
    QPdfBookmarkModel outline;
    outline.setDocument(m_document.get());
    readOutline(outline, {}, opened.outline);
    QMetaObject::invokeMethod(
        this, [this, document, opened] { m_opened(document, opened); }, Qt::QueuedConnection);
}
