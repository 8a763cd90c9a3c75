/*
 * Parses typed positions and single coordinates, and formats positions back to text. tokenize
 * turns the text into numbers, hemisphere letters and marks, keeping each number's magnitude apart
 * from its sign and decimals. parse splits the tokens into a latitude part and a longitude part,
 * by hemisphere letters or, without them, by unletteredSplit. coordinate then checks each part's
 * marks, signs, decimals and range and sums it into degrees. single does the same for one
 * coordinate with an optional letter at either end; errors go into the optional error string and
 * the result is empty.
 */
#include "charts/geo/GeoPosition.h"

#include <cmath>
#include <vector>

namespace {

struct Token {
    enum Kind { Number, Letter, Degree, Minute, Second, Comma };
    Kind kind = Number;
    // The sign is kept apart from the value so that "-0 30" still reads as negative.
    double value = 0;      // Number: its magnitude
    bool negative = false; // Number: written with a minus
    bool hasSign = false;  // Number: written with a sign
    // Number: written with a decimal point; only the last number of a coordinate may have one.
    bool hasFraction = false;
    char letter = 0; // Letter: N, S, E or W
};

using Tokens = std::vector<Token>;

// What a coordinate is, for the messages and the range.
struct Axis {
    const char* name;
    double limit;
    char positive;
    char negative;
};
constexpr Axis Latitude{"latitude", 90, 'N', 'S'};
constexpr Axis Longitude{"longitude", 180, 'E', 'W'};

// Returns false so a bool function can fail in one statement; optional-returning callers return
// nullopt after it.
bool fail(QString* error, const QString& message) {
    if (error) {
        *error = message;
    }
    return false;
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool tokenize(const QString& text, Tokens& tokens, QString* error) {
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        // A minus, plus or Unicode minus is a sign only when a digit or point follows it;
        // otherwise it falls through and fails as an unexpected character.
        if (isDigit(c) || c == u'.' ||
            ((c == u'-' || c == u'+' || c == u'\u2212') && i + 1 < text.size() &&
             (isDigit(text.at(i + 1)) || text.at(i + 1) == u'.'))) {
            Token number;
            if (!isDigit(c) && c != u'.') {
                number.hasSign = true;
                number.negative = c != u'+';
                ++i;
            }
            const qsizetype start = i;
            while (i < text.size() && (isDigit(text.at(i)) || text.at(i) == u'.')) {
                ++i;
            }
            const QString digits = text.mid(start, i - start);
            bool ok = false;
            number.value = digits.toDouble(&ok);
            // Digits and points alone can still be no number: a run such as "1.2.3" or a lone "."
            // is rejected.
            if (!ok || digits.count(u'.') > 1 || digits == u".") {
                return fail(error, QStringLiteral("\"%1\" is not a number").arg(digits));
            }
            number.hasFraction = digits.contains(u'.');
            tokens.push_back(number);
            continue;
        }
        Token mark;
        // Letters are matched in either case; a character outside Latin-1 gives 0 here and so
        // matches no letter.
        const char letter = c.toUpper().toLatin1();
        if (letter == 'N' || letter == 'S' || letter == 'E' || letter == 'W') {
            mark.kind = Token::Letter;
            mark.letter = letter;
        } else if (c == u'\u00b0' || c == u'\u00ba' ||
                   (c == u'd' && !tokens.empty() && tokens.back().kind == Token::Number)) {
            mark.kind = Token::Degree;
        } else if (c == u'\'' || c == u'\u2032' || c == u'\u2019') {
            mark.kind = Token::Minute;
            // Two apostrophes in a row are one seconds mark, as in 30''.
            if (i + 1 < text.size() && text.at(i + 1) == u'\'') {
                mark.kind = Token::Second;
                ++i;
            }
        } else if (c == u'"' || c == u'\u2033' || c == u'\u201d') {
            mark.kind = Token::Second;
        } else if (c == u',' || c == u';') {
            mark.kind = Token::Comma;
        } else {
            return fail(error, QStringLiteral("unexpected character \"%1\"").arg(c));
        }
        tokens.push_back(mark);
        ++i;
    }
    return true;
}

// Degrees, minutes and seconds with their marks (each optional); signed degrees when no hemisphere
// letter goes with them (letter 0).
std::optional<double> coordinate(const Tokens& tokens, const Axis& axis, char letter, QString* error) {
    constexpr Token::Kind Marks[] = {Token::Degree, Token::Minute, Token::Second};
    const QString name = QLatin1String(axis.name);
    std::vector<const Token*> numbers;
    // Each number may be followed by one mark, which must be the mark for its place: degrees, then
    // minutes, then seconds. A mark after a mark, a letter, a comma or a fourth number fails.
    // Marks are optional, so "47 27.5" passes and "47'" fails.
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind != Token::Number || numbers.size() == 3) {
            fail(error, QStringLiteral("the %1 is not degrees, minutes and seconds").arg(name));
            return std::nullopt;
        }
        numbers.push_back(&tokens[i]);
        if (i + 1 < tokens.size() && tokens[i + 1].kind != Token::Number) {
            if (tokens[i + 1].kind != Marks[numbers.size() - 1]) {
                fail(error, QStringLiteral("the marks of the %1 are out of order").arg(name));
                return std::nullopt;
            }
            ++i;
        }
    }
    if (numbers.empty()) {
        fail(error, QStringLiteral("the %1 is missing").arg(name));
        return std::nullopt;
    }
    double degrees = 0;
    for (size_t i = 0; i < numbers.size(); ++i) {
        const Token& number = *numbers[i];
        // A sign may only go on the degrees, and not together with a hemisphere letter.
        if (number.hasSign && (i > 0 || letter != 0)) {
            fail(error, i > 0 ? QStringLiteral("only the degrees of the %1 may have a sign").arg(name)
                              : QStringLiteral("a sign and a hemisphere letter together"));
            return std::nullopt;
        }
        if (number.hasFraction && i + 1 < numbers.size()) {
            fail(error, QStringLiteral("only the last number of the %1 may have decimals").arg(name));
            return std::nullopt;
        }
        // Minutes and seconds must be below 60, so "47 60" fails rather than reading as 48.
        if (i > 0 && number.value >= 60) {
            fail(error, QStringLiteral("the %1 of the %2 must be below 60")
                            .arg(i == 1 ? QStringLiteral("minutes") : QStringLiteral("seconds"), name));
            return std::nullopt;
        }
        // Example: "N47 27.5" gives 47 + 27.5 / 60 = 47.4583.
        degrees += number.value / (i == 0 ? 1 : i == 1 ? 60 : 3600);
    }
    // The flag, not the value, carries the sign, so "-0 30" gives -0.5.
    if (numbers.front()->negative || letter == axis.negative) {
        degrees = -degrees;
    }
    // The range is checked after summing, so exactly 90 passes and "90 0.1" fails.
    if (std::abs(degrees) > axis.limit) {
        fail(error, QStringLiteral("the %1 must lie within %2\u00b0").arg(name).arg(axis.limit));
        return std::nullopt;
    }
    return degrees;
}

bool isLetter(const Token& token, const Axis& axis) {
    return token.kind == Token::Letter && (token.letter == axis.positive || token.letter == axis.negative);
}

// The tokens of one coordinate without commas around them.
Tokens trimmed(Tokens::const_iterator begin, Tokens::const_iterator end) {
    // Commas at either edge go, so the comma at a split point or a trailing comma is dropped;
    // inner commas stay and fail in coordinate.
    while (begin != end && begin->kind == Token::Comma) {
        ++begin;
    }
    while (end != begin && (end - 1)->kind == Token::Comma) {
        --end;
    }
    return Tokens(begin, end);
}

// One coordinate alone: a hemisphere letter before or after it, or none.
std::optional<double> single(const QString& text, const Axis& axis, QString* error) {
    Tokens tokens;
    if (!tokenize(text, tokens, error)) {
        return std::nullopt;
    }
    char letter = 0;
    // A leading letter wins over a trailing one. A letter of the other axis (E for a latitude)
    // stays among the tokens and fails in coordinate.
    if (!tokens.empty() && isLetter(tokens.front(), axis)) {
        letter = tokens.front().letter;
        tokens.erase(tokens.begin());
    } else if (!tokens.empty() && isLetter(tokens.back(), axis)) {
        letter = tokens.back().letter;
        tokens.pop_back();
    }
    return coordinate(tokens, axis, letter, error);
}

// Where the second coordinate begins when no letters mark them: after a comma, at the second
// degree mark's number, or at the second of two plain numbers; 0 when it cannot be told.
size_t unletteredSplit(const Tokens& tokens) {
    size_t commas = 0;
    size_t comma = 0;
    size_t degreeMarks = 0;
    size_t secondDegrees = 0;
    size_t numbers = 0;
    // The index returned is the first token of the second coordinate. "-33.95, 151.18" splits at
    // the comma (1). For "47°27'30" 8°33'00"", the second degree mark is token 7, so the split is
    // at 6. "47.4583 8.55" splits at 1. "47 27.5 8 33" has no marks or comma, so it cannot be told
    // and gives 0. 0 can signal failure because no split can leave the first part empty.
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Token::Comma) {
            ++commas;
            comma = i;
        } else if (tokens[i].kind == Token::Degree && ++degreeMarks == 2) {
            secondDegrees = i - 1;
        } else if (tokens[i].kind == Token::Number) {
            ++numbers;
        }
    }
    if (commas == 1) {
        return comma;
    }
    if (commas == 0 && degreeMarks == 2) {
        return secondDegrees;
    }
    if (commas == 0 && numbers == 2 && tokens.size() == 2) {
        return 1;
    }
    return 0;
}

} // namespace

namespace PositionText {

std::optional<GeoPosition> parse(const QString& text, QString* error) {
    Tokens tokens;
    if (!tokenize(text, tokens, error)) {
        return std::nullopt;
    }
    std::vector<size_t> letters;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Token::Letter) {
            letters.push_back(i);
        }
    }
    Tokens first;
    Tokens second;
    char firstLetter = 0;
    char secondLetter = 0;
    // Letters lead their numbers, as in "N47 27.5 E008 33.0": the first part lies between the two
    // letters.
    if (letters.size() == 2 && letters[0] == 0) {
        first = trimmed(tokens.begin() + 1, tokens.begin() + qsizetype(letters[1]));
        second = trimmed(tokens.begin() + qsizetype(letters[1]) + 1, tokens.end());
    } else if (letters.size() == 2 && letters[1] == tokens.size() - 1) {
        first = trimmed(tokens.begin(), tokens.begin() + qsizetype(letters[0]));
        second = trimmed(tokens.begin() + qsizetype(letters[0]) + 1, tokens.end() - 1);
    } else if (letters.empty()) {
        const size_t split = unletteredSplit(tokens);
        if (split == 0) {
            fail(error,
                 QStringLiteral("expected a latitude and a longitude, as in N47 27.5 E008 33.0 or 47.4583 8.55"));
            return std::nullopt;
        }
        first = trimmed(tokens.begin(), tokens.begin() + qsizetype(split));
        second = trimmed(tokens.begin() + qsizetype(split), tokens.end());
    } else {
        // One letter, three or more, or two that neither lead nor trail both parts, end here.
        fail(error, QStringLiteral("give both coordinates a hemisphere letter, before or after each, or neither"));
        return std::nullopt;
    }
    // One letter must be N or S and the other E or W, in either order. "E8 N47" passes and is
    // swapped so the latitude comes first; "N47 N8" fails.
    if (!letters.empty()) {
        firstLetter = tokens[letters[0]].letter;
        secondLetter = tokens[letters[1]].letter;
        const bool latitudeFirst = firstLetter == 'N' || firstLetter == 'S';
        const bool longitudeSecond = secondLetter == 'E' || secondLetter == 'W';
        if (latitudeFirst != longitudeSecond) {
            fail(error, QStringLiteral("one coordinate needs N or S, the other E or W"));
            return std::nullopt;
        }
        if (!latitudeFirst) {
            std::swap(first, second);
            std::swap(firstLetter, secondLetter);
        }
    }
    const std::optional<double> latitude = coordinate(first, Latitude, firstLetter, error);
    if (!latitude) {
        return std::nullopt;
    }
    const std::optional<double> longitude = coordinate(second, Longitude, secondLetter, error);
    if (!longitude) {
        return std::nullopt;
    }
    return GeoPosition{*latitude, *longitude};
}

std::optional<double> parseLatitude(const QString& text, QString* error) {
    return single(text, Latitude, error);
}

std::optional<double> parseLongitude(const QString& text, QString* error) {
    return single(text, Longitude, error);
}

QString decimal(const GeoPosition& position) {
    // QString::number ignores the locale, so the point is always ".", as parse expects.
    return QString::number(position.latitude, 'f', 7) + u' ' + QString::number(position.longitude, 'f', 7);
}

QString readable(const GeoPosition& position) {
    const auto part = [](double degrees, char positive, char negative, int width) {
        // Rounding to thousandths of a minute happens once, before splitting, so minutes never
        // show 60.000. Example: 47.4583333 × 60000 = 2847500, which gives 47 degrees and 27500 /
        // 1000 = 27.500 minutes, that is "N47 27.500".
        const qint64 thousandths = qRound64(std::abs(degrees) * 60000);
        return QChar::fromLatin1(degrees < 0 ? negative : positive) +
               QStringLiteral("%1").arg(thousandths / 60000, width, 10, QChar(u'0')) + u' ' +
               QStringLiteral("%1").arg(double(thousandths % 60000) / 1000, 6, 'f', 3, QChar(u'0'));
    };
    return part(position.latitude, 'N', 'S', 2) + u' ' + part(position.longitude, 'E', 'W', 3);
}

} // namespace PositionText
