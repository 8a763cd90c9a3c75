/*
 * Maps sRGB colours through OKLab and back to give night(). Bytes are decoded to linear light
 * through a table built once and encoded again on the way out. A result outside sRGB is brought in
 * by halving its chroma share. apply() runs night() over a picture's pixels, reusing the previous
 * pixel's result and a per-colour memo.
 */
#include "charts/view/NightColours.h"

#include <QHash>

#include <array>
#include <cmath>

namespace NightColours {

namespace {

struct Lab {
    double L, a, b;
};

struct Linear {
    double r, g, b;
};

// Decodes each sRGB byte to linear light, built on first use in a function-local static.
const std::array<double, 256>& linearTable() {
    static const std::array<double, 256> table = [] {
        std::array<double, 256> values{};
        for (int i = 0; i < 256; ++i) {
            const double c = i / 255.0;
            values[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return values;
    }();
    return table;
}

Lab toLab(QRgb colour) {
    const auto& linear = linearTable();
    const double r = linear[qRed(colour)];
    const double g = linear[qGreen(colour)];
    const double b = linear[qBlue(colour)];
    // Linear RGB goes to l, m, s, then their cube roots, then to L, a, b; white (255, 255, 255)
    // gives L close to 1 and a and b close to 0.
    const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
    const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
    const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

Linear toLinear(Lab lab) {
    // The inverse of toLab. For a Lab colour that no sRGB colour has, the linear values fall
    // outside 0..1.
    const double l = std::pow(lab.L + 0.3963377774 * lab.a + 0.2158037573 * lab.b, 3);
    const double m = std::pow(lab.L - 0.1055613458 * lab.a - 0.0638541728 * lab.b, 3);
    const double s = std::pow(lab.L - 0.0894841775 * lab.a - 1.2914855480 * lab.b, 3);
    return {4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s,
            -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s,
            -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s};
}

bool inGamut(Linear c) {
    // Slack lets a colour that is in gamut but lands a hair outside through rounding pass
    // unchanged.
    constexpr double Slack = 1e-6;
    return c.r >= -Slack && c.r <= 1 + Slack && c.g >= -Slack && c.g <= 1 + Slack && c.b >= -Slack && c.b <= 1 + Slack;
}

int toByte(double linear) {
    const double c = std::clamp(linear, 0.0, 1.0);
    // The sRGB encoding curve, the inverse of linearTable. It clamps first, so what the slack lets
    // through becomes 0 or 1.
    const double encoded = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
    return int(std::lround(encoded * 255));
}

QRgb fromLab(Lab lab, int alpha) {
    Linear c = toLinear(lab);
    if (!inGamut(c)) {
        // The largest share of the chroma that fits, found by halving.
        double low = 0;
        double high = 1;
        // Sixteen halvings narrow the share to within 1/65536. low starts at 0, grey, and only
        // moves to shares that tested in gamut.
        for (int step = 0; step < 16; ++step) {
            const double share = (low + high) / 2;
            (inGamut(toLinear({lab.L, lab.a * share, lab.b * share})) ? low : high) = share;
        }
        c = toLinear({lab.L, lab.a * low, lab.b * low});
    }
    return qRgba(toByte(c.r), toByte(c.g), toByte(c.b), alpha);
}

} // namespace

QRgb night(QRgb colour) {
    const Lab lab = toLab(colour);
    // Black (L 0) becomes L 1, white; sRGB grey 128, near L 0.6, becomes L 0.4. The clamp keeps L
    // within 0..1.
    return fromLab({std::clamp(1.0 - lab.L, 0.0, 1.0), lab.a, lab.b}, qAlpha(colour));
}

void apply(QImage& image) {
    // Other formats are converted so each pixel is one 32-bit QRgb the loop can rewrite in place.
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32) {
        image.convertTo(QImage::Format_ARGB32);
    }
    // A chart has few colours and large areas of each: each colour is worked out once.
    QHash<QRgb, QRgb> done;
    // Past 65536 remembered colours the memo is emptied and starts again, which bounds its size.
    constexpr qsizetype MostRemembered = 1 << 16;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // The complement differs from the first pixel, so the first pixel of a line is looked up.
        QRgb last = ~line[0];
        QRgb lastNight = 0;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb colour = line[x];
            // A run of one colour costs one comparison per pixel after its first.
            if (colour != last) {
                last = colour;
                const auto found = done.constFind(colour);
                if (found != done.constEnd()) {
                    lastNight = found.value();
                } else {
                    lastNight = night(colour);
                    if (done.size() >= MostRemembered) {
                        done.clear();
                    }
                    done.insert(colour, lastNight);
                }
            }
            line[x] = lastNight;
        }
    }
}

} // namespace NightColours
