#pragma once

#include "sound/SoundOutput.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Plays through the desktop's PulseAudio server, or any server that speaks its protocol (PipeWire's
// does), by talking to it over its local socket directly: one connection and one playback stream a
// sound. The client library would bring a dozen libraries (sound file codecs among them) into the
// program, and could never be unloaded. A server it cannot reach, or one that refuses, makes open()
// fail; a server that stops answering for `timeout` fails the call that waits on it.
class PulseNativeOutput : public SoundOutput {
public:
    explicit PulseNativeOutput(std::string applicationName,
                               std::chrono::milliseconds timeout = std::chrono::milliseconds(3000));
    ~PulseNativeOutput() override;
    PulseNativeOutput(const PulseNativeOutput&) = delete;
    PulseNativeOutput& operator=(const PulseNativeOutput&) = delete;

    bool open(const WavFormat& format) override;
    bool write(const char* data, std::size_t size) override;
    void drain() override;
    void discard() override;
    void close() override;

    // The sockets a server is looked for on, in order: those PULSE_SERVER names when it is set
    // (its other kinds of address are not for this client), else the user's runtime folder's.
    static std::vector<std::string> serverSockets();

private:
    bool connectTo(const std::string& path);
    bool handshake();
    bool createStream(const WavFormat& format);
    bool send(const std::string& bytes);
    // Sends the command and waits for its reply, whose body (after command and tag) goes to
    // `reply`; false on an error reply, a broken connection or no answer in time.
    bool call(std::uint32_t tag, const std::string& packet, std::string* reply = nullptr);
    // Reads and handles one packet from the server, waiting for it until `deadline`: a request
    // for samples adds to m_requested, and the reply to `awaitedTag` sets `answered`. False when
    // the connection is of no more use, or the server answered that command with an error.
    bool receive(std::chrono::steady_clock::time_point deadline, std::optional<std::uint32_t> awaitedTag,
                 bool& answered, std::string* reply);
    std::uint32_t nextTag() { return m_tag++; }

    std::string m_applicationName;
    std::chrono::milliseconds m_timeout;
    int m_socket = -1;
    std::uint32_t m_tag = 0;
    std::uint32_t m_channel = 0;
    // Bytes the server has asked for and not yet been sent.
    std::uint64_t m_requested = 0;
};
