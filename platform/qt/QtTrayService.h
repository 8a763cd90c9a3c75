#pragma once

#include "platform/TrayService.h"

#include <QSystemTrayIcon>

// The tray icon on QSystemTrayIcon (an XEmbed tray or a StatusNotifierItem host). The menu goes
// to the icon as its context menu: the tray opens it itself on the right button, so it is not
// popped up here as well.
class QtTrayService : public TrayService {
    Q_OBJECT
public:
    explicit QtTrayService(QObject* parent = nullptr);

    void add(const QIcon& icon, const QString& tip, QMenu* menu) override;
    void remove() override;
    bool isAvailable() const override;

private:
    void onActivated(QSystemTrayIcon::ActivationReason reason);

    QSystemTrayIcon m_icon;
};
