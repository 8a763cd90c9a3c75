/*
 * Returns the Wayland warning for any platform name starting with "wayland", such as
 * "wayland-egl", and an empty text otherwise.
 */
#include "app/SessionNotice.h"

QString sessionNotice(const QString& platformName) {
    if (!platformName.startsWith(QLatin1String("wayland"))) {
        return QString();
    }
    return QStringLiteral("Natively on Wayland the in-flight window cannot stay above other windows: that needs "
                          "XWayland (start Skyfolio with QT_QPA_PLATFORM=xcb).");
}
