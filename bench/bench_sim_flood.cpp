// The position link under a flood, with no window:
//   bench_sim_flood SECONDS
// runs a SimLink listening for XGPS lines on a free port of 127.0.0.1 while a thread sends it
// 10,000 lines a second, and measures on the link's thread the longest wait of a 1 ms timer
// beyond its due time (what a window on that thread would wait to repaint). Prints
//   stall_ms N / reports_per_s N / sent N
#include "sim/qt/SimLink.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

constexpr int LinesPerSecond = 10000;

// Sends LinesPerSecond XGPS lines a second to 127.0.0.1:port until stop is set; the count sent.
long flood(quint16 port, const std::atomic<bool>& stop) {
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    long sent = 0;
    const auto start = std::chrono::steady_clock::now();
    while (!stop.load()) {
        const double due = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        while (sent < due * LinesPerSecond) {
            const std::string line =
                "XGPSFlood," + std::to_string(8.5 + (sent % 1000) * 1e-5) + ",47.45,432.8,136.9,51.4\n";
            sendto(fd, line.data(), line.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
            ++sent;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    close(fd);
    return sent;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
    SimLinkSettings settings;
    settings.mode.kind = SimMode::Kind::Xgps;
    settings.mode.xgpsPort = 0;
    SimLink link(settings);
    if (link.xgpsPort() == 0) {
        std::fprintf(stderr, "bench_sim_flood: no port\n");
        return 2;
    }
    long reports = 0;
    QObject::connect(&link, &SimLink::aircraftChanged, [&reports] { ++reports; });

    std::atomic<bool> stop{false};
    long sent = 0;
    std::thread sender([&] { sent = flood(link.xgpsPort(), stop); });

    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        // The first second warms up.
        if (last != 0 && now > 1'000'000'000) {
            longest = std::max(longest, now - last - 1'000'000);
        }
        last = now;
    });
    tick.start(1);
    QTimer::singleShot(static_cast<int>(seconds * 1000), &app, &QCoreApplication::quit);
    app.exec();
    stop = true;
    sender.join();
    std::printf("stall_ms %.2f\nreports_per_s %.1f\nsent %ld\n", static_cast<double>(longest) / 1e6,
                static_cast<double>(reports) / seconds, sent);
    return link.state() ? 0 : 1;
}
