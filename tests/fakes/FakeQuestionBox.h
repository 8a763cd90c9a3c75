#pragma once

#include "platform/QuestionBox.h"

#include <QList>

// Answers every question with a preset answer and records what was shown.
class FakeQuestionBox : public QuestionBox {
public:
    struct Shown {
        enum Kind { Question, Information } kind;
        QString title;
        QString text;
    };

    bool askYesNo(const QString& title, const QString& text) override;
    void inform(const QString& title, const QString& text) override;

    // The answer the next questions get (No until set).
    bool answer = false;
    QList<Shown> shown;
};
