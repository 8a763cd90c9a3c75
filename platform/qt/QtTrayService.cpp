/*
 * Holds one QSystemTrayIcon through m_icon. add() makes a new icon, replacing any earlier one, and
 * shows it with the tip and menu; remove() destroys it. Activations are passed on through
 * activated as one of two events.
 */
#include "platform/qt/QtTrayService.h"

#include <QMenu>

QtTrayService::QtTrayService(QObject* parent) : TrayService(parent) {}

QtTrayService::~QtTrayService() = default;

void QtTrayService::add(const QIcon& icon, const QString& tip, QMenu* menu) {
    m_icon = std::make_unique<QSystemTrayIcon>(icon);
    connect(m_icon.get(), &QSystemTrayIcon::activated, this, &QtTrayService::onActivated);
    m_icon->setToolTip(tip);
    m_icon->setContextMenu(menu);
    m_icon->show();
}

void QtTrayService::remove() {
    m_icon.reset();
}

bool QtTrayService::isAvailable() const {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void QtTrayService::onActivated(QSystemTrayIcon::ActivationReason reason) {
    // Context comes with the right button, after the tray has opened the context menu.
    emit activated(reason == QSystemTrayIcon::Context ? Event::RightButtonRelease : Event::Other);
}
