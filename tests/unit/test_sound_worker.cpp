#include "sound/SoundOutput.h"
#include "sound/SoundWorker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <stdlib.h>

namespace {

using namespace std::chrono_literals;

// Records what the worker does with the device. Writes take as long as `writeTime`, as a real
// device's do once its buffer is full; while `held` is set, open() waits until it is cleared, as
// libpulse does on a server that accepts the connection and never answers. The log is shared with
// the output, which the worker's thread may outlive the worker with.
class RecordingOutput : public SoundOutput {
public:
    struct Log {
        std::mutex mutex;
        std::condition_variable changed;
        std::vector<std::string> events;
        std::size_t written = 0;
        bool available = true;
        bool held = false;
        std::chrono::milliseconds writeTime{0};

        void add(std::string event) {
            const std::lock_guard lock(mutex);
            events.push_back(std::move(event));
            changed.notify_all();
        }
        void release() {
            const std::lock_guard lock(mutex);
            held = false;
            changed.notify_all();
        }
        // Waits until `event` has happened, at most a few seconds.
        bool waitFor(const std::string& event) {
            std::unique_lock lock(mutex);
            return changed.wait_for(lock, 5s, [&] {
                for (const std::string& e : events) {
                    if (e == event) {
                        return true;
                    }
                }
                return false;
            });
        }
        // Waits until `count` events have happened, at most a few seconds.
        bool waitForCount(std::size_t count) {
            std::unique_lock lock(mutex);
            return changed.wait_for(lock, 5s, [&] { return events.size() >= count; });
        }
        std::vector<std::string> snapshot() {
            const std::lock_guard lock(mutex);
            return events;
        }
    };

    explicit RecordingOutput(std::shared_ptr<Log> log) : m_log(std::move(log)) {}
    ~RecordingOutput() override { m_log->add("destroyed"); }

    bool open(const WavFormat& format) override {
        m_log->add("open " + std::to_string(format.rate));
        std::unique_lock lock(m_log->mutex);
        m_log->changed.wait(lock, [this] { return !m_log->held; });
        return m_log->available;
    }
    bool write(const char*, std::size_t size) override {
        std::this_thread::sleep_for(m_log->writeTime);
        const std::lock_guard lock(m_log->mutex);
        m_log->written += size;
        return true;
    }
    void drain() override { m_log->add("drain"); }
    void discard() override { m_log->add("discard"); }
    void close() override { m_log->add("close"); }

private:
    std::shared_ptr<Log> m_log;
};

std::string le(std::uint32_t value, int size) {
    std::string bytes;
    for (int i = 0; i < size; ++i) {
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return bytes;
}

// A 16-bit mono WAV of `frames` frames at `rate`.
std::string wav(std::uint32_t rate, std::uint32_t frames) {
    const std::string samples(2 * frames, '\x01');
    const std::string fmt =
        "fmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(rate, 4) + le(2 * rate, 4) + le(2, 2) + le(16, 2);
    const std::string data = "data" + le(static_cast<std::uint32_t>(samples.size()), 4) + samples;
    return "RIFF" + le(static_cast<std::uint32_t>(4 + fmt.size() + data.size()), 4) + "WAVE" + fmt + data;
}

class SoundWorkerTest : public ::testing::Test {
protected:
    // Each test writes its sounds into a folder of its own, removed after the test, so that tests
    // run at the same time never read each other's files.
    SoundWorkerTest() {
        std::string pattern = (std::filesystem::path(::testing::TempDir()) / "sound_worker_XXXXXX").string();
        if (mkdtemp(pattern.data()))
            m_dir = pattern;
    }
    ~SoundWorkerTest() override {
        if (!m_dir.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(m_dir, ignored);
        }
    }
    void SetUp() override { ASSERT_FALSE(m_dir.empty()) << "no temporary folder"; }

    std::string file(const std::string& name, const std::string& bytes) {
        const auto path = m_dir / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    std::string folder() const { return m_dir.string(); }

    std::unique_ptr<SoundWorker> worker() {
        return std::make_unique<SoundWorker>(std::make_unique<RecordingOutput>(shared));
    }

    std::shared_ptr<RecordingOutput::Log> shared = std::make_shared<RecordingOutput::Log>();
    RecordingOutput::Log& log = *shared;

private:
    std::filesystem::path m_dir;
};

TEST_F(SoundWorkerTest, PlaysAWholeFileAndWaitsUntilItIsHeard) {
    const std::string path = file("whole.wav", wav(8000, 4000));
    {
        const auto worker = this->worker();
        worker->play(path);
        ASSERT_TRUE(log.waitFor("close"));
    }
    EXPECT_EQ(log.snapshot(), (std::vector<std::string>{"open 8000", "drain", "close", "destroyed"}));
    EXPECT_EQ(log.written, 8000u);
}

TEST_F(SoundWorkerTest, ANewRequestStopsTheSoundPlaying) {
    log.writeTime = 20ms;
    const std::string longSound = file("long.wav", wav(8000, 80000));
    const std::string shortSound = file("short.wav", wav(11025, 100));
    const auto worker = this->worker();
    worker->play(longSound);
    ASSERT_TRUE(log.waitFor("open 8000"));
    worker->play(shortSound);
    ASSERT_TRUE(log.waitForCount(6));
    EXPECT_EQ(log.snapshot(),
              (std::vector<std::string>{"open 8000", "discard", "close", "open 11025", "drain", "close"}));
    // The long sound (160000 bytes) was cut off well before its end.
    EXPECT_LT(log.written, 40000u);
}

TEST_F(SoundWorkerTest, FilesThatAreNoSoundPlayNothingAndTheNextStillPlays) {
    const std::string good = file("good.wav", wav(22050, 10));
    const auto worker = this->worker();
    for (const std::string& bad :
         {file("missing_dir", "") + "/none.wav", file("text.wav", "just some text"), folder()}) {
        worker->play(bad);
    }
    worker->play(good);
    ASSERT_TRUE(log.waitFor("close"));
    EXPECT_EQ(log.snapshot(), (std::vector<std::string>{"open 22050", "drain", "close"}));
}

TEST_F(SoundWorkerTest, WithoutADeviceNothingIsWrittenAndLaterRequestsTryAgain) {
    log.available = false;
    const auto worker = this->worker();
    worker->play(file("first.wav", wav(8000, 10)));
    ASSERT_TRUE(log.waitFor("open 8000"));
    worker->play(file("second.wav", wav(16000, 10)));
    ASSERT_TRUE(log.waitFor("open 16000"));
    EXPECT_EQ(log.written, 0u);
}

TEST_F(SoundWorkerTest, EndingTheWorkerStopsItsSound) {
    log.writeTime = 20ms;
    const auto started = std::chrono::steady_clock::now();
    {
        const auto worker = this->worker();
        worker->play(file("ten_seconds.wav", wav(8000, 80000)));
        ASSERT_TRUE(log.waitFor("open 8000"));
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
    ASSERT_TRUE(log.waitFor("destroyed"));
    EXPECT_EQ(log.snapshot(), (std::vector<std::string>{"open 8000", "discard", "close", "destroyed"}));
}

TEST_F(SoundWorkerTest, AServerThatNeverAnswersDoesNotHoldUpTheEndAndTheThreadFinishesLater) {
    log.held = true;
    const auto started = std::chrono::steady_clock::now();
    {
        const auto worker = this->worker();
        worker->play(file("held.wav", wav(8000, 10)));
        ASSERT_TRUE(log.waitFor("open 8000"));
        worker->play(file("queued.wav", wav(16000, 10)));
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
    EXPECT_EQ(log.snapshot(), std::vector<std::string>{"open 8000"});
    // The abandoned thread still owns the output: when the device returns, it closes the stream,
    // plays nothing of what was queued and lets the output go.
    log.release();
    ASSERT_TRUE(log.waitFor("destroyed"));
    EXPECT_EQ(log.snapshot(), (std::vector<std::string>{"open 8000", "discard", "close", "destroyed"}));
}

// The process ends while the sound thread is stuck in the device: ending it neither waits for the
// thread nor crashes in what runs at exit.
TEST_F(SoundWorkerTest, TheProcessEndsWhileTheThreadIsStuckInTheDevice) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            log.held = true;
            {
                const auto worker = this->worker();
                worker->play(file("stuck.wav", wav(8000, 10)));
                log.waitFor("open 8000");
            }
            std::exit(3);
        },
        ::testing::ExitedWithCode(3), "");
}

} // namespace
