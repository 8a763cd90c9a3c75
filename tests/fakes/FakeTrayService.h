#pragma once

#include "platform/TrayService.h"

#include <QIcon>
#include <QPoint>
#include <QPointer>
#include <QString>

class QMenu;

// Records what the program asks of the tray and plays the tray's part in a user's clicks.
// Every add is a new icon, as each load adds one for its own window; remove takes one away.
class FakeTrayService : public TrayService {
    Q_OBJECT
public:
    using TrayService::TrayService;

    void add(const QIcon& icon, const QString& tip, QMenu* menu) override;
    void remove() override;
    bool isAvailable() const override { return available; }

    // A right click on the icon: the tray opens the context menu at `pointer`, then reports the
    // right-button release.
    void rightClick(const QPoint& pointer = {100, 100});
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
