#pragma once

#include <QObject>

class QIcon;
class QMenu;
class QString;

// The one icon that stands for a window in the system notification area (the tray).
// Runs on the UI thread only.
class TrayService : public QObject {
    Q_OBJECT
public:
    // What the user did on the icon: a right-button release, or any other pointer event.
    enum class Event { RightButtonRelease, Other };
    Q_ENUM(Event)

    using QObject::QObject;

    // Shows the icon with its tip. The tray opens `menu` at the pointer itself on a right-button
    // release; the menu stays owned by the caller.
    virtual void add(const QIcon& icon, const QString& tip, QMenu* menu) = 0;
    // Removes the icon; removing an icon that is not there does nothing.
    virtual void remove() = 0;
    // Whether the desktop has a tray host that can show the icon.
    virtual bool isAvailable() const = 0;

signals:
    void activated(TrayService::Event event);
};
