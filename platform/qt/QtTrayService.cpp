#include "platform/qt/QtTrayService.h"

#include <QMenu>

QtTrayService::QtTrayService(QObject* parent) : TrayService(parent) {
    connect(&m_icon, &QSystemTrayIcon::activated, this, &QtTrayService::onActivated);
}

void QtTrayService::add(const QIcon& icon, const QString& tip, QMenu* menu) {
    m_icon.setIcon(icon);
    m_icon.setToolTip(tip);
    m_icon.setContextMenu(menu);
    m_icon.show();
}

void QtTrayService::remove() {
    m_icon.hide();
    m_icon.setContextMenu(nullptr);
}

bool QtTrayService::isAvailable() const {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void QtTrayService::onActivated(QSystemTrayIcon::ActivationReason reason) {
    // Context comes with the right button, after the tray has opened the context menu.
    emit activated(reason == QSystemTrayIcon::Context ? Event::RightButtonRelease : Event::Other);
}
