#pragma once

#include "platform/QuestionBox.h"

// QMessageBox over the program's active window.
class QtQuestionBox : public QuestionBox {
public:
    bool askYesNo(const QString& title, const QString& text) override;
    void inform(const QString& title, const QString& text) override;
};
