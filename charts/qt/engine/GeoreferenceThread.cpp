/*
 * Runs georeference reads one at a time on a one-thread pool and hands each result, tagged with
 * its document number, back through a queued call, so the receiver can drop stale answers.
 */
#include "charts/qt/engine/GeoreferenceThread.h"

#include <utility>

GeoreferenceThread::GeoreferenceThread(ViewerSession::GeoreferenceSource source, Read read, QObject* parent)
    : QObject(parent), m_source(std::move(source)), m_read(std::move(read)) {
    m_pool.setMaxThreadCount(1);
}

GeoreferenceThread::~GeoreferenceThread() {
    // Drops the reads still waiting, then waits for a running one, whose task uses this object.
    m_pool.clear();
    m_pool.waitForDone();
}

void GeoreferenceThread::read(quint64 document, const QString& path) {
    // Reads still waiting are of documents no longer shown.
    m_pool.clear();
    m_pool.start([this, document, path] {
        auto georeference = std::make_shared<const ChartGeoreference>(
            m_source ? m_source(path) : ChartGeoreference::unreadable(tr("this viewer reads no georeference")));
        QMetaObject::invokeMethod(
            this, [this, document, georeference] { m_read(document, georeference); }, Qt::QueuedConnection);
    });
}
