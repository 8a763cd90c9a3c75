/*
 * Places a page by matching strips drawn on it with the airport's runways. With one runway,
 * matchOne looks for a strip whose two ends carry that runway's numbers in the page text. With
 * more, Matcher takes each strip for each runway, either way round, as a similarity from the
 * stereographic plane to the page, and keeps the guess that finds the most other runways near
 * unused strips. match then refits for a few rounds, pairing each runway again with the strip
 * nearest the fit. It drops the runway farthest off a similarity fit until every end lies within
 * the limit, and refuses the page if a kept strip's direction or length differs from the data.
 */
#include "charts/geo/placement/RunwayMatcher.h"

#include "charts/geo/LocalProjection.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace {

using Complex = std::complex<double>;

// Ground metres per page point of the charts an airport is drawn on: 1:1,000 to 1:400,000.
constexpr double LeastMetresPerPoint = 0.35;
// Both bounds apply to each guess's scale and to the one-runway fit; a pairing outside them is
// skipped rather than refused.
constexpr double MostMetresPerPoint = 140;
// While a guess from one runway looks for the others: how far off an end may be, as a share of
// its distance from the guessing runway, and at least.
constexpr double GuessShare = 0.05;
// In page points: when a runway's farther predicted end lies 500 points from the guessing strip's
// centre, an end may be off by 0.05 × 500 + 4 = 29 points.
constexpr double GuessFloor = 4;
// An end is off the fit beyond max(this many metres, this share of the airport's span).
constexpr double ResidualFloor = 30;
// The limit is max(30, 0.01 × span): a span of 4,000 gives 40, and any span under 3,000 gives 30.
constexpr double ResidualShare = 0.01;
// A runway is drawn in the direction of the data within this angle (degrees).
constexpr double DirectionWithin = 1.5;
// The ends of a runway's number are printed within this share of its length from its end.
constexpr double NumberReach = 0.3;
// Rounds of fitting and pairing again in match; a round that pairs fewer than two runways ends
// them early.
constexpr int Refinements = 3;

// A page point as a complex number with its imaginary part up, as the plane's north.
Complex up(const QPointF& page) {
    // With y flipped, a complex product carries plane to page as a rotation and scale only, with
    // no mirror.
    return {page.x(), -page.y()};
}

QPointF down(const Complex& z) {
    return {z.real(), -z.imag()};
}

// A strip's end, in the order a match gives: swapped puts the strip's second end first.
QPointF stripEnd(const DrawnStrip& strip, bool swapped, int end) {
    return strip.ends[size_t(swapped ? 1 - end : end)];
}

// strip indexes m_strips, and is -1 when the runway has none; swapped takes the strip's ends in
// reverse against the runway's ends 0 and 1.
struct Pairing {
    int strip = -1;
    bool swapped = false;
};

// pairings has one entry per runway, in the airport's order; found counts those with a strip, and
// cost sums nearest's distances for all of them but the runway the guess started from.
struct Guess {
    std::vector<Pairing> pairings;
    int found = 0;
    double cost = 0;
};

class Matcher {
public:
    // strips and airport are held by reference and must outlive the Matcher. Each runway end is
    // projected once about the airport's reference, and m_byX orders strip indices by the x of
    // their middles so that nearest scans only strips near a point.
    Matcher(const std::vector<DrawnStrip>& strips, const AirportRunways& airport)
        : m_strips(strips), m_airport(airport), m_projection(LocalProjection::Kind::Stereographic, airport.reference) {
        for (const AirportRunways::Runway& runway : airport.runways) {
            m_plane.push_back({toComplex(runway.ends[0].position), toComplex(runway.ends[1].position)});
        }
        for (size_t i = 0; i < strips.size(); ++i) {
            m_byX.push_back(int(i));
        }
        std::sort(m_byX.begin(), m_byX.end(), [this](int a, int b) { return middle(a).x() < middle(b).x(); });
    }

    // The guess that finds the most runways, from each strip taken for each runway either way.
    Guess bestGuess() const {
        Guess best;
        for (size_t i = 0; i < m_plane.size(); ++i) {
            for (size_t s = 0; s < m_strips.size(); ++s) {
                for (const bool swapped : {false, true}) {
                    const Complex q0 = up(stripEnd(m_strips[s], swapped, 0));
                    const Complex q1 = up(stripEnd(m_strips[s], swapped, 1));
                    // The ratio of the strip's page vector to the runway's plane vector gives a
                    // similarity's rotation and scale: a runway 3,000 plane units long drawn 150
                    // points long gives |scale| 0.05, which is 20 metres per point.
                    const Complex scale = (q1 - q0) / (m_plane[i][1] - m_plane[i][0]);
                    const double metresPerPoint = 1 / std::abs(scale);
                    if (metresPerPoint < LeastMetresPerPoint || metresPerPoint > MostMetresPerPoint) {
                        continue;
                    }
                    // offset puts the strip's first end exactly on the runway's first end, and
                    // every other runway is predicted through scale and offset.
                    const Complex offset = q0 - scale * m_plane[i][0];
                    const Complex centre = (q0 + q1) / 2.0;
                    Guess guess;
                    guess.pairings.assign(m_plane.size(), Pairing{});
                    guess.pairings[i] = {int(s), swapped};
                    guess.found = 1;
                    for (size_t j = 0; j < m_plane.size(); ++j) {
                        if (j == i) {
                            continue;
                        }
                        const QPointF p0 = down(scale * m_plane[j][0] + offset);
                        const QPointF p1 = down(scale * m_plane[j][1] + offset);
                        // Reach grows with the distance from the guessing strip, since a small
                        // error in its angle or scale moves far runways the most.
                        const double reach = std::max(std::abs(up(p0) - centre), std::abs(up(p1) - centre));
                        double off = 0;
                        // Passing the guess's own pairings as taken keeps any one strip from
                        // serving two runways.
                        const Pairing pairing = nearest(p0, p1, GuessShare * reach + GuessFloor, guess.pairings, &off);
                        if (pairing.strip >= 0) {
                            guess.pairings[j] = pairing;
                            ++guess.found;
                            guess.cost += off;
                        }
                    }
                    // The most runways found wins, and on a tie the smaller cost; when no strip
                    // gives a scale in range, best keeps found 0 and empty pairings.
                    if (guess.found > best.found || (guess.found == best.found && guess.cost < best.cost)) {
                        best = guess;
                    }
                }
            }
        }
        return best;
    }

    // The strip whose ends lie nearest p0 and p1, each within reach, of those the pairings do not
    // hold yet; none when there is none.
    Pairing nearest(const QPointF& p0, const QPointF& p1, double reach, const std::vector<Pairing>& taken,
                    double* off) const {
        // A strip whose two ends both lie within reach has its middle's x within reach of this
        // mean, so scanning that window of m_byX misses no strip.
        const double x = (p0.x() + p1.x()) / 2;
        auto it = std::lower_bound(m_byX.begin(), m_byX.end(), x - reach,
                                   [this](int s, double value) { return middle(s).x() < value; });
        Pairing best;
        // Starting at reach, only a strip with both ends within reach is taken, and a later one at
        // an equal distance replaces an earlier one; when none is taken, off stays reach and strip
        // stays -1.
        double bestOff = reach;
        for (; it != m_byX.end() && middle(*it).x() <= x + reach; ++it) {
            if (std::any_of(taken.begin(), taken.end(), [&](const Pairing& p) { return p.strip == *it; })) {
                continue;
            }
            for (const bool swapped : {false, true}) {
                const QPointF d0 = stripEnd(m_strips[size_t(*it)], swapped, 0) - p0;
                const QPointF d1 = stripEnd(m_strips[size_t(*it)], swapped, 1) - p1;
                const double distance = std::max(std::hypot(d0.x(), d0.y()), std::hypot(d1.x(), d1.y()));
                if (distance <= bestOff) {
                    bestOff = distance;
                    best = {*it, swapped};
                }
            }
        }
        *off = bestOff;
        return best;
    }

    // Two points per paired runway, ends 0 then 1, in runway order; match relies on this order
    // when it takes a point's index over 2 as the runway's place among the paired ones.
    std::vector<ControlPoint> controlPoints(const std::vector<Pairing>& pairings) const {
        std::vector<ControlPoint> points;
        for (size_t i = 0; i < pairings.size(); ++i) {
            if (pairings[i].strip >= 0) {
                for (int end = 0; end < 2; ++end) {
                    points.push_back({stripEnd(m_strips[size_t(pairings[i].strip)], pairings[i].swapped, end),
                                      m_airport.runways[i].ends[size_t(end)].position});
                }
            }
        }
        return points;
    }

    // The pairings again, each runway with the strip nearest where the transform puts it.
    std::vector<Pairing> repaired(const GeoTransform& transform, double reach) const {
        // Each runway claims its strip in order, and the pairings filled so far are the taken
        // ones, so an earlier runway wins a contested strip; a runway whose end toPage cannot give
        // keeps no strip.
        std::vector<Pairing> pairings(m_plane.size());
        for (size_t i = 0; i < m_plane.size(); ++i) {
            const std::optional<QPointF> p0 = transform.toPage(m_airport.runways[i].ends[0].position);
            const std::optional<QPointF> p1 = transform.toPage(m_airport.runways[i].ends[1].position);
            double off = 0;
            if (p0 && p1) {
                pairings[i] = nearest(*p0, *p1, reach, pairings, &off);
            }
        }
        return pairings;
    }

    // The best similarity through the points (no stretch, no skew, as charts are conformal): where
    // it puts each point's position on the page.
    std::vector<QPointF> similarityFit(const std::vector<ControlPoint>& points) const {
        // Least squares in complex numbers: scale = Σ(page − meanPage)·conj(plane − meanPlane) /
        // Σ|plane − meanPlane|², the rotation and scale that best carry the centred positions onto
        // the centred page points; match always passes the points of at least two runways.
        Complex meanPlane;
        Complex meanPage;
        for (const ControlPoint& point : points) {
            meanPlane += toComplex(point.position);
            meanPage += up(point.page);
        }
        meanPlane /= double(points.size());
        meanPage /= double(points.size());
        Complex sum;
        double norm = 0;
        for (const ControlPoint& point : points) {
            const Complex p = toComplex(point.position) - meanPlane;
            sum += (up(point.page) - meanPage) * std::conj(p);
            norm += std::norm(p);
        }
        const Complex scale = sum / norm;
        std::vector<QPointF> fitted;
        for (const ControlPoint& point : points) {
            fitted.push_back(down(scale * (toComplex(point.position) - meanPlane) + meanPage));
        }
        return fitted;
    }

    const DrawnStrip& strip(int index) const { return m_strips[size_t(index)]; }

private:
    Complex toComplex(const GeoPosition& position) const {
        const QPointF p = m_projection.toPlane(position);
        return {p.x(), p.y()};
    }
    QPointF middle(int strip) const { return (m_strips[size_t(strip)].ends[0] + m_strips[size_t(strip)].ends[1]) / 2; }

    const std::vector<DrawnStrip>& m_strips;
    const AirportRunways& m_airport;
    LocalProjection m_projection;
    std::vector<std::array<Complex, 2>> m_plane;
    std::vector<int> m_byX;
};

QString runwayName(const AirportRunways::Runway& runway) {
    return runway.ends[0].ident.trimmed() + u'/' + runway.ends[1].ident.trimmed();
}

// Source stays None and transform empty, so placed() is false and only the summary tells why.
PlacementResult refused(QString summary) {
    PlacementResult result;
    result.summary = std::move(summary);
    return result;
}

QString foundOf(int found, size_t runways) {
    return QStringLiteral("runways: %1 of %2 found").arg(found).arg(runways);
}

double pageAngle(const QPointF& a, const QPointF& b) {
    return std::atan2(b.y() - a.y(), b.x() - a.x()) * 180 / std::numbers::pi;
}

// Direction counts here, unlike the finder's line angles: 350° and 10° are 20° apart, and a strip
// taken end for end is 180° off.
double angleBetween(double a, double b) {
    const double d = std::fmod(std::abs(a - b), 360.0);
    return std::min(d, 360 - d);
}

// The one runway of an airport, placed by a strip whose ends carry its numbers.
PlacementResult matchOne(const std::vector<DrawnStrip>& strips, const AirportRunways& airport, const PageTexts& texts) {
    const AirportRunways::Runway& runway = airport.runways.front();
    // A text numbers an end when it reads as the ident and its box centre lies within reach of
    // that end and nearer it than the other; for a strip 200 points long, reach is 60 points.
    const auto numbered = [&](const QPointF& end, const QPointF& other, const QString& ident, double reach) {
        return std::any_of(texts.begin(), texts.end(), [&](const PageText& text) {
            const QPointF centre = text.box.center();
            const QPointF toEnd = centre - end;
            const QPointF toOther = centre - other;
            return RunwayMatcher::namesRunway(text.text, ident) && std::hypot(toEnd.x(), toEnd.y()) <= reach &&
                   std::hypot(toEnd.x(), toEnd.y()) < std::hypot(toOther.x(), toOther.y());
        });
    };
    for (const DrawnStrip& strip : strips) {
        for (const bool swapped : {false, true}) {
            const QPointF a = stripEnd(strip, swapped, 0);
            const QPointF b = stripEnd(strip, swapped, 1);
            const double reach = NumberReach * strip.length();
            // Each ident must be found at its own end, so only one of a strip's two orders can
            // pass when the idents differ.
            if (!numbered(a, b, runway.ends[0].ident, reach) || !numbered(b, a, runway.ends[1].ident, reach)) {
                continue;
            }
            QString error;
            std::optional<GeoTransform> transform =
                GeoTransform::fit({{a, runway.ends[0].position}, {b, runway.ends[1].position}},
                                  LocalProjection::Kind::Stereographic, &error);
            // Two points fix the fit exactly; the scale bounds still skip a strip that is numbered
            // but drawn at a scale outside them.
            const double metresPerPoint = transform ? transform->metresPerPoint() : 0;
            if (!transform || metresPerPoint < LeastMetresPerPoint || metresPerPoint > MostMetresPerPoint) {
                continue;
            }
            PlacementResult result;
            result.controls = {{a, runway.ends[0].position}, {b, runway.ends[1].position}};
            // Residuals are 0, since the two points fit exactly.
            result.points = {{QStringLiteral("RWY ") + runway.ends[0].ident.trimmed(), a, runway.ends[0].position, 0},
                             {QStringLiteral("RWY ") + runway.ends[1].ident.trimmed(), b, runway.ends[1].position, 0}};
            result.transform = std::move(transform);
            result.summary = QStringLiteral("runways: 1 of 1 found, its numbers printed at its ends");
            return result;
        }
    }
    return refused(QStringLiteral("runways: the airport's one runway is not found with its numbers at its ends"));
}

} // namespace

namespace RunwayMatcher {

bool namesRunway(const QString& text, const QString& ident) {
    // Upper-casing comes before the prefix is removed, then spaces and leading zeros go, so "RWY
    // 09L", "9L" and "runway 9 L" all match ident "09L"; an ident that is empty once reduced, such
    // as "00", names nothing.
    static const QRegularExpression prefix(QStringLiteral("^(RWY|RUNWAY)\\s*"));
    const auto plain = [](QString number) {
        number = number.trimmed().toUpper();
        number.remove(prefix);
        number.remove(u' ');
        while (number.startsWith(u'0')) {
            number.remove(0, 1);
        }
        return number;
    };
    const QString name = plain(ident);
    return !name.isEmpty() && plain(text) == name;
}

PlacementResult match(const std::vector<DrawnStrip>& strips, const AirportRunways& airport, const PageTexts& texts) {
    const size_t runways = airport.runways.size();
    if (runways == 0) {
        return refused(QStringLiteral("runways: the airport data hold none"));
    }
    if (runways == 1) {
        return matchOne(strips, airport, texts);
    }
    const Matcher matcher(strips, airport);
    const Guess guess = matcher.bestGuess();
    // One runway would only give the scale of its own strip, so at least two are needed.
    if (guess.found < 2) {
        return refused(foundOf(guess.found, runways));
    }
    const double limit = std::max(ResidualFloor, ResidualShare * airport.span());
    std::vector<Pairing> pairings = guess.pairings;
    std::optional<GeoTransform> transform;
    QString error;
    for (int round = 0; round < Refinements; ++round) {
        transform = GeoTransform::fit(matcher.controlPoints(pairings), LocalProjection::Kind::Stereographic, &error);
        if (!transform) {
            return refused(foundOf(guess.found, runways) + QStringLiteral(", but they give no fit: ") + error);
        }
        // Twice the limit, from metres to page points: a 40 m limit at 10 metres per point gives a
        // reach of 8 points.
        std::vector<Pairing> again = matcher.repaired(*transform, 2 * limit / transform->metresPerPoint());
        // The pairings this fit came from are kept when pairing again finds fewer than two
        // runways.
        if (std::count_if(again.begin(), again.end(), [](const Pairing& p) { return p.strip >= 0; }) < 2) {
            break;
        }
        pairings = std::move(again);
    }
    // A runway the data give otherwise than the page draws it (its ends moved, a runway lengthened
    // since) is left out while more than two others remain, the one farthest off first.
    std::vector<ControlPoint> points;
    std::vector<double> off;
    std::vector<ControlPoint> conformal;
    // Each pass fits a similarity to the paired ends, fits GeoTransform to where that similarity
    // puts them, and measures every drawn end against its similarity point.
    for (;;) {
        points = matcher.controlPoints(pairings);
        // The page through the similarity, fitted as GeoTransform fits any georeference.
        const std::vector<QPointF> fitted = matcher.similarityFit(points);
        conformal.clear();
        for (size_t i = 0; i < points.size(); ++i) {
            // These similarity points, not the drawn ends, become result.controls, so the cache
            // refits from the same points.
            conformal.push_back({fitted[i], points[i].position});
        }
        transform = GeoTransform::fit(conformal, LocalProjection::Kind::Stereographic, &error);
        if (!transform) {
            return refused(foundOf(int(points.size() / 2), runways) + QStringLiteral(", but they give no fit: ") +
                           error);
        }
        // Metres each drawn end lies off the fit.
        off.clear();
        for (size_t i = 0; i < points.size(); ++i) {
            const QPointF gap = fitted[i] - points[i].page;
            // Gaps in page points are turned into metres by the fit's scale.
            off.push_back(std::hypot(gap.x(), gap.y()) * transform->metresPerPoint());
        }
        const double worst = *std::max_element(off.begin(), off.end());
        if (worst <= limit) {
            break;
        }
        // Four points or fewer are two runways or fewer, none of which can be dropped, so the page
        // is refused.
        if (points.size() <= 4) {
            return refused(foundOf(int(points.size() / 2), runways) +
                           QStringLiteral(", but an end lies %1 m off the fit").arg(worst, 0, 'f', 0));
        }
        // The runway of the point farthest off the similarity, in the pairings' order.
        size_t farthest = size_t(std::max_element(off.begin(), off.end()) - off.begin()) / 2;
        for (Pairing& pairing : pairings) {
            // Counts down among the pairings that hold a strip, clearing the one whose place
            // equals the worst point's index over 2.
            if (pairing.strip >= 0 && farthest-- == 0) {
                pairing = Pairing{};
                break;
            }
        }
    }
    const int found = int(points.size() / 2);

    PlacementResult result;
    size_t point = 0;
    // point steps through the points in the order controlPoints built them, two per paired runway.
    for (size_t i = 0; i < runways; ++i) {
        if (pairings[i].strip < 0) {
            continue;
        }
        const AirportRunways::Runway& runway = airport.runways[i];
        const DrawnStrip& strip = matcher.strip(pairings[i].strip);
        const QPointF a = stripEnd(strip, pairings[i].swapped, 0);
        const QPointF b = stripEnd(strip, pairings[i].swapped, 1);
        const QPointF expectedA = *transform->toPage(runway.ends[0].position);
        const QPointF expectedB = *transform->toPage(runway.ends[1].position);
        const double expectedLength = std::hypot(expectedB.x() - expectedA.x(), expectedB.y() - expectedA.y());
        // A runway more than 1.5° off in direction, or more than twice the limit off in length,
        // refuses the whole page; since direction counts, the strip's order must match the
        // runway's ends.
        if (angleBetween(pageAngle(a, b), pageAngle(expectedA, expectedB)) > DirectionWithin ||
            std::abs(strip.length() - expectedLength) * transform->metresPerPoint() > 2 * limit) {
            return refused(foundOf(found, runways) +
                           QStringLiteral(", but runway %1 is drawn in another direction or length than the data "
                                          "give")
                               .arg(runwayName(runway)));
        }
        for (int end = 0; end < 2; ++end, ++point) {
            result.points.push_back({QStringLiteral("RWY ") + runway.ends[size_t(end)].ident.trimmed(),
                                     points[point].page, points[point].position, off[point]});
        }
    }
    result.transform = std::move(transform);
    // The kept controls are the similarity points this transform was fitted to.
    result.controls = conformal;
    result.summary = foundOf(found, runways);
    return result;
}

} // namespace RunwayMatcher
