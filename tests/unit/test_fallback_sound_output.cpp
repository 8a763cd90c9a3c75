/*
 * Tests that FallbackSoundOutput tries its outputs in order and sends every later call to the
 * first one that opens. Each NotingOutput appends its name and the call to a shared list, so the
 * list shows both the order of the tries and where writes, drains, discards and closes went.
 */
#include "sound/FallbackSoundOutput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Opens or not as told, and notes what is done with it.
class NotingOutput : public SoundOutput {
public:
    // The output holds only a reference to notes, so the vector must outlive it.
    NotingOutput(bool opens, std::vector<std::string>& notes, std::string name)
        : m_opens(opens), m_notes(notes), m_name(std::move(name)) {}

    bool open(const WavFormat&) override {
        m_notes.push_back(m_name + " open");
        return m_opens;
    }
    bool write(const char*, std::size_t size) override {
        m_notes.push_back(m_name + " write " + std::to_string(size));
        return true;
    }
    void drain() override { m_notes.push_back(m_name + " drain"); }
    void discard() override { m_notes.push_back(m_name + " discard"); }
    void close() override { m_notes.push_back(m_name + " close"); }

private:
    bool m_opens;
    std::vector<std::string>& m_notes;
    std::string m_name;
};

// notes is declared before output, so the vector is still alive while the outputs holding
// references to it are destroyed.
std::vector<std::string> play(bool firstOpens, bool secondOpens) {
    std::vector<std::string> notes;
    std::vector<std::unique_ptr<SoundOutput>> outputs;
    outputs.push_back(std::make_unique<NotingOutput>(firstOpens, notes, "first"));
    outputs.push_back(std::make_unique<NotingOutput>(secondOpens, notes, "second"));
    FallbackSoundOutput output(std::move(outputs));
    const WavFormat format{WavFormat::Sample::S16LE, 1, 22050};
    if (output.open(format)) {
        output.write("abcd", 4);
        output.drain();
        output.discard();
        output.close();
    } else {
        notes.emplace_back("none");
        // With no output open, write is expected to fail rather than pass the bytes anywhere.
        EXPECT_FALSE(output.write("abcd", 4));
    }
    return notes;
}

} // namespace

TEST(FallbackSoundOutput, PlaysOnTheFirstOutputThatOpens) {
    EXPECT_EQ(play(true, true),
              (std::vector<std::string>{"first open", "first write 4", "first drain", "first discard", "first close"}));
    EXPECT_EQ(play(false, true), (std::vector<std::string>{"first open", "second open", "second write 4",
                                                           "second drain", "second discard", "second close"}));
    // The first output's failed open is noted, but it never gets a close, and when neither opens
    // only the two opens appear before none.
    EXPECT_EQ(play(false, false), (std::vector<std::string>{"first open", "second open", "none"}));
}
