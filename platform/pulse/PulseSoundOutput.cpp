/*
 * Plays sound through libpulse-simple, which is opened with dlopen on the first open() instead of
 * being linked. load() looks up the five entry points once and keeps them in m_api. open() closes
 * any earlier stream and turns the WAV format into a sample spec and a target buffer of
 * AheadMicroseconds of sound. It then makes one playback stream, which write(), drain() and
 * discard() act on; without a stream they do nothing, and write() returns false. The destructor
 * closes the stream before it unloads the library, because the free function lives in that
 * library.
 */
#include "platform/pulse/PulseSoundOutput.h"

#include <dlfcn.h>

namespace {

// The server holds about this much sound ahead of what is heard: writes then keep pace with the
// sound, and stopping it drops no more than this.
constexpr pa_usec_t AheadMicroseconds = 100000;

// S16LE and any value not listed here fall through to PA_SAMPLE_S16LE.
pa_sample_format_t sampleFormat(WavFormat::Sample sample) {
    switch (sample) {
    case WavFormat::Sample::U8:
        return PA_SAMPLE_U8;
    case WavFormat::Sample::S24LE:
        return PA_SAMPLE_S24LE;
    case WavFormat::Sample::S32LE:
        return PA_SAMPLE_S32LE;
    case WavFormat::Sample::Float32LE:
        return PA_SAMPLE_FLOAT32LE;
    case WavFormat::Sample::S16LE:
        break;
    }
    return PA_SAMPLE_S16LE;
}

// Stores the symbol as the pointer type of `function`; the result is false when the library lacks
// it, and `function` is then null.
template <typename Function> bool resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

} // namespace

PulseSoundOutput::PulseSoundOutput(const char* applicationName) : m_applicationName(applicationName) {}

PulseSoundOutput::~PulseSoundOutput() {
    close();
    if (m_library) {
        dlclose(m_library);
    }
}

bool PulseSoundOutput::load() {
    // Loading is tried once only: m_tried stays set after a failure, so a missing library is not
    // searched for again on each sound.
    if (!m_tried) {
        m_tried = true;
        m_library = dlopen("libpulse-simple.so.0", RTLD_NOW | RTLD_LOCAL);
        // All five symbols must resolve, or the library is closed and counted as absent, so open()
        // never goes on with a half-filled m_api.
        if (m_library &&
            !(resolve(m_library, "pa_simple_new", m_api.create) && resolve(m_library, "pa_simple_write", m_api.write) &&
              resolve(m_library, "pa_simple_drain", m_api.drain) &&
              resolve(m_library, "pa_simple_flush", m_api.flush) && resolve(m_library, "pa_simple_free", m_api.free))) {
            dlclose(m_library);
            m_library = nullptr;
        }
    }
    return m_library != nullptr;
}

bool PulseSoundOutput::open(const WavFormat& format) {
    close();
    if (!load()) {
        return false;
    }
    pa_sample_spec sampleSpec{};
    sampleSpec.format = sampleFormat(format.sample);
    sampleSpec.rate = format.rate;
    sampleSpec.channels = static_cast<std::uint8_t>(format.channels);
    // The frame count is worked out first, with truncation, and then multiplied by the frame size:
    // at 44100 Hz stereo S16 this is 100000 * 44100 / 1000000 = 4410 frames, times 4 bytes = 17640
    // bytes.
    const auto ahead = static_cast<std::uint32_t>(AheadMicroseconds * format.rate / 1000000 *
                                                  static_cast<pa_usec_t>(format.bytesPerFrame()));
    pa_buffer_attr buffer{};
    // Only tlength is fixed; -1 in every other field leaves that size to the server.
    buffer.maxlength = static_cast<std::uint32_t>(-1);
    buffer.tlength = ahead;
    buffer.prebuf = static_cast<std::uint32_t>(-1);
    buffer.minreq = static_cast<std::uint32_t>(-1);
    buffer.fragsize = static_cast<std::uint32_t>(-1);
    // A null server and device select the default server and sink, and no error code is asked for.
    m_stream = m_api.create(nullptr, m_applicationName, PA_STREAM_PLAYBACK, nullptr, "sound", &sampleSpec, nullptr,
                            &buffer, nullptr);
    return m_stream != nullptr;
}

bool PulseSoundOutput::write(const char* data, std::size_t size) {
    return m_stream && m_api.write(m_stream, data, size, nullptr) == 0;
}

void PulseSoundOutput::drain() {
    if (m_stream) {
        m_api.drain(m_stream, nullptr);
    }
}

void PulseSoundOutput::discard() {
    if (m_stream) {
        m_api.flush(m_stream, nullptr);
    }
}

void PulseSoundOutput::close() {
    if (m_stream) {
        m_api.free(m_stream);
        m_stream = nullptr;
    }
}
