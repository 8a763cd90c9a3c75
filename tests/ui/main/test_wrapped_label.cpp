/*
 * Table-driven check of WrappedLabel::paragraphs: a run of eight or more blanks parts the text,
 * while runs of up to seven blanks stay inside a paragraph.
 */
#include "ui/main/WrappedLabel.h"

#include <QtTest>

class TestWrappedLabel : public QObject {
    Q_OBJECT

private slots:
    void runsOfEightBlanksPartParagraphs_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("paragraphs");
        QTest::newRow("no gap") << "one two  three       four" << QStringList{"one two  three       four"};
        QTest::newRow("eight blanks") << "one        two" << QStringList{"one", "two"};
        QTest::newRow("a longer run") << "one            two" << QStringList{"one", "two"};
        QTest::newRow("two gaps") << "a        b         c" << QStringList{"a", "b", "c"};
        // A run at either end gives an empty paragraph on that side, and empty text still gives
        // one empty paragraph, never an empty list.
        QTest::newRow("gap first and last") << "        a        " << QStringList{"", "a", ""};
        QTest::newRow("empty") << "" << QStringList{""};
    }
    void runsOfEightBlanksPartParagraphs() {
        QFETCH(QString, text);
        QFETCH(QStringList, paragraphs);
        QCOMPARE(WrappedLabel::paragraphs(text), paragraphs);
    }
};

QTEST_MAIN(TestWrappedLabel)
#include "test_wrapped_label.moc"
