/*
 * Intercepts each key press carrying exactly one character and passes its code through
 * Module1::UpperCaseKey. If that gives back the typed character, the event goes on untouched;
 * otherwise a copy is sent whose text is built from code after that call.
 */
#include "ui/main/UpperCaseLineEdit.h"

#include "app/Module1.h"

#include <QKeyEvent>

void UpperCaseLineEdit::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    // A character code is a 16-bit signed integer; codes that do not fit pass unchanged.
    if (typed.size() != 1 || typed.at(0).unicode() > 0x7FFF) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    qint16 code = static_cast<qint16>(typed.at(0).unicode());
    if (Module1::UpperCaseKey(code) == typed.at(0).unicode()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent replaced(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                       event->nativeVirtualKey(), event->nativeModifiers(), QString(QChar(code)), event->isAutoRepeat(),
                       static_cast<quint16>(event->count()));
    QLineEdit::keyPressEvent(&replaced);
    // The copy's acceptance is carried back so the original event propagates as the edit decided.
    event->setAccepted(replaced.isAccepted());
}
