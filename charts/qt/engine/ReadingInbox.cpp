/*
 * Holds the state ReadingInbox shares with its work: a counter numbers each request, and a
 * receiver pointer, cleared by the destructor under the mutex, decides whether work starts and
 * whether its result is posted.
 */
#include "charts/qt/engine/ReadingInbox.h"

#include <utility>

ReadingInbox::ReadingInbox(ViewerSession& session, QObject& receiver)
    : m_session(session), m_state(std::make_shared<State>()) {
    m_state->receiver = &receiver;
}

ReadingInbox::~ReadingInbox() {
    const std::lock_guard lock(m_state->mutex);
    m_state->receiver = nullptr;
}

quint64 ReadingInbox::ask() {
    const std::lock_guard lock(m_state->mutex);
    return ++m_state->newest;
}

bool ReadingInbox::State::wanted(quint64 asked) {
    const std::lock_guard lock(mutex);
    return receiver && newest == asked;
}

void ReadingInbox::State::post(std::function<void()> call) {
    const std::lock_guard lock(mutex);
    if (receiver) {
        // Posting under the lock means the destructor cannot clear the receiver between the check
        // and the post.
        QMetaObject::invokeMethod(receiver, std::move(call), Qt::QueuedConnection);
    }
}
