// The PulseAudio protocol client against a scripted server on a socket of its own.
#include "platform/pulse/PulseNativeOutput.h"
#include "platform/pulse/PulseWire.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using namespace PulseWire;
using namespace std::chrono_literals;

namespace {

// One framed message from the client: the channel from its header and the body that followed.
struct Packet {
    std::uint32_t channel = 0;
    std::string body;
};

// Loops because recv may return fewer bytes than asked; a result of 0 (peer closed) or an error
// gives false, which ends the scripts' read loops once the client hangs up.
bool readAll(int fd, char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t got = ::recv(fd, bytes, size, 0);
        if (got <= 0) {
            return false;
        }
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

// Reads the fixed HeadBytes header first, since only readHead's length tells how many body bytes
// follow.
bool readPacket(int fd, Packet& packet) {
    char bytes[HeadBytes];
    if (!readAll(fd, bytes, sizeof bytes)) {
        return false;
    }
    const Head head = readHead(reinterpret_cast<const unsigned char*>(bytes));
    packet.channel = head.channel;
    // Sizes the body to the announced length so that readAll can fill data() in place; a length of
    // 0 reads nothing and succeeds.
    packet.body.assign(head.length, '\0');
    return readAll(fd, packet.body.data(), head.length);
}

void sendAll(int fd, const std::string& bytes) {
    // MSG_NOSIGNAL makes a send to a client that has already hung up fail here instead of raising
    // SIGPIPE in the test process.
    ASSERT_EQ(::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
}

// The command's tag and a Reader over the fields after the command code and tag.
struct Received {
    std::uint32_t tag = 0;
    Reader fields{""};
};

// Reads the next command and checks it is `expected`; its fields follow.
Received expectCommand(int fd, std::uint32_t expected) {
    Packet packet;
    EXPECT_TRUE(readPacket(fd, packet));
    EXPECT_EQ(packet.channel, ControlChannel);
    Received command{0, Reader(packet.body)};
    std::uint32_t code = 0;
    // Every command starts with its code and a tag; the tag is sent back in the reply so the
    // client can match the answer to its request.
    EXPECT_TRUE(command.fields.u32(code) && command.fields.u32(command.tag));
    EXPECT_EQ(code, expected);
    return command;
}

// A server on a socket in a folder of its own, named by PULSE_SERVER while it lives. It accepts one
// client and runs `script` on that connection, on a thread.
class ScriptedServer {
public:
    // The folder is named by process id so that test processes running at the same time get
    // separate sockets.
    explicit ScriptedServer(std::function<void(int)> script) {
        m_folder = std::filesystem::temp_directory_path() / ("skyfolio-pulse-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder);
        const std::string path = (m_folder / "native").string();
        // Removes a socket left by an earlier run, which would otherwise make bind fail.
        std::filesystem::remove(path);
        m_listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        EXPECT_EQ(::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        // A backlog of 1: each server takes a single client.
        EXPECT_EQ(::listen(m_listener, 1), 0);
        ::setenv("PULSE_SERVER", ("unix:" + path).c_str(), 1);
        // The thread accepts one connection only; if accept fails, for example because the
        // destructor shut the listener down before any client came, the script never runs.
        m_thread = std::thread([this, script = std::move(script)] {
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client >= 0) {
                script(client);
                ::close(client);
            }
        });
    }
    // The listener is shut down before the join so that an accept still waiting returns, and it is
    // closed only after the join so the thread never uses a closed descriptor.
    ~ScriptedServer() {
        ::shutdown(m_listener, SHUT_RDWR);
        m_thread.join();
        ::close(m_listener);
        ::unsetenv("PULSE_SERVER");
        std::filesystem::remove_all(m_folder);
    }
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

private:
    std::filesystem::path m_folder;
    int m_listener = -1;
    std::thread m_thread;
};

// 16-bit mono at 22050 Hz: 2 bytes per frame.
const WavFormat MonoS16{WavFormat::Sample::S16LE, 1, 22050};

// Answers the greeting: authentication (checking what the client sends) and the client's name.
void greet(int fd) {
    // The client must send the protocol Version and a cookie of exactly CookieBytes, and nothing
    // after it.
    Received auth = expectCommand(fd, Auth);
    std::uint32_t version = 0;
    std::string cookie;
    EXPECT_TRUE(auth.fields.u32(version) && auth.fields.arbitrary(cookie) && auth.fields.atEnd());
    EXPECT_EQ(version, Version);
    EXPECT_EQ(cookie.size(), CookieBytes);
    sendAll(fd, Message(Reply, auth.tag).u32(35).packet());

    // The only property expected is the name the tests pass to PulseNativeOutput's constructor.
    Received name = expectCommand(fd, SetClientName);
    std::vector<std::pair<std::string, std::string>> properties;
    EXPECT_TRUE(name.fields.proplist(properties) && name.fields.atEnd());
    EXPECT_EQ(properties, (std::vector<std::pair<std::string, std::string>>{{"application.name", "Test"}}));
    sendAll(fd, Message(Reply, name.tag).u32(1).packet());
}

// Takes the stream request, checks its fields, and answers with channel 7, asking for `missing` bytes.
void createStream(int fd, std::uint32_t missing) {
    Received create = expectCommand(fd, CreatePlaybackStream);
    std::uint8_t format = 0;
    std::uint8_t channels = 0;
    std::uint32_t rate = 0;
    std::vector<std::uint8_t> positions;
    std::uint32_t sinkIndex = 0;
    std::uint32_t maxLength = 0;
    bool corked = true;
    std::uint32_t targetLength = 0;
    // The fields are read in the order the client must write them; any missing or reordered field
    // makes a read fail.
    EXPECT_TRUE(create.fields.sampleSpec(format, channels, rate) && create.fields.channelMap(positions) &&
                create.fields.u32(sinkIndex) && create.fields.nullString() && create.fields.u32(maxLength) &&
                create.fields.boolean(corked) && create.fields.u32(targetLength));
    EXPECT_EQ(format, S16LE);
    EXPECT_EQ(channels, 1);
    EXPECT_EQ(rate, 22050u);
    EXPECT_EQ(positions, std::vector<std::uint8_t>{0});
    EXPECT_EQ(sinkIndex, Invalid);
    EXPECT_EQ(maxLength, Invalid);
    EXPECT_FALSE(corked);
    // The server is to hold 100 ms of sound ahead of what is heard: 2205 frames of 2 bytes.
    EXPECT_EQ(targetLength, 4410u);
    // The reply's first field, 7, is the channel the client must use for sound data; `missing` is
    // how many bytes the client may send before being asked for more.
    sendAll(fd, Message(Reply, create.tag).u32(7).u32(99).u32(missing).packet());
}

// Byte i is i * 7 modulo 256, so lost, doubled or reordered bytes change the string unless the
// shift is a multiple of 256.
std::string samples(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>(i * 7);
    }
    return bytes;
}

} // namespace

// The server grants 1500 bytes and then 1000 more each time everything granted has arrived: grants
// reach 1500, 2500, 3500, 4500 and 5500, so all 5000 bytes can be sent and no grant is added once
// 5000 of 5500 have arrived.
TEST(PulseNativeOutput, PlaysASoundAsTheServerAsksForItAndDrainsIt) {
    const std::string sound = samples(5000);
    std::string heard;
    bool overrun = false;
    bool drained = false;
    {
        ScriptedServer server([&](int fd) {
            greet(fd);
            createStream(fd, 1500);
            std::uint64_t allowed = 1500;
            Packet packet;
            while (readPacket(fd, packet)) {
                if (packet.channel == 7) {
                    heard += packet.body;
                    // Set if the client ever sends past what the server has granted.
                    overrun = overrun || heard.size() > allowed;
                    if (heard.size() == allowed) {
                        // Played out: room for more.
                        sendAll(fd, Message(Request, Invalid).u32(7).u32(1000).packet());
                        allowed += 1000;
                    }
                    continue;
                }
                Reader fields(packet.body);
                std::uint32_t command = 0;
                std::uint32_t tag = 0;
                std::uint32_t channel = 0;
                ASSERT_TRUE(fields.u32(command) && fields.u32(tag) && fields.u32(channel));
                EXPECT_EQ(command, DrainPlaybackStream);
                EXPECT_EQ(channel, 7u);
                drained = true;
                // Answering with the drain's own tag lets drain() return; without this reply it
                // would wait.
                sendAll(fd, Message(Reply, tag).packet());
            }
        });
        // Created after the server, so PULSE_SERVER already names the scripted socket.
        PulseNativeOutput output("Test");
        ASSERT_TRUE(output.open(MonoS16));
        EXPECT_TRUE(output.write(sound.data(), 3000));
        EXPECT_TRUE(output.write(sound.data() + 3000, 2000));
        output.drain();
        output.close();
    }
    // The block above ended with the server's destructor joining its thread, so the script no
    // longer writes to heard, overrun or drained.
    EXPECT_EQ(heard, sound);
    EXPECT_FALSE(overrun);
    EXPECT_TRUE(drained);
}

// The server answers the stream request with an Error carrying its tag, then keeps the connection
// open until the client closes it, so open fails because of the error and not a hangup.
TEST(PulseNativeOutput, DoesNotOpenWhenTheServerRefusesTheStream) {
    ScriptedServer server([](int fd) {
        greet(fd);
        const Received create = expectCommand(fd, CreatePlaybackStream);
        sendAll(fd, Message(Error, create.tag).u32(3).packet());
        Packet ignored;
        readPacket(fd, ignored);
    });
    PulseNativeOutput output("Test");
    EXPECT_FALSE(output.open(MonoS16));
}

// The server reads everything and answers nothing; only the 200 ms timeout given to the
// constructor can end open().
TEST(PulseNativeOutput, GivesUpOnAServerThatDoesNotAnswer) {
    ScriptedServer server([](int fd) {
        Packet ignored;
        while (readPacket(fd, ignored)) {
        }
    });
    PulseNativeOutput output("Test", 200ms);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(output.open(MonoS16));
    // 2 s leaves ample margin over the 200 ms timeout.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
}

// The server grants 1000 bytes, reads one packet and closes the connection, so later writes meet a
// closed socket.
TEST(PulseNativeOutput, AServerThatGoesAwayEndsTheSoundWithoutHarm) {
    const std::string sound = samples(4000);
    ScriptedServer server([](int fd) {
        greet(fd);
        createStream(fd, 1000);
        Packet packet;
        readPacket(fd, packet);
    });
    PulseNativeOutput output("Test", 500ms);
    ASSERT_TRUE(output.open(MonoS16));
    // The server hangs up once it has the first 1000 bytes: writing on must fail, not raise SIGPIPE.
    EXPECT_FALSE(output.write(sound.data(), sound.size()));
    // Drain and close must still return after the failed write; the 500 ms timeout bounds any wait
    // for answers that will never come.
    output.drain();
    output.close();
}

// The socket path lies in a folder that does not exist, so connecting fails.
TEST(PulseNativeOutput, NoServerNoSound) {
    ::setenv("PULSE_SERVER", "unix:/nonexistent/skyfolio/native", 1);
    PulseNativeOutput output("Test");
    EXPECT_FALSE(output.open(MonoS16));
    // Writing to an output that never opened fails instead of sending anything.
    EXPECT_FALSE(output.write("ab", 2));
    ::unsetenv("PULSE_SERVER");
}

// Entries in PULSE_SERVER are separated by spaces; tcp entries are dropped, a braced prefix is
// stripped, and both unix: entries and bare paths are kept. A PULSE_SERVER with no usable entry
// gives no sockets even when XDG_RUNTIME_DIR is set; only with PULSE_SERVER unset does the runtime
// folder's pulse/native apply.
TEST(PulseNativeOutput, ServerSocketsComeFromPulseServerOrTheRuntimeFolder) {
    struct Case {
        const char* pulseServer;
        const char* runtime;
        std::vector<std::string> sockets;
    };
    const Case cases[] = {
        {"unix:/a/native", nullptr, {"/a/native"}},
        {"tcp:host:4713 {1234}unix:/b/native /c/native", nullptr, {"/b/native", "/c/native"}},
        {"tcp:host", "/run/user/5", {}},
        {nullptr, "/run/user/5", {"/run/user/5/pulse/native"}},
    };
    for (const Case& c : cases) {
        // Each case sets or clears both variables so that no value is left over from the case
        // before.
        c.pulseServer ? ::setenv("PULSE_SERVER", c.pulseServer, 1) : ::unsetenv("PULSE_SERVER");
        c.runtime ? ::setenv("XDG_RUNTIME_DIR", c.runtime, 1) : ::unsetenv("XDG_RUNTIME_DIR");
        ::unsetenv("PULSE_RUNTIME_PATH");
        EXPECT_EQ(PulseNativeOutput::serverSockets(), c.sockets) << (c.pulseServer ? c.pulseServer : "(unset)");
    }
    ::unsetenv("PULSE_SERVER");
}
