#include "platform/qt/AfterFirstFrame.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <functional>

namespace {

// Runs an event loop that sleeps when it has nothing to do, as the program's does (QTest::qWait
// never lets the loop go idle).
void runIdleLoop(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs such a loop until `done` holds or five seconds have passed; true when it holds. The loop
// looks every 10 ms and sleeps in between.
bool runIdleLoopUntil(const std::function<bool()>& done) {
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(10);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

} // namespace

// Work put off until the first frame waits for a window's paint, runs once after it, and is
// cancelled with its owner.
class TestAfterFirstFrame : public QObject {
    Q_OBJECT

private slots:
    void runsOnceAfterAWindowIsPainted() {
        QObject owner;
        int runs = 0;
        QPointer<AfterFirstFrame> waiting = new AfterFirstFrame(&owner, [&runs] { ++runs; });
        // Proves that nothing runs before a paint: there is no condition to wait for.
        runIdleLoop(50);
        QCOMPARE(runs, 0);

        QWidget window;
        window.resize(100, 80);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(runIdleLoopUntil([&runs] { return runs == 1; }));
        QVERIFY(runIdleLoopUntil([&waiting] { return waiting.isNull(); }));
        window.update();
        // Proves that a second paint runs nothing more.
        runIdleLoop(50);
        QCOMPARE(runs, 1);
    }

    void deletingTheOwnerCancelsTheWork() {
        int runs = 0;
        {
            QObject owner;
            new AfterFirstFrame(&owner, [&runs] { ++runs; });
        }
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Proves that cancelled work never runs: the window is painted and the loop goes idle.
        runIdleLoop(100);
        QCOMPARE(runs, 0);
    }
};

QTEST_MAIN(TestAfterFirstFrame)
#include "test_after_first_frame.moc"
