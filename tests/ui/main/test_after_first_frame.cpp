#include "platform/qt/AfterFirstFrame.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QtTest>

namespace {

// Runs an event loop that sleeps when it has nothing to do, as the program's does (QTest::qWait
// never lets the loop go idle).
void runIdleLoop(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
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
        runIdleLoop(50);
        QCOMPARE(runs, 0);

        QWidget window;
        window.resize(100, 80);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        runIdleLoop(100);
        QCOMPARE(runs, 1);
        QVERIFY(waiting.isNull());
        window.update();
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
        runIdleLoop(100);
        QCOMPARE(runs, 0);
    }
};

QTEST_MAIN(TestAfterFirstFrame)
#include "test_after_first_frame.moc"
