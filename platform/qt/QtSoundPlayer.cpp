#include "platform/qt/QtSoundPlayer.h"

#include "platform/pulse/PulseSoundOutput.h"
#include "sound/SoundWorker.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>

#include <utility>

QtSoundPlayer::QtSoundPlayer() = default;
QtSoundPlayer::~QtSoundPlayer() = default;

void QtSoundPlayer::play(const QString& path) {
    if (m_worker) {
        m_worker->play(QFile::encodeName(path).toStdString());
        return;
    }
    if (!m_watching) {
        m_watching = true;
        // Watches for the first paint of any window.
        QCoreApplication::instance()->installEventFilter(this);
    }
    m_waiting = path;
}

bool QtSoundPlayer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        QCoreApplication::instance()->removeEventFilter(this);
        // Once the loop has nothing left to do for that frame.
        auto* dispatcher = QAbstractEventDispatcher::instance();
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this, dispatcher] {
            disconnect(dispatcher, nullptr, this, nullptr);
            QMetaObject::invokeMethod(this, &QtSoundPlayer::openAudio, Qt::QueuedConnection);
        });
    }
    return QObject::eventFilter(watched, event);
}

void QtSoundPlayer::openAudio() {
    m_worker = std::make_unique<SoundWorker>(std::make_unique<PulseSoundOutput>("Skyfolio"));
    if (!m_waiting.isEmpty()) {
        m_worker->play(QFile::encodeName(std::exchange(m_waiting, {})).toStdString());
    }
}
