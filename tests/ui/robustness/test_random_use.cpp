// A thousand random user event sequences over both windows and the tray menu, short runs of the
// program, each checked step by step against the rules that hold whatever the user does.
#include "RandomSession.h"

#include "tests/support/FolderSnapshot.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTest>

#include <memory>

namespace {

// Raise these for a longer search, or set SKYFOLIO_RANDOM_RUNS and SKYFOLIO_RANDOM_STEPS (and
// QTEST_FUNCTION_TIMEOUT, in ms, past its 300 s). A run costs about 0.1 s here, mostly the loads of
// the real windows; the sanitizer build, several times slower, plays fewer runs.
#if defined(__SANITIZE_ADDRESS__)
constexpr int Runs = 12;
#else
constexpr int Runs = 1000;
#endif
constexpr int StepsPerRun = 60;

int setting(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

} // namespace

class TestRandomUse : public QObject {
    Q_OBJECT

private slots:
    void randomRunsKeepTheRules();
};

void TestRandomUse::randomRunsKeepTheRules() {
    const int runs = setting("SKYFOLIO_RANDOM_RUNS", Runs);
    const int stepsPerRun = setting("SKYFOLIO_RANDOM_STEPS", StepsPerRun);
    // A new seed each time, unless one is given to replay a failure.
    bool given = false;
    const quint32 firstSeed = qEnvironmentVariable("SKYFOLIO_RANDOM_SEED").toUInt(&given);
    const quint32 seed0 = given ? firstSeed : QRandomGenerator::global()->generate();

    const ProgramDir program;
    const QStringList before = folderSnapshot(program.path());
    QElapsedTimer clock;
    clock.start();
    int steps = 0;
    int ended = 0;
    // LeakSanitizer cannot tell a forgotten widget from a live one (Qt keeps a list of them all):
    // every widget a run made must be gone once its program is.
    const qsizetype widgetsBefore = QApplication::allWidgets().size();
    for (int run = 0; run < runs; ++run) {
        const quint32 seed = seed0 + static_cast<quint32>(run);
        auto session = std::make_unique<RandomSession>(program, seed);
        const QString failure = session->play(stepsPerRun);
        QVERIFY2(failure.isEmpty(),
                 qPrintable(QStringLiteral("run with seed %1 (replay it alone: SKYFOLIO_RANDOM_SEED=%1 "
                                           "SKYFOLIO_RANDOM_RUNS=1 SKYFOLIO_RANDOM_STEPS=%2)\n%3")
                                .arg(seed)
                                .arg(stepsPerRun)
                                .arg(failure)));
        steps += session->stepsPlayed();
        ended += session->ended() ? 1 : 0;
        session.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(QApplication::allWidgets().size() == widgetsBefore,
                 qPrintable(QStringLiteral("run with seed %1 left %2 widgets behind")
                                .arg(seed)
                                .arg(QApplication::allWidgets().size() - widgetsBefore)));
    }
    QCOMPARE(folderSnapshot(program.path()), before);
    qInfo("%d runs from seed %u, %d steps, %d ended by the user, %lld ms", runs, seed0, steps, ended,
          static_cast<long long>(clock.elapsed()));
}

QTEST_MAIN(TestRandomUse)
#include "test_random_use.moc"
