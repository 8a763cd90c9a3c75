#pragma once

#include "platform/TrayService.h"

#include <QIcon>
#include <QPointer>
#include <QString>

class QMenu;

// Records what the program asks of the tray, the menu it hands over included, and reports the
// user's clicks on the icon. Every add is a new icon, as each load adds one for its own window;
// remove takes one away and forgets the menu.
class FakeTrayService : public TrayService {
    Q_OBJECT
public:
    using TrayService::TrayService;

    void add(const QIcon& icon, const QString& tip, QMenu* menu) override;
    void remove() override;
    bool isAvailable() const override { return available; }

    // A right click on the icon, as the tray reports it once it has opened `menu` itself.
    void rightClick();
    // Any other pointer event on the icon (a left click, a double click, a middle click...).
    void otherEvent();

    bool available = true;
    int iconCount = 0;
    int adds = 0;
    int removes = 0;
    QIcon icon;
    QString tip;
    QPointer<QMenu> menu;
};
