#pragma once

#include "airport/lookup/Slots.h"

#include <QString>

#include <array>

// Where the lookup writes slot texts: the main window's labels, or a plain array in tests.
class SlotSink {
public:
    virtual ~SlotSink() = default;
    // n is 0..Slots::Count-1.
    virtual void setSlotText(int n, const QString& text) = 0;
};

// A plain array of slot texts, all empty at creation.
class SlotPanel : public SlotSink {
public:
    void setSlotText(int n, const QString& text) override { m_texts.at(static_cast<size_t>(n)) = text; }
    const QString& text(int n) const { return m_texts.at(static_cast<size_t>(n)); }

private:
    std::array<QString, Slots::Count> m_texts;
};
