/*
 * Records each question and notice in shown with its kind, and answers every question with the
 * preset answer.
 */
#include "fakes/FakeQuestionBox.h"

bool FakeQuestionBox::askYesNo(const QString& title, const QString& text) {
    shown.append({Shown::Question, title, text});
    return answer;
}

void FakeQuestionBox::inform(const QString& title, const QString& text) {
    shown.append({Shown::Information, title, text});
}
