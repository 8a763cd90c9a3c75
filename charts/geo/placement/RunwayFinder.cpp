#include "charts/geo/placement/RunwayFinder.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace {

// Sizes in page points, so that they mean the same at any resolution.
// A strip shorter than this is no runway any chart draws (7 mm).
constexpr double ShortestStrip = 20;
// The outline of ink is followed to within this distance when it is cut into straight runs.
constexpr double StraightWithin = 0.6;
// A straight run takes in the outline's pixels up to this many pixels off its line.
constexpr double HugWithin = 1.0;
// Straight runs shorter than this are not kept.
constexpr double ShortestRun = 6;
// Two runs are on one line within this angle (degrees) and this distance across it.
constexpr double SameAngle = 1.2;
constexpr double SameLine = 0.8;
// A short run's direction may be off by this much (degrees) and its ends still on a line.
constexpr double RoughAngle = 8;
// Edges closer than this bound a line of ink, not a band.
constexpr double NarrowestStrip = 1.2;
// A strip is at least this many times as long as it is wide.
constexpr double LeastElongation = 5;
// A gap in a line of up to this share of the longer of its two pieces is bridged (a crossing
// runway or a taxiway joining it), and any gap up to this many points.
constexpr double GapShare = 0.12;
constexpr double SmallGap = 3;
// A band is of one kind when at least this share of its samples is ink (filled), or at most the
// rest of it (empty).
constexpr double OneKind = 0.8;
// A strip inside another of its kind at most this many times as wide is a part of it.
constexpr double WidestPart = 2.5;
// A strip's end is looked for this many points either side of where its edges end, in steps of
// this many pixels.
constexpr double EndSearch = 3;
constexpr double EndStep = 0.25;
// At most this many runs and strips are kept, the longest, so that a busy page costs a bounded time.
constexpr size_t MostRuns = 3000;
constexpr size_t MostStrips = 400;

constexpr double Degrees = 180 / std::numbers::pi;

// A straight run of outline: its direction (unit, angle in [0, 180) degrees), its distance from
// the origin across it, and its extent along it. Page points.
struct Line {
    double angle;
    QPointF direction;
    double offset;
    double from;
    double to;

    QPointF normal() const { return {-direction.y(), direction.x()}; }
    double length() const { return to - from; }
};

Line lineThrough(const QPointF& a, const QPointF& b) {
    QPointF d = b - a;
    double angle = std::atan2(d.y(), d.x()) * Degrees;
    if (angle < 0) {
        angle += 180;
    }
    if (angle >= 180) {
        angle -= 180;
    }
    const QPointF direction(std::cos(angle / Degrees), std::sin(angle / Degrees));
    const QPointF normal(-direction.y(), direction.x());
    const double ta = QPointF::dotProduct(a, direction);
    const double tb = QPointF::dotProduct(b, direction);
    return {angle, direction, QPointF::dotProduct(a, normal), std::min(ta, tb), std::max(ta, tb)};
}

double angleBetween(double a, double b) {
    const double d = std::abs(a - b);
    return std::min(d, 180 - d);
}

// The offset of line l measured in the frame of line m (their angles may differ by nearly 180).
double offsetIn(const Line& l, const Line& m) {
    const QPointF point = l.direction * ((l.from + l.to) / 2) + l.normal() * l.offset;
    return QPointF::dotProduct(point, m.normal());
}

std::pair<double, double> extentIn(const Line& l, const Line& m) {
    const QPointF base = l.normal() * l.offset;
    const double a = QPointF::dotProduct(base + l.direction * l.from, m.direction);
    const double b = QPointF::dotProduct(base + l.direction * l.to, m.direction);
    return {std::min(a, b), std::max(a, b)};
}

// Whether both ends of run l lie on line m. A short run's own direction is rough: its ends tell.
bool onLine(const Line& l, const Line& m) {
    const QPointF base = l.normal() * l.offset;
    for (const double along : {l.from, l.to}) {
        const QPointF end = base + l.direction * along;
        if (std::abs(QPointF::dotProduct(end, m.normal()) - m.offset) > SameLine) {
            return false;
        }
    }
    return true;
}

// The straight run of the contour from index first to last (cyclic), grown both ways while the
// outline keeps within HugWithin pixels of it, and fitted to the pixels it covers.
std::optional<Line> straightRun(const std::vector<cv::Point>& contour, size_t first, size_t last, double scale) {
    const size_t n = contour.size();
    const cv::Point2d a(contour[first]);
    const cv::Point2d b(contour[last]);
    const cv::Point2d along = (b - a) / cv::norm(b - a);
    const auto off = [&](size_t i) { return std::abs((cv::Point2d(contour[i]) - a).cross(along)); };
    size_t count = (last + n - first) % n + 1;
    while (count < n && off((first + n - 1) % n) <= HugWithin) {
        first = (first + n - 1) % n;
        ++count;
    }
    while (count < n && off((last + 1) % n) <= HugWithin) {
        last = (last + 1) % n;
        ++count;
    }
    std::vector<cv::Point2f> pixels;
    for (size_t i = 0; i < count; ++i) {
        const cv::Point& p = contour[(first + i) % n];
        // Pixel centres.
        pixels.emplace_back(float(p.x + 0.5), float(p.y + 0.5));
    }
    cv::Vec4f fitted;
    cv::fitLine(pixels, fitted, cv::DIST_L2, 0, 0.01, 0.01);
    const QPointF direction(fitted[0], fitted[1]);
    const QPointF through(fitted[2] / scale, fitted[3] / scale);
    double from = 1e300;
    double to = -1e300;
    for (const cv::Point2f& p : pixels) {
        const double t = QPointF::dotProduct(QPointF(p.x / scale, p.y / scale) - through, direction);
        from = std::min(from, t);
        to = std::max(to, t);
    }
    if (to - from < ShortestRun) {
        return std::nullopt;
    }
    return lineThrough(through + direction * from, through + direction * to);
}

// The straight runs of the outlines of ink (outer outlines and those of holes alike).
std::vector<Line> straightRuns(const cv::Mat& ink, double scale) {
    std::vector<std::vector<cv::Point>> contours;
    cv::findContours(ink, contours, cv::RETR_LIST, cv::CHAIN_APPROX_NONE);
    std::vector<Line> runs;
    std::vector<cv::Point> polygon;
    for (const std::vector<cv::Point>& contour : contours) {
        if (double(contour.size()) < 2 * ShortestRun * scale) {
            continue;
        }
        cv::approxPolyDP(contour, polygon, StraightWithin * scale, true);
        // The polygon's corners are points of the contour, in its order from any one of them.
        const size_t n = contour.size();
        const size_t start = size_t(std::find(contour.begin(), contour.end(), polygon.front()) - contour.begin());
        std::vector<size_t> corners;
        for (size_t i = 0, c = 0; i < n && c < polygon.size(); ++i) {
            if (contour[(start + i) % n] == polygon[c]) {
                corners.push_back((start + i) % n);
                ++c;
            }
        }
        for (size_t c = 0; c < corners.size(); ++c) {
            const size_t first = corners[c];
            const size_t last = corners[(c + 1) % corners.size()];
            if (cv::norm(contour[last] - contour[first]) < ShortestRun * scale) {
                continue;
            }
            if (std::optional<Line> run = straightRun(contour, first, last, scale)) {
                runs.push_back(*run);
            }
        }
    }
    std::sort(runs.begin(), runs.end(), [](const Line& a, const Line& b) { return a.length() > b.length(); });
    if (runs.size() > MostRuns) {
        runs.resize(MostRuns);
    }
    return runs;
}

// Runs on one line joined, across the gaps that crossings and junctions leave.
std::vector<Line> joinedLines(std::vector<Line> runs) {
    bool joined = true;
    while (joined) {
        joined = false;
        for (size_t i = 0; i < runs.size(); ++i) {
            for (size_t j = i + 1; j < runs.size(); ++j) {
                Line& a = runs[i];
                const Line& b = runs[j];
                if (angleBetween(a.angle, b.angle) > RoughAngle || !onLine(b, a)) {
                    continue;
                }
                const auto [from, to] = extentIn(b, a);
                const double gap = std::max(from - a.to, a.from - to);
                if (gap > std::max(SmallGap, GapShare * std::max(a.length(), b.length()))) {
                    continue;
                }
                // The longer run keeps its line; the extent takes in both.
                a.from = std::min(a.from, from);
                a.to = std::max(a.to, to);
                runs.erase(runs.begin() + std::ptrdiff_t(j));
                joined = true;
                --j;
            }
        }
    }
    return runs;
}

// The share of ink along the segment from a to b (page points), sampled about every pixel.
double inkAlong(const cv::Mat& ink, double scale, const QPointF& a, const QPointF& b) {
    const double length = std::hypot(b.x() - a.x(), b.y() - a.y()) * scale;
    const int samples = std::max(2, int(length));
    int inked = 0;
    int inside = 0;
    for (int i = 0; i < samples; ++i) {
        const QPointF p = a + (b - a) * ((i + 0.5) / samples);
        const int x = int(p.x() * scale);
        const int y = int(p.y() * scale);
        if (x >= 0 && y >= 0 && x < ink.cols && y < ink.rows) {
            ++inside;
            inked += ink.at<unsigned char>(y, x) != 0;
        }
    }
    return inside == 0 ? 0.5 : double(inked) / inside;
}

// The strip between two parallel lines, when they bound a band of one kind.
std::optional<DrawnStrip> stripBetween(const Line& a, const Line& b, const cv::Mat& ink, double scale) {
    if (angleBetween(a.angle, b.angle) > SameAngle) {
        return std::nullopt;
    }
    const double across = offsetIn(b, a) - a.offset;
    const double width = std::abs(across);
    const auto [bFrom, bTo] = extentIn(b, a);
    const double from = std::max(a.from, bFrom);
    const double to = std::min(a.to, bTo);
    if (width < NarrowestStrip || to - from < ShortestStrip || to - from < LeastElongation * width) {
        return std::nullopt;
    }
    const QPointF side = a.normal() * a.offset;
    const auto at = [&](double along, double share) {
        return side + a.direction * along + a.normal() * (across * share);
    };
    // The quarter lines, clear of a centre line and of the edges.
    const double inkShare =
        (inkAlong(ink, scale, at(from, 0.25), at(to, 0.25)) + inkAlong(ink, scale, at(from, 0.75), at(to, 0.75))) / 2;
    if (inkShare < OneKind && inkShare > 1 - OneKind) {
        return std::nullopt;
    }
    return DrawnStrip{{at(from, 0.5), at(to, 0.5)}, width, inkShare >= OneKind};
}

// Whether strip inner lies within the band of strip outer, along most of it: the half of a runway
// beside its centre line, the band between the inner edges of an outlined runway's lines.
bool within(const DrawnStrip& inner, const DrawnStrip& outer) {
    const QPointF along = (outer.ends[1] - outer.ends[0]) / outer.length();
    const QPointF across(-along.y(), along.x());
    const QPointF innerAlong = (inner.ends[1] - inner.ends[0]) / inner.length();
    if (std::abs(QPointF::dotProduct(innerAlong, across)) > std::sin(SameAngle / Degrees)) {
        return false;
    }
    double from = 1e300;
    double to = -1e300;
    for (const QPointF& end : inner.ends) {
        const QPointF off = end - outer.ends[0];
        if (std::abs(QPointF::dotProduct(off, across)) + inner.width / 2 > outer.width / 2 + SameLine) {
            return false;
        }
        from = std::min(from, QPointF::dotProduct(off, along));
        to = std::max(to, QPointF::dotProduct(off, along));
    }
    const double overlap = std::min(to, outer.length()) - std::max(from, 0.0);
    return overlap >= OneKind * inner.length();
}

// The share of ink across a strip at a point of its centre line, away from a centre line of its own.
double inkAcross(const cv::Mat& ink, double scale, const QPointF& at, const QPointF& across, double width) {
    int inked = 0;
    int inside = 0;
    for (const double share : {-0.3, -0.15, 0.15, 0.3}) {
        const QPointF p = (at + across * (share * width)) * scale;
        const int x = int(std::floor(p.x()));
        const int y = int(std::floor(p.y()));
        if (x >= 0 && y >= 0 && x < ink.cols && y < ink.rows) {
            ++inside;
            inked += ink.at<unsigned char>(y, x) != 0;
        }
    }
    return inside == 0 ? 0 : double(inked) / inside;
}

// A strip's end where its drawing ends, followed along the centre line from a little inside: the
// last of the ink of a filled strip, or the middle of the line that closes an empty one. The ends
// of the edges alone fall short, where the picture rounds the corners.
QPointF drawnEnd(const DrawnStrip& strip, int end, const cv::Mat& ink, double scale) {
    const QPointF from = strip.ends[size_t(end)];
    const QPointF outward = (from - strip.ends[size_t(1 - end)]) / strip.length();
    const QPointF across(-outward.y(), outward.x());
    const double step = EndStep / scale;
    const auto inked = [&](double t) { return inkAcross(ink, scale, from + outward * t, across, strip.width) >= 0.5; };
    double t = -EndSearch;
    if (strip.filled) {
        while (t < EndSearch && inked(t + step)) {
            t += step;
        }
        return t <= -EndSearch ? from : from + outward * (t + step / 2);
    }
    while (t < EndSearch && !inked(t)) {
        t += step;
    }
    const double line = t;
    while (t < line + EndSearch && inked(t)) {
        t += step;
    }
    return t >= EndSearch || line <= -EndSearch ? from : from + outward * ((line + t - step) / 2);
}

} // namespace

double DrawnStrip::length() const {
    return std::hypot(ends[1].x() - ends[0].x(), ends[1].y() - ends[0].y());
}

namespace RunwayFinder {

std::vector<DrawnStrip> find(const PagePicture& picture) {
    if (!picture.pixels || picture.width <= 0 || picture.height <= 0 || picture.scale <= 0) {
        return {};
    }
    const cv::Mat grey(picture.height, picture.width, CV_8UC1, const_cast<unsigned char*>(picture.pixels),
                       size_t(picture.bytesPerLine));
    cv::Mat smooth;
    cv::medianBlur(grey, smooth, 3);
    cv::Mat ink;
    cv::threshold(smooth, ink, 0, 255, cv::THRESH_BINARY_INV | cv::THRESH_OTSU);

    const std::vector<Line> lines = joinedLines(straightRuns(ink, picture.scale));
    std::vector<DrawnStrip> strips;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].length() < ShortestStrip) {
            continue;
        }
        for (size_t j = i + 1; j < lines.size(); ++j) {
            if (std::optional<DrawnStrip> strip = stripBetween(lines[i], lines[j], ink, picture.scale)) {
                strips.push_back(*strip);
            }
        }
    }
    // A strip within a wider one of its kind, up to a few times as wide, is a part of it.
    std::sort(strips.begin(), strips.end(), [](const DrawnStrip& a, const DrawnStrip& b) { return a.width > b.width; });
    std::vector<DrawnStrip> kept;
    for (const DrawnStrip& strip : strips) {
        const bool part = std::any_of(kept.begin(), kept.end(), [&strip](const DrawnStrip& wider) {
            return wider.filled == strip.filled && wider.width <= WidestPart * strip.width && within(strip, wider);
        });
        if (!part) {
            kept.push_back(strip);
        }
    }
    strips = std::move(kept);
    std::sort(strips.begin(), strips.end(),
              [](const DrawnStrip& a, const DrawnStrip& b) { return a.length() > b.length(); });
    if (strips.size() > MostStrips) {
        strips.resize(MostStrips);
    }
    for (DrawnStrip& strip : strips) {
        const QPointF first = drawnEnd(strip, 0, ink, picture.scale);
        strip.ends[1] = drawnEnd(strip, 1, ink, picture.scale);
        strip.ends[0] = first;
    }
    return strips;
}

} // namespace RunwayFinder
