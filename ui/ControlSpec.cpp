/*
 * Turns a layout row into a widget's object name and accessible text, and places a widget at the
 * row's twip rectangle converted for the given dpi.
 */
#include "ui/ControlSpec.h"

#include "ui/Twips.h"

#include <QWidget>

namespace WindowLayout {

QString ControlSpec::objectName() const {
    const QString base = QString::fromUtf8(name);
    // For example "lblRwy" with index 174 gives "lblRwy_174"; index -1 keeps the bare name.
    return index < 0 ? base : base + u'_' + QString::number(index);
}

QString ControlSpec::accessibleText() const {
    if (*caption == '\0') {
        return QString::fromUtf8(accessibleName);
    }
    // "&Open" gives "Open".
    return QString::fromUtf8(caption).remove(u'&');
}

void place(QWidget& widget, const ControlSpec& row, qreal dpi) {
    widget.setObjectName(row.objectName());
    widget.setGeometry(Twips::toPixels(row.left, row.top, row.width, row.height, dpi));
}

} // namespace WindowLayout
