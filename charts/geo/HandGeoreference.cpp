/*
 * Reads, writes and fits control points set by hand, kept in a text file beside the chart. parse
 * turns each line "PAGE X,Y = POSITION" into a ControlPoint through parsePoint and files it under
 * the page's index from 0. read adds the file handling, format is the reverse of parse, and write
 * replaces the file as a whole. setPage reads the file, swaps one page's points and writes it
 * back, so the other pages survive an edit.
 */
#include "charts/geo/HandGeoreference.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <cmath>

namespace {

// Sets error only when a pointer is given, and returns false so a bool function can end with
// "return fail(...)"; the functions returning optional call it and then return nothing.
bool fail(QString* error, const QString& message) {
    if (error) {
        *error = message;
    }
    return false;
}

// The page points of a page whose numbers are longer than any page: a mistake.
constexpr double LargestPagePoint = 1e6;
// Lines longer than this are no point of a georeference.
constexpr qsizetype LongestLine = 1000;
constexpr int MostPages = 100000;

} // namespace

namespace HandGeoreference {

// Prints three decimals and then trims them: 120.500 gives "120.5" and 340.000 gives "340";
// -0.0004 prints as "-0.000", is trimmed to "-0" and then written as "0".
QString pointNumber(double value) {
    QString text = QString::number(value, 'f', 3);
    while (text.endsWith(u'0')) {
        text.chop(1);
    }
    if (text.endsWith(u'.')) {
        text.chop(1);
    }
    return text == u"-0" ? QStringLiteral("0") : text;
}

QString sidecarPath(const QString& chartPath) {
    return chartPath + QStringLiteral(".georef");
}

std::optional<ControlPoint> parsePoint(const QString& text, QString* error) {
    // Splits at the first "=", so everything after it, including any further "=", goes to
    // PositionText::parse.
    const qsizetype equals = text.indexOf(u'=');
    if (equals < 0) {
        fail(error, QStringLiteral("\"%1\" is not X,Y=POSITION").arg(text));
        return std::nullopt;
    }
    const QStringList xy = text.left(equals).split(u',');
    bool xOk = false;
    bool yOk = false;
    const double x = xy.value(0).trimmed().toDouble(&xOk);
    const double y = xy.value(1).trimmed().toDouble(&yOk);
    // The range tests are written negated so that NaN, which fails every comparison, is rejected
    // too.
    if (xy.size() != 2 || !xOk || !yOk || !(std::abs(x) < LargestPagePoint) || !(std::abs(y) < LargestPagePoint)) {
        fail(error, QStringLiteral("\"%1\" is not a page point X,Y in points").arg(text.left(equals).trimmed()));
        return std::nullopt;
    }
    QString why;
    const std::optional<GeoPosition> position = PositionText::parse(text.mid(equals + 1), &why);
    if (!position) {
        fail(error, QStringLiteral("\"%1\": %2").arg(text.mid(equals + 1).trimmed(), why));
        return std::nullopt;
    }
    return ControlPoint{{x, y}, *position};
}

std::optional<Points> parse(const QByteArray& text, QString* error) {
    Points points;
    // Splits on "\n" only; trimmed() drops the "\r" of CRLF lines. i + 1 in messages counts blank
    // and "#" lines as well.
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = QString::fromUtf8(lines[i]).trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) {
            continue;
        }
        // The first whitespace of any kind ends the page number; with none, space is -1 and the
        // line is rejected below.
        const qsizetype space = line.indexOf(QRegularExpression(QStringLiteral("\\s")));
        bool ok = false;
        const int page = line.left(space).toInt(&ok);
        QString why;
        std::optional<ControlPoint> point;
        // PAGE must be 1 to MostPages; a line over LongestLine is rejected without being parsed.
        if (line.size() > LongestLine || space < 0 || !ok || page < 1 || page > MostPages) {
            why = QStringLiteral("expected PAGE X,Y = POSITION");
        } else {
            point = parsePoint(line.mid(space + 1), &why);
        }
        if (!point) {
            fail(error, QStringLiteral("line %1: %2").arg(i + 1).arg(why));
            return std::nullopt;
        }
        // operator[] creates the page on first use; points of one page may be on any lines and
        // keep their file order.
        points[page - 1].push_back(*point);
    }
    return points;
}

// A missing file means no points by hand and is not an error; a file that exists but cannot be
// opened is.
std::optional<Points> read(const QString& sidecar, QString* error) {
    QFile file(sidecar);
    if (!file.exists()) {
        return Points{};
    }
    if (!file.open(QIODevice::ReadOnly)) {
        fail(error, QStringLiteral("cannot be read: ") + file.errorString());
        return std::nullopt;
    }
    return parse(file.readAll(), error);
}

QByteArray format(const Points& points, const QString& chartName) {
    QString text = QStringLiteral("# Georeference of %1 by hand: one point a line, PAGE X,Y = LATITUDE LONGITUDE.\n"
                                  "# PAGE counts from 1; X,Y are points (1/72 inch) from the top-left corner of the "
                                  "page as shown, y down;\n"
                                  "# the position is in degrees, north and east positive.\n")
                       .arg(chartName);
    // The map iterates by ascending page, so output is grouped and sorted by page whatever order
    // it was read in; page + 1 turns the index back into the file's count from 1.
    for (const auto& [page, controls] : points) {
        for (const ControlPoint& point : controls) {
            text += QStringLiteral("%1 %2,%3 = %4\n")
                        .arg(page + 1)
                        .arg(pointNumber(point.page.x()), pointNumber(point.page.y()),
                             PositionText::decimal(point.position));
        }
    }
    return text.toUtf8();
}

bool write(const QString& sidecar, const Points& points, QString* error) {
    // A page key with an empty vector counts as no points, so a map holding only such keys removes
    // the file.
    bool empty = true;
    for (const auto& entry : points) {
        empty = empty && entry.second.empty();
    }
    if (empty) {
        if (QFile::exists(sidecar) && !QFile::remove(sidecar)) {
            return fail(error, QStringLiteral("%1: cannot be removed").arg(sidecar));
        }
        return true;
    }
    // QSaveFile writes to a temporary file that only commit() puts in place; cancelWriting()
    // throws it away, leaving the old file untouched.
    QSaveFile file(sidecar);
    if (!file.open(QIODevice::WriteOnly)) {
        return fail(error, QStringLiteral("%1: cannot be written: %2").arg(sidecar, file.errorString()));
    }
    // completeBaseName drops only the last suffix: "a.pdf.georef" gives "a.pdf".
    const QByteArray text = format(points, QFileInfo(sidecar).completeBaseName());
    if (file.write(text) != text.size() || !file.commit()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return fail(error, QStringLiteral("%1: cannot be written: %2").arg(sidecar, why));
    }
    return true;
}

// A file that fails to parse is never overwritten, so hand edits with a typo are not lost.
// Removing a page's last points erases its key, and if no page is left, write removes the file.
bool setPage(const QString& sidecar, int page, const std::vector<ControlPoint>& points, QString* error) {
    QString why;
    std::optional<Points> kept = read(sidecar, &why);
    if (!kept) {
        return fail(error, QStringLiteral("%1: %2; mend or remove it first").arg(sidecar, why));
    }
    if (points.empty()) {
        kept->erase(page);
    } else {
        (*kept)[page] = points;
    }
    return write(sidecar, *kept, error);
}

// Points set by hand are always fitted with the stereographic projection.
std::optional<GeoTransform> fit(const std::vector<ControlPoint>& points, QString* error) {
    return GeoTransform::fit(points, LocalProjection::Kind::Stereographic, error);
}

} // namespace HandGeoreference
