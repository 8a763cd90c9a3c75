#include "charts/qt/engine/BarIcons.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>

namespace BarIcons {

namespace {

// The theme's names (freedesktop.org icon naming) for each kind.
const char* themeName(Kind kind) {
    switch (kind) {
    case Kind::PreviousPage:
        return "go-up";
    case Kind::NextPage:
        return "go-down";
    case Kind::ZoomOut:
        return "zoom-out";
    case Kind::ZoomIn:
        return "zoom-in";
    case Kind::FitWidth:
        return "zoom-fit-width";
    case Kind::FitPage:
        return "zoom-fit-best";
    case Kind::Rotate:
        return "object-rotate-right";
    case Kind::NightMode:
        return "weather-clear-night";
    case Kind::Follow:
    case Kind::PlaceOnMap:
    case Kind::More:
        // No freedesktop.org name fits: the view's own is drawn.
        return "";
    }
    return "";
}

// Draws one kind in a 16 x 16 box, scaled to the size asked for.
class DrawnIcon : public QIconEngine {
public:
    explicit DrawnIcon(Kind kind) : m_kind(kind) {}

    QIconEngine* clone() const override { return new DrawnIcon(m_kind); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        const QPalette palette = QGuiApplication::palette();
        const QColor ink = palette.color(mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active,
                                         mode == QIcon::Selected ? QPalette::HighlightedText : QPalette::ButtonText);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.topLeft());
        painter->scale(rect.width() / 16.0, rect.height() / 16.0);
        painter->setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->setBrush(Qt::NoBrush);
        draw(*painter, ink);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        QPixmap picture(size * scale);
        picture.fill(Qt::transparent);
        picture.setDevicePixelRatio(scale);
        QPainter painter(&picture);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return picture;
    }

private:
    void draw(QPainter& painter, const QColor& ink) const {
        switch (m_kind) {
        case Kind::PreviousPage:
            painter.setBrush(ink);
            painter.drawPolygon(QPolygonF({QPointF(8, 3.5), QPointF(13.5, 11.5), QPointF(2.5, 11.5)}));
            break;
        case Kind::NextPage:
            painter.setBrush(ink);
            painter.drawPolygon(QPolygonF({QPointF(8, 12.5), QPointF(13.5, 4.5), QPointF(2.5, 4.5)}));
            break;
        case Kind::ZoomOut:
        case Kind::ZoomIn:
            // A magnifying glass with a minus or a plus in it.
            painter.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
            painter.setPen(QPen(ink, 2.4, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
            painter.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(QPointF(4.3, 6.5), QPointF(8.7, 6.5));
            if (m_kind == Kind::ZoomIn) {
                painter.drawLine(QPointF(6.5, 4.3), QPointF(6.5, 8.7));
            }
            break;
        case Kind::FitWidth:
            // An arrow both ways between two upright bars.
            painter.drawLine(QPointF(1.5, 3), QPointF(1.5, 13));
            painter.drawLine(QPointF(14.5, 3), QPointF(14.5, 13));
            painter.drawLine(QPointF(4, 8), QPointF(12, 8));
            painter.drawPolyline(QPolygonF({QPointF(6.5, 5.5), QPointF(4, 8), QPointF(6.5, 10.5)}));
            painter.drawPolyline(QPolygonF({QPointF(9.5, 5.5), QPointF(12, 8), QPointF(9.5, 10.5)}));
            break;
        case Kind::FitPage:
            // A page whole between four corners.
            painter.drawRect(QRectF(5, 4, 6, 8));
            for (const QPointF& corner :
                 {QPointF(1.5, 1.5), QPointF(14.5, 1.5), QPointF(14.5, 14.5), QPointF(1.5, 14.5)}) {
                const qreal across = corner.x() < 8 ? 3 : -3;
                const qreal down = corner.y() < 8 ? 3 : -3;
                painter.drawPolyline(QPolygonF({corner + QPointF(across, 0), corner, corner + QPointF(0, down)}));
            }
            break;
        case Kind::Rotate: {
            // Three quarters of a circle, clockwise, with the arrow's head at its end.
            QPainterPath arc;
            arc.arcMoveTo(QRectF(2.5, 2.5, 11, 11), 180);
            arc.arcTo(QRectF(2.5, 2.5, 11, 11), 180, -270);
            painter.drawPath(arc);
            painter.setBrush(ink);
            painter.drawPolygon(QPolygonF({QPointF(4.5, 13.5), QPointF(8.5, 10.8), QPointF(8.5, 15.8)}));
            break;
        }
        case Kind::NightMode: {
            // A crescent moon, filled.
            QPainterPath moon;
            moon.addEllipse(QPointF(8, 8), 6.5, 6.5);
            QPainterPath bite;
            bite.addEllipse(QPointF(11.5, 5), 6, 6);
            painter.setBrush(ink);
            painter.drawPath(moon.subtracted(bite));
            break;
        }
        case Kind::Follow:
            // Cross hairs on a ring, a dot in the middle.
            painter.drawEllipse(QPointF(8, 8), 5, 5);
            painter.drawLine(QPointF(8, 0.8), QPointF(8, 4));
            painter.drawLine(QPointF(8, 12), QPointF(8, 15.2));
            painter.drawLine(QPointF(0.8, 8), QPointF(4, 8));
            painter.drawLine(QPointF(12, 8), QPointF(15.2, 8));
            painter.setBrush(ink);
            painter.drawEllipse(QPointF(8, 8), 1.6, 1.6);
            break;
        case Kind::PlaceOnMap: {
            // A map pin: a drop pointing down, with a hole.
            QPainterPath pin;
            pin.moveTo(8, 15);
            pin.cubicTo(QPointF(4, 10), QPointF(3, 8), QPointF(3, 6));
            pin.arcTo(QRectF(3, 1, 10, 10), 180, -180);
            pin.cubicTo(QPointF(13, 8), QPointF(12, 10), QPointF(8, 15));
            painter.drawPath(pin);
            painter.drawEllipse(QPointF(8, 6), 1.8, 1.8);
            break;
        }
        case Kind::More:
            // Three dots in a row.
            painter.setBrush(ink);
            for (const qreal x : {3.0, 8.0, 13.0}) {
                painter.drawEllipse(QPointF(x, 8), 1.5, 1.5);
            }
            break;
        }
    }

    Kind m_kind;
};

// Whether the desktop names an icon theme of its own. Without one Qt looks in hicolor, the theme
// every theme falls back on, which holds programs' icons and no actions': looking through its
// several hundred folders would cost the program some 0.7 MB and find nothing.
bool desktopHasIconTheme() {
    const QString theme = QIcon::themeName();
    return !theme.isEmpty() && theme != QLatin1String("hicolor");
}

// The theme's icon of a kind, else the drawn one, looked up when the icon is first painted or
// measured: looking up reads the icon theme's folders, which a page bar never shown (the main
// window's, until a chart or an aircraft comes) need not do while the program starts.
class ThemeOrDrawnIcon : public QIconEngine {
public:
    explicit ThemeOrDrawnIcon(Kind kind) : m_kind(kind) {}

    QIconEngine* clone() const override { return new ThemeOrDrawnIcon(m_kind); }
    QString key() const override { return QStringLiteral("ThemeOrDrawnIcon"); }
    bool isNull() override { return false; }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return icon().pixmap(size, scale, mode, state);
    }

private:
    const QIcon& icon() {
        if (m_icon.isNull()) {
            QIcon drawn(new DrawnIcon(m_kind));
            m_icon = desktopHasIconTheme() ? QIcon::fromTheme(QLatin1String(themeName(m_kind)), drawn) : drawn;
        }
        return m_icon;
    }

    Kind m_kind;
    QIcon m_icon;
};

} // namespace

QIcon icon(Kind kind) {
    if (*themeName(kind) == '\0') {
        return QIcon(new DrawnIcon(kind));
    }
    return QIcon(new ThemeOrDrawnIcon(kind));
}

} // namespace BarIcons
