#pragma once

#include <QPalette>
#include <QRgb>
#include <QString>
#include <QtGlobal>

class QWidget;

// The vocabulary of the windows' layout tables: one ControlSpec row per control, in twips
// relative to its container.
namespace WindowLayout {

enum class Kind {
    Frame,         // a panel; with a caption it draws it on its border
    Label,         // a text label, wrapped at its width
    Slot,          // one of the 175 airport data slots lblRwy
    TextBox,       // the single-line entry box
    PictureButton, // a button with its picture above its caption
    Option,        // a chart category option button
    Picture,       // an image, at natural size or stretched to its box
    PictureBox,    // a plain container with a background colour
    Viewer,        // the PDF viewer
};

// A colour as a row gives it: the toolkit's default for the kind, an RGB value, or a system
// colour (a role of the application's palette).
struct Colour {
    enum class Source { Default, Rgb, System };
    Source source = Source::Default;
    QRgb rgb = 0;
    QPalette::ColorRole role = QPalette::NoRole;
};

constexpr Colour rgb(int red, int green, int blue) {
    return {Colour::Source::Rgb, qRgb(red, green, blue), QPalette::NoRole};
}
// System colours: window -> Base, window text -> Text, menu text -> WindowText, button face ->
// Button, the default panel background -> Window.
constexpr Colour system(QPalette::ColorRole role) {
    return {Colour::Source::System, 0, role};
}

// A null face means the window's default font (DefaultFont).
struct FontSpec {
    const char* face = nullptr;
    qreal points = 0;
    bool bold = false;
    bool underline = false;
};

struct ControlSpec {
    const char* name;
    // Element of a control group (lblRwy, Option1, Label3, Label4, Label6, Image1); -1 for none.
    int index = -1;
    Kind kind = Kind::Label;
    // objectName of the container; null for the window's client area.
    const char* container = nullptr;
    // twips, relative to the container
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    // UTF-8; "&" marks the access key.
    const char* caption = "";
    FontSpec font = {};
    Colour back = {};
    Colour fore = {};
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    // Keyboard order; -1 for none. Only controls that take focus follow it.
    int tabIndex = -1;
    const char* toolTip = "";
    bool visible = true;
    bool enabled = true;
    // Resource path of the picture (buttons, images).
    const char* picture = "";
    // Pictures: stretched to the box instead of shown at natural size.
    bool stretch = false;
    // Entry box: most characters it takes; 0 for no limit.
    int maxLength = 0;
    // Resource path of the mouse pointer over the control, with its hot spot.
    const char* cursor = "";
    int hotX = 0;
    int hotY = 0;
    // For a control without a caption: what a screen reader names it.
    const char* accessibleName = "";

    // "lblRwy_174" for an element of a group, the name itself otherwise.
    QString objectName() const;
    // The caption without its access-key marks.
    QString accessibleText() const;
};

// Names a widget made for a row by the row's objectName and puts it at the row's rectangle.
void place(QWidget& widget, const ControlSpec& row, qreal dpi);

} // namespace WindowLayout
