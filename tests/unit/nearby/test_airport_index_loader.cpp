/*
 * Tests AirportIndexLoader, which reads an index from a path and reports it through its loaded
 * signal. The signal must reach the test's thread and carry the fixture's 14 places with names
 * decoded, or an empty Index for a missing file.
 */
#include "airport/AirportIndexLoader.h"

#include <QSignalSpy>
#include <QThread>
#include <QtTest>

class TestAirportIndexLoader : public QObject {
    Q_OBJECT

private slots:
    // The index arrives on the thread that asked, read elsewhere, with the names decoded.
    void loadsOffTheAskingThread() {
        AirportIndexLoader loader;
        QSignalSpy loaded(&loader, &AirportIndexLoader::loaded);
        QThread* reader = nullptr;
        connect(&loader, &AirportIndexLoader::loaded, this, [&reader] { reader = QThread::currentThread(); });
        loader.load(QStringLiteral(NEARBY_DATA "/airports.txt"));
        // QTRY_COMPARE runs the event loop until the signal has come once or the timeout passes.
        QTRY_COMPARE(loaded.size(), 1);
        QCOMPARE(reader, QThread::currentThread());
        const auto index = loaded.at(0).at(0).value<AirportIndexLoader::Index>();
        QVERIFY(index);
        QCOMPARE(index->places().size(), std::size_t(14));
        QCOMPARE(AirportIndexLoader::name(index->places()[0]), QStringLiteral("Z\u00dcRICH"));
    }

    void aMissingFileGivesNoIndex() {
        AirportIndexLoader loader;
        QSignalSpy loaded(&loader, &AirportIndexLoader::loaded);
        loader.load(QStringLiteral(NEARBY_DATA "/missing.txt"));
        QTRY_COMPARE(loaded.size(), 1);
        QVERIFY(!loaded.at(0).at(0).value<AirportIndexLoader::Index>());
    }
};

// Runs with a QCoreApplication only; the moc include is needed for the Q_OBJECT class declared in
// this .cpp.
QTEST_GUILESS_MAIN(TestAirportIndexLoader)
#include "test_airport_index_loader.moc"
