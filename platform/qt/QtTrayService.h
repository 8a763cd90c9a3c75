#pragma once

#include "platform/TrayService.h"

#include <QSystemTrayIcon>

#include <memory>

// The tray icon on QSystemTrayIcon (an XEmbed tray or a StatusNotifierItem host). The menu goes
// to the icon as its context menu: the tray opens it itself on the right button, so it is not
// popped up here as well.
//
// Each add() makes an icon of its own and remove() ends it, while its menu still exists: the
// StatusNotifierItem side of Qt keeps the menu it exported until the icon ends, and giving a
// lasting icon the menu of a later window would have it let go of the earlier, already deleted one.
class QtTrayService : public TrayService {
    Q_OBJECT
public:
    explicit QtTrayService(QObject* parent = nullptr);
    ~QtTrayService() override;

    void add(const QIcon& icon, const QString& tip, QMenu* menu) override;
    void remove() override;
    bool isAvailable() const override;

private:
    void onActivated(QSystemTrayIcon::ActivationReason reason);

    std::unique_ptr<QSystemTrayIcon> m_icon;
};
