#include "datatool/CategoryWord.h"

#include "charts/ChartCategory.h"

#include <QStringList>

#include <array>

namespace {

// The words beside the digit and the whole caption: the words that appear in one caption only,
// and the common names of the approach charts. "aerodrome", "chart" and "procedures" appear in two
// captions each and name no category.
struct Word {
    const char* word;
    int category;
};
constexpr std::array<Word, 9> Words = {{
    {"data", 0},
    {"obstacle", 2},
    {"star", 3},
    {"visual", 4},
    {"iac", 4},
    {"approach", 4},
    {"sid", 5},
    {"local", 6},
    {"restrictions", 6},
}};

// Lower case, without dots: "I.A.C." and "iac" are one word.
QString normal(const QString& text) {
    return text.toLower().remove(u'.');
}

// The caption as one word: its words joined by hyphens, "aerodrome-chart".
QString hyphenated(const ChartCategory& category) {
    return normal(QString::fromLatin1(category.caption)).split(u' ', Qt::SkipEmptyParts).join(u'-');
}

QStringList captionsWith(const QString& word) {
    QStringList found;
    for (const ChartCategory& category : ChartCategories) {
        if (normal(QString::fromLatin1(category.caption)).split(u' ', Qt::SkipEmptyParts).contains(word)) {
            found << QString::fromLatin1(category.caption).simplified();
        }
    }
    return found;
}

} // namespace

int CategoryWord::parse(const QString& word, QString& error) {
    const QString wanted = normal(word.trimmed());
    for (int i = 0; i < static_cast<int>(ChartCategories.size()); ++i) {
        if (wanted == QChar::fromLatin1(ChartCategories[i].digit) || wanted == hyphenated(ChartCategories[i])) {
            return i;
        }
    }
    for (const Word& entry : Words) {
        if (wanted == QLatin1String(entry.word)) {
            return entry.category;
        }
    }
    const QStringList captions = captionsWith(wanted);
    error = captions.size() > 1 ? QStringLiteral("\"%1\" is a word of %2 captions (%3): name one category")
                                      .arg(word)
                                      .arg(captions.size())
                                      .arg(captions.join(QStringLiteral(", ")))
                                : QStringLiteral("\"%1\" names no chart category").arg(word);
    error += QStringLiteral("; the categories and their words:\n") + wordList();
    return -1;
}

QString CategoryWord::wordList() {
    QString list;
    for (int i = 0; i < static_cast<int>(ChartCategories.size()); ++i) {
        QStringList words{QString(QChar::fromLatin1(ChartCategories[i].digit))};
        for (const Word& entry : Words) {
            if (entry.category == i) {
                words << QLatin1String(entry.word);
            }
        }
        words << hyphenated(ChartCategories[i]);
        list += QStringLiteral("  %1  %2\n")
                    .arg(QString::fromLatin1(ChartCategories[i].caption).simplified(), -20)
                    .arg(words.join(QStringLiteral(", ")));
    }
    return list;
}
