#pragma once

#include <QTextDocument>
#include <QWidget>

// The text a widget's tool tip shows: Qt shows a tip that looks like rich text
// (Qt::mightBeRichText) as rich text, and any other as it stands.
inline QString shownToolTip(const QWidget& widget) {
    const QString tip = widget.toolTip();
    if (!Qt::mightBeRichText(tip)) {
        return tip;
    }
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}
