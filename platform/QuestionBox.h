#pragma once

#include <QString>

// Modal message boxes. Both calls run a nested event loop on the UI thread and return once the
// user has answered.
class QuestionBox {
public:
    virtual ~QuestionBox() = default;

    // A question with a question-mark icon and the buttons Yes and No; true for Yes.
    virtual bool askYesNo(const QString& title, const QString& text) = 0;
    // A message with an OK button.
    virtual void inform(const QString& title, const QString& text) = 0;
};
