#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPainter;

// The look shared by every chart: colours, fonts, text and tables. Units are points
// (the PDF is written at 72 dots per inch).
namespace ChartStyle {

inline const QColor Ink(17, 17, 17);
inline const QColor Procedure(176, 18, 122);
inline const QColor Water(31, 79, 160);
inline const QColor Tint(232, 238, 246);
inline const QColor Warning(200, 16, 46);

QFont font(double points, bool bold);

// Draws text into box with the given alignment and wrapping flags, in Ink unless a colour is given.
void text(QPainter& painter, const QRectF& box, int flags, const QString& text, double points, bool bold,
          const QColor& colour = Ink);

// A label centred under at, on a white patch so that lines under it do not hide it.
void label(QPainter& painter, const QPointF& at, const QString& text, const QColor& colour = Ink);

// A section heading across the width; returns the y below it.
double heading(QPainter& painter, double left, double top, double width, const QString& title);

// A ruled table with a shaded heading row; column widths are fractions of width. Returns the y
// below it.
double table(QPainter& painter, double left, double top, double width, const QList<double>& columns,
             const QStringList& headings, const QList<QStringList>& rows, double rowHeight = 13);

// A line of labelled values, "LABEL value", stacked under each other; returns the y below.
double facts(QPainter& painter, double left, double top, double width, const QList<QStringList>& pairs);

// A north arrow whose tip is at the top of box.
void northArrow(QPainter& painter, const QRectF& box);

// A scale bar at origin for a map of scale points per metre, of a round length up to 100 points.
void scaleBar(QPainter& painter, const QPointF& origin, double scale);

// The white, ruled box a map is drawn in.
void mapFrame(QPainter& painter, const QRectF& box);

// The aerodrome reference point symbol.
void referencePoint(QPainter& painter, const QPointF& at);

} // namespace ChartStyle
