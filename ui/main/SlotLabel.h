#pragma once

#include <QLabel>

// An airport data slot (lblRwy). Its accessible name is its text, and an empty slot has an empty
// name: a plain label with no text of its own would be announced with its frame's caption.
class SlotLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

    // Makes accessibility tools read slots through their own interface; once per process is enough.
    static void installAccessibility();
};
