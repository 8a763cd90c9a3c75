#pragma once

#include <QString>
#include <QTextDocument>
#include <QWidget>

// Sets a tool tip that holds names from outside (a PDF, the network) as plain text: Qt takes a tool
// tip that looks like markup for rich text, which can load local files. Assistive tools read the
// plain text as the widget's description. Only a change is set: each tells assistive tools.
inline void setPlainToolTip(QWidget& widget, const QString& text) {
    if (text == widget.accessibleDescription()) {
        return;
    }
    widget.setToolTip(text.isEmpty() ? QString() : Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal));
    widget.setAccessibleDescription(text);
}
