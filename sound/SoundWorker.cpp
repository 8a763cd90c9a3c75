#include "sound/SoundWorker.h"

#include "sound/SoundOutput.h"
#include "sound/WavSound.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

// Longer files are not sounds to play on a whim; reading them would only cost memory.
constexpr std::streamoff MaxFileBytes = 64 * 1024 * 1024;
// Samples go to the device in pieces of about this many milliseconds, so that a new request is
// heard within about that time.
constexpr std::size_t PieceMilliseconds = 50;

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

SoundWorker::SoundWorker(std::unique_ptr<SoundOutput> output) : m_output(std::move(output)) {}

SoundWorker::~SoundWorker() {
    {
        const std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void SoundWorker::play(std::string path) {
    {
        const std::lock_guard lock(m_mutex);
        m_request = std::move(path);
        m_pending = true;
        if (!m_thread.joinable()) {
            m_thread = std::thread(&SoundWorker::run, this);
        }
    }
    m_wake.notify_one();
}

void SoundWorker::run() {
    for (;;) {
        std::string path;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_pending || m_quit; });
            if (m_quit) {
                return;
            }
            path = std::move(m_request);
            m_pending = false;
        }
        playFile(path);
    }
}

bool SoundWorker::interrupted() {
    const std::lock_guard lock(m_mutex);
    return m_pending || m_quit;
}

void SoundWorker::playFile(const std::string& path) {
    std::string bytes;
    if (!readFile(path, bytes)) {
        return;
    }
    const std::optional<WavSound> sound = WavSound::parse(bytes);
    if (!sound || !m_output->open(sound->format)) {
        return;
    }
    const auto frame = static_cast<std::size_t>(sound->format.bytesPerFrame());
    const std::size_t piece = std::max<std::size_t>(1, sound->format.rate * PieceMilliseconds / 1000) * frame;
    bool stopped = false;
    for (std::size_t done = 0; done < sound->dataSize && !stopped; done += piece) {
        if (interrupted()) {
            m_output->discard();
            stopped = true;
        } else if (!m_output->write(bytes.data() + sound->dataOffset + done, std::min(piece, sound->dataSize - done))) {
            stopped = true;
        }
    }
    if (!stopped) {
        m_output->drain();
    }
    m_output->close();
}
