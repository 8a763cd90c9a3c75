#pragma once

#include <QLineEdit>

// The entry box txtIcao: every typed character goes through Module1::UpperCaseKey before the box
// receives it, so a..z arrive as A..Z. Pasted text is taken as it is.
class UpperCaseLineEdit : public QLineEdit {
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
