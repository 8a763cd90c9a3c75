/*
 * Filters the events of the whole application until the first paint; it then stops filtering and
 * waits for the loop's next aboutToBlock. From there it queues one call that schedules its own
 * deletion and runs the work.
 */
#include "platform/qt/AfterFirstFrame.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>

#include <utility>

AfterFirstFrame::AfterFirstFrame(QObject* parent, std::function<void()> work)
    : QObject(parent), m_work(std::move(work)) {
    // Watches for a paint of any window.
    QCoreApplication::instance()->installEventFilter(this);
}

bool AfterFirstFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && !m_painted) {
        m_painted = true;
        QCoreApplication::instance()->removeEventFilter(this);
        // Once the loop has nothing left to do for that frame.
        auto* dispatcher = QAbstractEventDispatcher::instance();
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this, dispatcher] {
            // Disconnects at once, so later idle moments do not queue the work a second time.
            disconnect(dispatcher, nullptr, this, nullptr);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    deleteLater();
                    // std::exchange empties m_work before calling it, so the work can run only
                    // once.
                    std::exchange(m_work, {})();
                },
                Qt::QueuedConnection);
        });
    }
    return QObject::eventFilter(watched, event);
}
