/*
 * Counts adds and removes and keeps the latest icon, tip and menu; the click helpers emit
 * activated with the event the tray would report.
 */
#include "fakes/FakeTrayService.h"

#include <QMenu>

void FakeTrayService::add(const QIcon& newIcon, const QString& newTip, QMenu* newMenu) {
    ++adds;
    ++iconCount;
    icon = newIcon;
    tip = newTip;
    menu = newMenu;
}

void FakeTrayService::remove() {
    ++removes;
    // The icon count stays at zero for a remove that comes without an add.
    if (iconCount > 0)
        --iconCount;
    menu = nullptr;
}

void FakeTrayService::rightClick() {
    emit activated(Event::RightButtonRelease);
}

void FakeTrayService::otherEvent() {
    emit activated(Event::Other);
}
