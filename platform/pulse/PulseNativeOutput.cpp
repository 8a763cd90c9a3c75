/*
 * Plays sound through a PulseAudio-protocol server by speaking its native protocol over a Unix
 * socket. open() tries each path serverSockets() gives: it connects, authenticates with the
 * cookie, names the client and creates a playback stream, and keeps the first path where all of
 * these succeed. Every command goes through call(), which sends a tagged packet and then reads
 * packets with receive() until the reply with that tag arrives. receive() also adds the server's
 * requests for bytes to m_requested, which write() waits for and spends, so it never sends more
 * than was asked. Closing the socket ends the stream.
 */
#include "platform/pulse/PulseNativeOutput.h"

#include "platform/pulse/PulseWire.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace PulseWire;
using Clock = std::chrono::steady_clock;

namespace {

// The server holds about this much sound ahead of what is heard: writes then keep pace with the
// sound, and stopping it drops no more than this.
constexpr std::chrono::milliseconds AheadTime{100};
// Larger packets from the server are not ones this client asked for.
constexpr std::uint32_t MaxPacketBytes = 1 << 20;
// Largest memory-block packet write() sends at once; a larger request from the server is filled
// over several packets.
constexpr std::size_t MaxWriteBytes = 64 * 1024;
// Bytes before a reply's own fields: its command and tag.
constexpr std::size_t ReplyLead = 10;
// Only the low 16 bits of the server's version word are compared with Version; any bits above them
// are ignored.
constexpr std::uint32_t VersionMask = 0xFFFF;
// open() refuses more channels than this, so narrowing the count to uint8_t in createStream cannot
// wrap.
constexpr std::uint8_t MaxChannels = 32;

// An unset variable and an empty one both give an empty string, which every caller here treats as
// not set.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The user's key to the server, when the server wants one (it knows the user from the socket as
// a rule). Only a regular file is read, so that no pipe can hold the sound thread.
std::string cookie() {
    std::vector<std::string> paths;
    if (const std::string named = environment("PULSE_COOKIE"); !named.empty()) {
        paths.push_back(named);
    }
    if (const std::string config = environment("XDG_CONFIG_HOME"); !config.empty()) {
        paths.push_back(config + "/pulse/cookie");
    }
    if (const std::string home = environment("HOME"); !home.empty()) {
        paths.push_back(home + "/.config/pulse/cookie");
        paths.push_back(home + "/.pulse-cookie");
    }
    // When no path yields a full key, a key of CookieBytes zero bytes is still returned and sent.
    std::string key(CookieBytes, '\0');
    for (const std::string& path : paths) {
        // O_NONBLOCK keeps open() on a FIFO from waiting for a writer; the S_ISREG check below
        // then rejects it.
        const int file = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (file < 0) {
            continue;
        }
        struct stat info {};
        // A short read, such as from an empty or truncated file, rejects this path just like an
        // open or fstat failure.
        const bool read = ::fstat(file, &info) == 0 && S_ISREG(info.st_mode) &&
                          ::read(file, key.data(), key.size()) == static_cast<ssize_t>(key.size());
        ::close(file);
        if (read) {
            return key;
        }
        // Clears any bytes of a partial read, so a failed path leaves nothing in the next attempt
        // or in the returned key.
        key.assign(CookieBytes, '\0');
    }
    return key;
}

int millisecondsLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // Clamped at zero: once the deadline has passed poll returns at once, where a negative timeout
    // would make it wait forever.
    return left > 0 ? static_cast<int>(left) : 0;
}

// Reads `size` bytes, waiting for them until `deadline`.
bool readExactly(int socket, char* bytes, std::size_t size, Clock::time_point deadline) {
    while (size > 0) {
        pollfd wanted{socket, POLLIN, 0};
        const int ready = ::poll(&wanted, 1, millisecondsLeft(deadline));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        // Zero means the deadline passed; a negative value is a poll error other than an
        // interrupt.
        if (ready <= 0) {
            return false;
        }
        const ssize_t got = ::recv(socket, bytes, size, 0);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // Zero bytes means the server closed the connection.
        if (got <= 0) {
            return false;
        }
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

} // namespace

PulseNativeOutput::PulseNativeOutput(std::string applicationName, std::chrono::milliseconds timeout)
    : m_applicationName(std::move(applicationName)), m_timeout(timeout) {}

PulseNativeOutput::~PulseNativeOutput() {
    close();
}

std::vector<std::string> PulseNativeOutput::serverSockets() {
    std::vector<std::string> sockets;
    // A set PULSE_SERVER replaces the runtime-folder paths entirely, even when none of its words
    // is a usable socket. For example, "unix:/run/p/native tcp:localhost" gives only
    // "/run/p/native".
    if (const std::string servers = environment("PULSE_SERVER"); !servers.empty()) {
        std::istringstream words(servers);
        std::string server;
        while (words >> server) {
            // "{machine}address" names a server on that machine only; the address is what counts here.
            if (server.front() == '{') {
                const std::size_t end = server.find('}');
                // A '{' with no closing '}' erases the whole word, which is then skipped as empty.
                server.erase(0, end == std::string::npos ? server.size() : end + 1);
            }
            if (server.rfind("unix:", 0) == 0) {
                server.erase(0, 5);
            }
            // Only absolute paths are kept; TCP and other addresses are dropped.
            if (!server.empty() && server.front() == '/') {
                sockets.push_back(server);
            }
        }
        return sockets;
    }
    if (const std::string runtime = environment("PULSE_RUNTIME_PATH"); !runtime.empty()) {
        sockets.push_back(runtime + "/native");
    }
    const std::string userRuntime = environment("XDG_RUNTIME_DIR");
    // Without XDG_RUNTIME_DIR, the path is built from the user's numeric id under /run/user.
    sockets.push_back((userRuntime.empty() ? "/run/user/" + std::to_string(::getuid()) : userRuntime) +
                      "/pulse/native");
    return sockets;
}

bool PulseNativeOutput::open(const WavFormat& format) {
    // Closes first, so reopening drops any previous connection and its stream.
    close();
    if (format.channels < 1 || format.channels > MaxChannels) {
        return false;
    }
    for (const std::string& path : serverSockets()) {
        // Any failed step closes the socket before the next path is tried.
        if (connectTo(path) && handshake() && createStream(format)) {
            return true;
        }
        close();
    }
    return false;
}

bool PulseNativeOutput::connectTo(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must fit with its terminator; the memcpy below copies the terminating NUL too.
    if (path.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    m_socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_socket < 0) {
        return false;
    }
    // The send timeout bounds a blocked send() by m_timeout. For example, 2500 ms gives 2 s and
    // 500000 µs. The result of setsockopt is not checked.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(m_timeout);
    const timeval sendTimeout{static_cast<time_t>(seconds.count()),
                              static_cast<suseconds_t>((m_timeout - seconds).count() * 1000)};
    ::setsockopt(m_socket, SOL_SOCKET, SO_SNDTIMEO, &sendTimeout, sizeof sendTimeout);
    return ::connect(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

bool PulseNativeOutput::handshake() {
    const std::string key = cookie();
    const std::uint32_t auth = nextTag();
    std::string reply;
    // The Auth reply's first field is the server's protocol version.
    if (!call(auth, Message(Auth, auth).u32(Version).arbitrary(key.data(), key.size()).packet(), &reply)) {
        return false;
    }
    std::uint32_t serverVersion = 0;
    // A server whose version is older than the client's Version is refused.
    if (!Reader(reply).u32(serverVersion) || (serverVersion & VersionMask) < Version) {
        return false;
    }
    const std::uint32_t name = nextTag();
    // The reply to SetClientName is awaited, but its body is not read.
    return call(name, Message(SetClientName, name).proplist({{"application.name", m_applicationName}}).packet());
}

bool PulseNativeOutput::createStream(const WavFormat& format) {
    const auto channels = static_cast<std::uint8_t>(format.channels);
    // Target length in bytes for AheadTime of sound. For example, 44100 Hz × 4 bytes per frame ×
    // 100 / 1000 = 17640. The product is formed in 64 bits so that it cannot overflow before the
    // division.
    const auto ahead = static_cast<std::uint32_t>(static_cast<std::uint64_t>(format.rate) *
                                                  static_cast<std::uint64_t>(format.bytesPerFrame()) *
                                                  static_cast<std::uint64_t>(AheadTime.count()) / 1000);
    const std::uint32_t tag = nextTag();
    Message create(CreatePlaybackStream, tag);
    create.sampleSpec(sampleFormat(format.sample), channels, format.rate)
        .channelMap(channels)
        .u32(Invalid)   // sink index: the default sink
        .nullString()   // sink name
        .u32(Invalid)   // maximum length: the server's
        .boolean(false) // corked
        .u32(ahead)     // target length
        .u32(Invalid)   // pre-buffer: the server's
        .u32(Invalid)   // minimum request: the server's
        .u32(0)         // sync group
        .volume(channels, VolumeNorm);
    // No remapping, no remixing, fixed format, rate or channels, no moving, variable rate: none.
    for (int flag = 0; flag < 7; ++flag) {
        create.boolean(false);
    }
    create
        .boolean(false) // muted
        .boolean(true)  // adjust the latency to the target length
        .proplist({{"media.name", "sound"}})
        .boolean(false)  // volume set
        .boolean(false)  // early requests
        .boolean(false)  // mute set
        .boolean(false)  // do not keep the sink from suspending
        .boolean(false); // fail on suspend
    std::string reply;
    if (!call(tag, create.packet(), &reply)) {
        return false;
    }
    Reader fields(reply);
    std::uint32_t channel = 0;
    std::uint32_t sinkInput = 0;
    std::uint32_t missing = 0;
    // The reply gives the stream's channel, its sink input and the bytes the server wants first;
    // that first amount seeds m_requested.
    if (!fields.u32(channel) || !fields.u32(sinkInput) || !fields.u32(missing)) {
        return false;
    }
    m_channel = channel;
    m_requested = missing;
    return true;
}

bool PulseNativeOutput::send(const std::string& bytes) {
    const char* at = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        // MSG_NOSIGNAL makes a closed peer give an error here instead of raising SIGPIPE for the
        // process.
        const ssize_t sent = ::send(m_socket, at, left, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        if (sent <= 0) {
            return false;
        }
        at += sent;
        left -= static_cast<std::size_t>(sent);
    }
    return true;
}

bool PulseNativeOutput::call(std::uint32_t tag, const std::string& packet, std::string* reply) {
    if (m_socket < 0 || !send(packet)) {
        return false;
    }
    // One deadline covers every packet read while waiting, so unrelated packets cannot extend the
    // wait.
    const Clock::time_point deadline = Clock::now() + m_timeout;
    bool answered = false;
    while (!answered) {
        if (!receive(deadline, tag, answered, reply)) {
            return false;
        }
    }
    return true;
}

bool PulseNativeOutput::receive(Clock::time_point deadline, std::optional<std::uint32_t> awaitedTag, bool& answered,
                                std::string* reply) {
    char headBytes[HeadBytes];
    if (!readExactly(m_socket, headBytes, sizeof headBytes, deadline)) {
        return false;
    }
    const Head head = readHead(reinterpret_cast<const unsigned char*>(headBytes));
    // The length is capped before the body buffer is allocated from it.
    if (head.length > MaxPacketBytes) {
        return false;
    }
    std::string body(head.length, '\0');
    if (!readExactly(m_socket, body.data(), body.size(), deadline)) {
        return false;
    }
    // Packets on other channels are read in full and dropped, which keeps the stream aligned on
    // packet boundaries.
    if (head.channel != ControlChannel) {
        return true;
    }
    Reader fields(body);
    std::uint32_t command = 0;
    std::uint32_t tag = 0;
    if (!fields.u32(command) || !fields.u32(tag)) {
        return false;
    }
    switch (command) {
    case Reply:
        if (awaitedTag && tag == *awaitedTag) {
            answered = true;
            if (reply) {
                *reply = body.substr(ReplyLead);
            }
        }
        return true;
    case Error:
        // An error for some other tag is ignored; an error for the awaited command fails the call.
        return !(awaitedTag && tag == *awaitedTag);
    case Request: {
        std::uint32_t channel = 0;
        std::uint32_t bytes = 0;
        // Requests for any channel other than this stream's are ignored.
        if (fields.u32(channel) && fields.u32(bytes) && channel == m_channel) {
            m_requested += bytes;
        }
        return true;
    }
    case PlaybackStreamKilled:
        return false;
    default:
        return true;
    }
}

bool PulseNativeOutput::write(const char* data, std::size_t size) {
    if (m_socket < 0) {
        return false;
    }
    // One deadline covers the whole write, not each piece of it.
    const Clock::time_point deadline = Clock::now() + m_timeout;
    while (size > 0) {
        bool answered = false;
        // Reads packets until the server asks for bytes, failing at the deadline.
        while (m_requested == 0) {
            if (!receive(deadline, std::nullopt, answered, nullptr)) {
                return false;
            }
        }
        // For example, with 100000 bytes left and 80000 requested, min(100000, 80000, 65536) sends
        // 65536 bytes now.
        const std::size_t piece = static_cast<std::size_t>(std::min<std::uint64_t>({size, m_requested, MaxWriteBytes}));
        // A memory-block packet: a head on the stream's channel followed by the raw sample bytes.
        if (!send(head(m_channel, static_cast<std::uint32_t>(piece)) + std::string(data, piece))) {
            return false;
        }
        m_requested -= piece;
        data += piece;
        size -= piece;
    }
    return true;
}

void PulseNativeOutput::drain() {
    const std::uint32_t tag = nextTag();
    // call() waits up to m_timeout for the reply; any failure is ignored.
    call(tag, Message(DrainPlaybackStream, tag).u32(m_channel).packet());
}

void PulseNativeOutput::discard() {
    const std::uint32_t tag = nextTag();
    // The flush command is waited on in the same way, and its result is ignored.
    call(tag, Message(FlushPlaybackStream, tag).u32(m_channel).packet());
}

void PulseNativeOutput::close() {
    if (m_socket >= 0) {
        // The server ends the stream with the connection.
        ::close(m_socket);
        m_socket = -1;
    }
    // Resetting m_requested keeps bytes an old stream asked for from counting toward a new one.
    m_requested = 0;
}
