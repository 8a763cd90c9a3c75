#include "sound/SoundWorker.h"

#include "sound/SoundOutput.h"
#include "sound/WavSound.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <thread>

namespace {

// Longer files are not sounds to play on a whim; reading them would only cost memory.
constexpr std::streamoff MaxFileBytes = 64 * 1024 * 1024;
// Samples go to the device in pieces of about this many milliseconds, so that a new request is
// heard within about that time.
constexpr std::size_t PieceMilliseconds = 50;
// How long the end of the worker waits for the thread to close its stream: enough for a server
// that answers (a few round trips), short enough that a silent one is not noticed.
constexpr std::chrono::milliseconds StopGrace{300};

bool readFile(const std::string& path, std::string& bytes) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        return false;
    }
    const std::streamoff size = file.tellg();
    if (size < 0 || size > MaxFileBytes) {
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    file.seekg(0);
    return static_cast<bool>(file.read(bytes.data(), size));
}

} // namespace

// Everything the thread touches; it lives as long as the worker or the thread, whichever ends last.
struct SoundWorker::State {
    explicit State(std::unique_ptr<SoundOutput> device) : output(std::move(device)) {}

    // True once a newer request or the end of the worker waits.
    bool interrupted() {
        const std::lock_guard lock(mutex);
        return pending || quit;
    }
    void playFile(const std::string& path);

    std::unique_ptr<SoundOutput> output;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished;
    std::string request;
    bool pending = false;
    bool quit = false;
    bool started = false;
    bool done = false;
};

SoundWorker::SoundWorker(std::unique_ptr<SoundOutput> output) : m_state(std::make_shared<State>(std::move(output))) {}

SoundWorker::~SoundWorker() {
    std::unique_lock lock(m_state->mutex);
    m_state->quit = true;
    m_state->wake.notify_one();
    m_state->finished.wait_for(lock, StopGrace, [this] { return !m_state->started || m_state->done; });
}

void SoundWorker::play(std::string path) {
    {
        const std::lock_guard lock(m_state->mutex);
        m_state->request = std::move(path);
        m_state->pending = true;
        if (!m_state->started) {
            m_state->started = true;
            std::thread(&SoundWorker::run, m_state).detach();
        }
    }
    m_state->wake.notify_one();
}

void SoundWorker::run(const std::shared_ptr<State>& state) {
    for (;;) {
        std::string path;
        {
            std::unique_lock lock(state->mutex);
            state->wake.wait(lock, [&] { return state->pending || state->quit; });
            if (state->quit) {
                break;
            }
            path = std::move(state->request);
            state->pending = false;
        }
        state->playFile(path);
    }
    state->output.reset();
    const std::lock_guard lock(state->mutex);
    state->done = true;
    state->finished.notify_all();
}

void SoundWorker::State::playFile(const std::string& path) {
    std::string bytes;
    if (!readFile(path, bytes)) {
        return;
    }
    const std::optional<WavSound> sound = WavSound::parse(bytes);
    if (!sound || !output->open(sound->format)) {
        return;
    }
    const auto frame = static_cast<std::size_t>(sound->format.bytesPerFrame());
    const std::size_t piece = std::max<std::size_t>(1, sound->format.rate * PieceMilliseconds / 1000) * frame;
    bool stopped = false;
    for (std::size_t at = 0; at < sound->dataSize && !stopped; at += piece) {
        if (interrupted()) {
            output->discard();
            stopped = true;
        } else if (!output->write(bytes.data() + sound->dataOffset + at, std::min(piece, sound->dataSize - at))) {
            stopped = true;
        }
    }
    if (!stopped) {
        output->drain();
    }
    output->close();
}
