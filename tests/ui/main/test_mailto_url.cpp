// The mailto: link builder.
#include "platform/MailtoUrl.h"

#include <QTest>
#include <QUrlQuery>

class TestMailtoUrl : public QObject {
    Q_OBJECT

private slots:
    void encodesAsRfc6068Asks_data();
    void encodesAsRfc6068Asks();
    void textsComeBackWhole();
};

// Each row pairs the three inputs with the exact bytes the URL must encode to.
void TestMailtoUrl::encodesAsRfc6068Asks_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QByteArray>("encoded");
    QTest::newRow("the support link") << "support@skyfolio.example"
                                      << "PUT HERE YOUR QUESTION"
                                      << "PUT HERE YOUR MESSAGE"
                                      << QByteArray("mailto:support@skyfolio.example?subject=PUT%20HERE%20YOUR%20"
                                                    "QUESTION&body=PUT%20HERE%20YOUR%20MESSAGE");
    // The query's own separators (&, =, ?) and the escape characters % and # are percent-encoded
    // inside values, so they cannot split or end the query.
    QTest::newRow("separators inside the texts are encoded")
        << "a@b.example"
        << "A&B=C?"
        << "50% #1" << QByteArray("mailto:a@b.example?subject=A%26B%3DC%3F&body=50%25%20%231");
    // Ü is encoded as its two UTF-8 bytes, and CR LF as %0D%0A.
    QTest::newRow("line breaks and non-ASCII as UTF-8")
        << "a@b.example"
        << "Z\u00dcRICH"
        << "one\r\ntwo" << QByteArray("mailto:a@b.example?subject=Z%C3%9CRICH&body=one%0D%0Atwo");
    // The blank in the address becomes %20 while the plus stays literal. Empty subject and body
    // still keep their keys, as "subject=&body=".
    QTest::newRow("an address with a plus and a blank")
        << "chart desk+1@b.example"
        << ""
        << "" << QByteArray("mailto:chart%20desk+1@b.example?subject=&body=");
}

void TestMailtoUrl::encodesAsRfc6068Asks() {
    QFETCH(QString, address);
    QFETCH(QString, subject);
    QFETCH(QString, body);
    QFETCH(QByteArray, encoded);
    const QUrl url = mailtoUrl(address, subject, body);
    QVERIFY(url.isValid());
    // toEncoded is compared byte for byte, so any difference in escaping fails the row.
    QCOMPARE(url.toEncoded(), encoded);
}

void TestMailtoUrl::textsComeBackWhole() {
    const QUrl url = mailtoUrl(QStringLiteral("support@skyfolio.example"), QStringLiteral("PUT HERE & THERE"),
                               QStringLiteral("PUT HERE YOUR MESSAGE"));
    QCOMPARE(url.scheme(), QStringLiteral("mailto"));
    QCOMPARE(url.path(), QStringLiteral("support@skyfolio.example"));
    const QUrlQuery query(url);
    // Decoding the query returns the subject whole, so the "&" inside it did not split it into two
    // items.
    QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), QStringLiteral("PUT HERE & THERE"));
    QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), QStringLiteral("PUT HERE YOUR MESSAGE"));
}

QTEST_MAIN(TestMailtoUrl)
#include "test_mailto_url.moc"
