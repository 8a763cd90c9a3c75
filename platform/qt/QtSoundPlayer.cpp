#include "platform/qt/QtSoundPlayer.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

#include <utility>

QtSoundPlayer::QtSoundPlayer() = default;
QtSoundPlayer::~QtSoundPlayer() = default;

void QtSoundPlayer::play(const QString& path) {
    if (m_effect) {
        playNow(path);
        return;
    }
    if (m_waiting.isEmpty()) {
        // Watches for the first paint of any window.
        QCoreApplication::instance()->installEventFilter(this);
    }
    m_waiting.append(path);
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
    m_effect = std::make_unique<QSoundEffect>();
    for (const QString& path : std::exchange(m_waiting, {})) {
        playNow(path);
    }
}

void QtSoundPlayer::playNow(const QString& path) {
    m_effect->stop();
    // A missing file stays silent; QSoundEffect would log an error for it.
    if (!QFileInfo(path).isFile()) {
        return;
    }
    m_effect->setSource(QUrl::fromLocalFile(path));
    // Plays as soon as the file is loaded; a file that cannot be decoded never starts.
    m_effect->play();
}
