#pragma once

#include "airport/lookup/FieldSink.h"
#include "airport/lookup/Slots.h"
#include "airport/lookup/Windows1252.h"

#include <array>
#include <string>

// The slot texts as the main window shows them, each field decoded from Windows-1252; all empty at
// creation. For programs and tests that look airports up without a window.
class SlotTexts : public FieldSink {
public:
    void setField(int n, std::string_view bytes) override {
        std::u16string& text = m_texts.at(static_cast<std::size_t>(n));
        text.resize(bytes.size());
        Windows1252::decode(bytes, text.data());
    }
    const std::u16string& text(int n) const { return m_texts.at(static_cast<std::size_t>(n)); }

private:
    std::array<std::u16string, Slots::Count> m_texts;
};
