#include "platform/qt/QtSoundPlayer.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

QtSoundPlayer::QtSoundPlayer() = default;
QtSoundPlayer::~QtSoundPlayer() = default;

void QtSoundPlayer::play(const QString& path) {
    if (!m_effect) {
        m_effect = std::make_unique<QSoundEffect>();
    }
    m_effect->stop();
    // A missing file stays silent; QSoundEffect would log an error for it.
    if (!QFileInfo(path).isFile()) {
        return;
    }
    m_effect->setSource(QUrl::fromLocalFile(path));
    // Plays as soon as the file is loaded; a file that cannot be decoded never starts.
    m_effect->play();
}
