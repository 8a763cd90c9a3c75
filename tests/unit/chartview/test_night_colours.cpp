#include "charts/view/NightColours.h"

#include <QColor>

#include <gtest/gtest.h>

namespace {

struct NightCase {
    const char* name;
    QRgb day;
    // QColor's HSL hue of the night colour (-1: grey), within HueSlack degrees, and the range of its
    // HSL lightness (0 to 255).
    int hue;
    int lightestFrom;
    int lightestTo;
};

constexpr int HueSlack = 20;

// Light for dark: black ink turns white, white paper black, light colours dark and dark ones light,
// each keeping its hue (a plain RGB inversion would make magenta green and red cyan).
const NightCase Cases[] = {
    {"black", qRgb(0, 0, 0), -1, 250, 255},       {"white", qRgb(255, 255, 255), -1, 0, 5},
    {"magenta", qRgb(255, 0, 255), 300, 30, 110}, {"red", qRgb(255, 0, 0), 0, 40, 120},
    {"blue", qRgb(0, 0, 255), 240, 128, 220},     {"green", qRgb(0, 255, 0), 120, 5, 60},
};

int hueDistance(int a, int b) {
    const int d = std::abs(a - b) % 360;
    return std::min(d, 360 - d);
}

TEST(NightColours, KeepHuesAndSwapLightForDark) {
    for (const NightCase& c : Cases) {
        SCOPED_TRACE(c.name);
        const QColor night = QColor::fromRgb(NightColours::night(c.day));
        if (c.hue < 0) {
            EXPECT_EQ(night.hslHue(), -1) << night.name().toStdString();
        } else {
            EXPECT_LE(hueDistance(night.hslHue(), c.hue), HueSlack) << night.name().toStdString();
        }
        EXPECT_GE(night.lightness(), c.lightestFrom) << night.name().toStdString();
        EXPECT_LE(night.lightness(), c.lightestTo) << night.name().toStdString();
    }
}

TEST(NightColours, APictureChangesPixelByPixelKeepingAlpha) {
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(qRgba(255, 255, 255, 255));
    image.setPixel(1, 0, qRgba(0, 0, 0, 255));
    image.setPixel(2, 1, qRgba(255, 0, 255, 128));
    NightColours::apply(image);
    EXPECT_EQ(image.pixel(0, 0), qRgba(0, 0, 0, 255));
    EXPECT_EQ(image.pixel(1, 0), qRgba(255, 255, 255, 255));
    EXPECT_EQ(image.pixel(2, 0), qRgba(0, 0, 0, 255));
    EXPECT_EQ(qAlpha(image.pixel(2, 1)), 128);
    EXPECT_EQ(image.pixel(2, 1), NightColours::night(qRgba(255, 0, 255, 128)));
}

} // namespace
