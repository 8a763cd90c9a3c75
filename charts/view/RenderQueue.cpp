#include "charts/view/RenderQueue.h"

RenderQueue::RenderQueue(Clock clock) : m_clock(std::move(clock)), m_busyAt(m_clock()) {}

void RenderQueue::opened() {
    m_jobs.clear();
    m_toMeasure = false;
    m_busyAt = m_clock();
}

void RenderQueue::want(const QList<TileJob>& jobs) {
    m_jobs = jobs;
    m_busyAt = m_clock();
}

void RenderQueue::rendered(const TileJob& job) {
    if (!job.preview) {
        m_busyAt = m_clock();
    }
}

RenderQueue::Step RenderQueue::next() {
    // Sharp tiles come first; the jobs are ordered, so once the first is a preview every one left is.
    if (!m_jobs.isEmpty() && !m_jobs.first().preview) {
        return {Step::Kind::Render, m_jobs.takeFirst(), {}};
    }
    if (m_jobs.isEmpty() && !m_toMeasure) {
        return {};
    }
    if (const auto due = m_busyAt + RestDelay; m_clock() < due) {
        return {Step::Kind::WaitUntil, {}, due};
    }
    if (m_toMeasure) {
        m_toMeasure = false;
        return {Step::Kind::Measure, {}, {}};
    }
    return {Step::Kind::Render, m_jobs.takeFirst(), {}};
}
