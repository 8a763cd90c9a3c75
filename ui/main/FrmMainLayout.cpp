/*
 * Builds the table of every control of the main window once, and answers questions from that
 * table. build() pushes rows in creation order through small row makers (slotRow, heading, frame,
 * pictureButton) and through loops for the hidden Frame2 slots, the runway grid and the chart
 * options. controls() keeps the result in a function-local static. find() indexes that vector by
 * objectName in a second static hash; its pointers stay valid because the vector is const and
 * never changes after it is built. slotDescription and clippedViewerHeight derive a text and a
 * clipping size from the same rows, and the font helpers map the layout's faces to installed
 * substitutes.
 */
#include "ui/main/FrmMainLayout.h"

#include "airport/SlotPanel.h"
#include "charts/ChartCategory.h"

#include <QFont>
#include <QFontDatabase>
#include <QHash>

#include <algorithm>
#include <iterator>

namespace FrmMainLayout {

namespace {

// The faces, point sizes and flags the rows ask for; every face named here is one of the three
// that Substitutes maps, so drawnFace can resolve each of them.
constexpr FontSpec FrameCaption = {"MS Sans Serif", 9.75, true};
constexpr FontSpec SmallFrameCaption = {"MS Sans Serif", 8.25, true};
constexpr FontSpec Heading = {"Times New Roman", 14.25, true};
constexpr FontSpec NameHeading = {"Times New Roman", 15.75, true};
constexpr FontSpec ColumnHeading = {"Times New Roman", 11.25, true};
constexpr FontSpec SlotFont = {"Arial", 14.25, true};
constexpr FontSpec LargeArial = {"Arial", 18, true};
constexpr FontSpec OptionFont = {"Arial", 9.75, true};
constexpr FontSpec PanelFont = {"MS Sans Serif", 12, true};
constexpr FontSpec MailFont = {"MS Sans Serif", 12, true, true};

// HeadingBack has the same value as the window's Background, so heading labels blend into the
// client area behind them.
constexpr Colour HeadingBack = rgb(128, 128, 255);
constexpr Colour Yellow = rgb(255, 255, 0);
constexpr Colour DarkBlue = rgb(0, 0, 192);

// Both alignments keep text at the top of its box; Centred also centres it horizontally.
constexpr Qt::Alignment Left = Qt::AlignLeft | Qt::AlignTop;
constexpr Qt::Alignment Centred = Qt::AlignHCenter | Qt::AlignTop;

// The about text: the runs of blanks belong to it and leave room for the e-mail label.
const char* const AboutText =
    "Skyfolio VERSION 5.0  is a new \u2018stand-alone\u2019 Windows utility for Flight Simulators allowing a "
    "number of airport charts to be stored and available on screen whilst still flying. If you have any "
    "questions or suggestions, or any other support issues concerning this software please send an Email to:"
    "                                                     "
    "Skyfolio is a Windows programme which minimises to the System Tray, it cannot be run when running Flight "
    "Simulator in \u2018Full Screen\u2019 mode, only when the simulator is being run within Windows.";

// The runway table in Frame4: row r at 1440 + 360 r, 375 high; the shown fields and their columns.
constexpr int RunwayTop = 1440;
// A row's top is RunwayTop + RunwayPitch * row, so row 3 starts at 1440 + 1080 = 2520. Because the
// height (375) is larger than the pitch (360), neighbouring rows overlap by 15 twips.
constexpr int RunwayPitch = 360;
constexpr int RunwayHeight = 375;
// field is the index of a value inside one runway's block of slots, left and width place its box
// in Frame4, and shows is the word slotDescription puts into the runway text.
struct RunwayColumn {
    int field;
    int left;
    int width;
    const char* shows;
};
// Only fields 0, 2, 4 and 5 get a visible column. Every other field is hidden, either in Frame2 or
// beyond Frame4's right edge.
constexpr RunwayColumn RunwayColumns[] = {
    {0, 240, 855, "number"},
    {2, 1320, 1095, "length"},
    {4, 2640, 1335, "ILS frequency"},
    {5, 4080, 1215, "ILS course"},
};
// Rows 0 to 11 keep their unshown fields in Frame2; rows 12 and 13 keep them in Frame4, right of
// its edge.
constexpr int RowsInFrame2 = 12;

// Linear search over the four columns. A null result marks an unshown field, and both add
// functions and slotDescription use that null to send the field to a hidden place or a "not shown"
// text.
const RunwayColumn* runwayColumn(int field) {
    for (const RunwayColumn& column : RunwayColumns) {
        if (column.field == field) {
            return &column;
        }
    }
    return nullptr;
}

// Every data slot is named lblRwy and takes its slot number as index, so a slot's control index
// equals its slot number. Slots are visible unless the caller passes false.
ControlSpec slotRow(int slot, const char* container, int left, int top, int width, int height, bool visible = true) {
    return {.name = "lblRwy",
            .index = slot,
            .kind = Kind::Slot,
            .container = container,
            .left = left,
            .top = top,
            .width = width,
            .height = height,
            .font = SlotFont,
            .back = system(QPalette::Base),
            .fore = system(QPalette::Text),
            .alignment = Centred,
            .visible = visible};
}

// The hidden slots of Frame2 (0, 5 and the unshown fields of rows 0 to 11), in a grid; they are
// never drawn, only their texts matter.
void addFrame2Slots(std::vector<ControlSpec>& rows) {
    // Starts with slots 0 and 5, then appends the unshown fields of rows 0 to 11 in row order.
    // Together with addRunwaySlots, this gives each of those runway fields exactly one control.
    std::vector<int> numbers = {0, 5};
    for (int row = 0; row < RowsInFrame2; ++row) {
        for (int field = 0; field < Slots::RunwayFields; ++field) {
            if (!runwayColumn(field)) {
                numbers.push_back(Slots::runwaySlot(row, field));
            }
        }
    }
    // Lays the slots out in a grid six wide, 930 twips apart across and 540 down. For example, k =
    // 7 falls in column 1 of grid row 1: left 120 + 930 = 1050, top 240 + 540 = 780.
    for (int k = 0; k < static_cast<int>(numbers.size()); ++k) {
        rows.push_back(slotRow(numbers[k], "Frame2", 120 + (k % 6) * 930, 240 + (k / 6) * 540, 855, 375));
    }
}

// Shown fields go into their column in every row. Unshown fields are added here only for rows 12
// and beyond; those of earlier rows already belong to Frame2.
void addRunwaySlots(std::vector<ControlSpec>& rows) {
    for (int row = 0; row < Slots::MaxRunways; ++row) {
        const int top = RunwayTop + RunwayPitch * row;
        // beyondEdge counts the hidden fields placed so far in this row. It restarts at zero for
        // each row, so each row's hidden boxes run rightwards from 5640.
        int beyondEdge = 0;
        for (int field = 0; field < Slots::RunwayFields; ++field) {
            const int slot = Slots::runwaySlot(row, field);
            if (const RunwayColumn* column = runwayColumn(field)) {
                rows.push_back(slotRow(slot, Name::Frame4, column->left, top, column->width, RunwayHeight));
            } else if (row >= RowsInFrame2) {
                // Frame4 is 5535 wide, so a box at 5640 + 960 k lies outside it. It is also
                // created invisible, so only its text is used.
                rows.push_back(slotRow(slot, Name::Frame4, 5640 + 960 * beyondEdge++, top, 855, RunwayHeight, false));
            }
        }
    }
}

// Labels on the heading background. Callers pass index -1 for the headings that belong to no label
// group.
ControlSpec heading(const char* name, int index, const char* container, int left, int top, int width, int height,
                    const char* caption, FontSpec font, Qt::Alignment alignment = Centred) {
    return {.name = name,
            .index = index,
            .kind = Kind::Label,
            .container = container,
            .left = left,
            .top = top,
            .width = width,
            .height = height,
            .caption = caption,
            .font = font,
            .back = HeadingBack,
            .alignment = alignment};
}

// Panels are given no container, so they sit directly in the client area with the system window
// background. Only Frame1 and Frame5 start visible; the rest wait for the panel layouts to show
// them.
ControlSpec frame(const char* name, int left, int top, int width, int height, const char* caption, FontSpec font,
                  int tabIndex, bool visible) {
    return {.name = name,
            .kind = Kind::Frame,
            .left = left,
            .top = top,
            .width = width,
            .height = height,
            .caption = caption,
            .font = font,
            .back = system(QPalette::Window),
            .tabIndex = tabIndex,
            .visible = visible};
}

// Buttons start enabled unless the caller passes false; cmdElabora and cmdLink are the two created
// disabled.
ControlSpec pictureButton(const char* name, const char* container, int left, int top, int width, int height,
                          const char* caption, int tabIndex, const char* toolTip, const char* picture,
                          bool enabled = true) {
    return {.name = name,
            .kind = Kind::PictureButton,
            .container = container,
            .left = left,
            .top = top,
            .width = width,
            .height = height,
            .caption = caption,
            .tabIndex = tabIndex,
            .toolTip = toolTip,
            .enabled = enabled,
            .picture = picture};
}

void addOptions(std::vector<ControlSpec>& rows) {
    struct Place {
        int left, top, width, tabIndex;
    };
    // One place per chart category, indexed like ChartCategories. The tab indices 164 to 170 do
    // not follow index order, so keyboard order differs from category order.
    constexpr Place places[] = {
        {240, 240, 2295, 167},  {2640, 240, 2295, 169}, {5040, 240, 2175, 168}, {240, 720, 2295, 166},
        {2640, 720, 2175, 165}, {5040, 720, 2175, 164}, {240, 1200, 2655, 170},
    };
    // Keeps the places table and ChartCategories the same length: adding a category fails to
    // compile until it has a place.
    static_assert(std::size(places) == ChartCategories.size());
    for (int i = 0; i < static_cast<int>(ChartCategories.size()); ++i) {
        // Option1: the toolkit's default name for an option button group, indexed like ChartCategory.
        rows.push_back({.name = "Option1",
                        .index = i,
                        .kind = Kind::Option,
                        .container = Name::Frame6,
                        .left = places[i].left,
                        .top = places[i].top,
                        .width = places[i].width,
                        .height = 240,
                        .caption = ChartCategories[i].caption,
                        .font = OptionFont,
                        .tabIndex = places[i].tabIndex});
    }
}

std::vector<ControlSpec> build() {
    std::vector<ControlSpec> rows;
    // Beneath every panel.
    // Image2: the toolkit's default name for a picture; the picture of the left column.
    rows.push_back({.name = Name::Image2,
                    .kind = Kind::Picture,
                    .left = 0,
                    .top = 2040,
                    .width = 5640,
                    .height = 9720,
                    .picture = ":/assets/Image2.gif",
                    .accessibleName = "Skyfolio picture"});

    // The panels from the bottom of the stack up: Frame1, Frame2, Frame3, Frame5, Frame4,
    // fraUscita, Frame6.
    // Frame1 to Frame6: the toolkit's default names for frames; Frame1 is the airport entry panel.
    rows.push_back(frame(Name::Frame1, 0, 0, 5415, 2055, "SELECT AIRPORT ", FrameCaption, 0, true));
    // Label1, Label2, Label5, Label7, Label8: the toolkit's default names for labels; these are headings.
    rows.push_back(heading("Label2", -1, Name::Frame1, 240, 240, 1695, 375, "ICAO CODE", Heading, Left));
    // maxLength 4 caps the airport code entry at four characters.
    rows.push_back({.name = "txtIcao",
                    .kind = Kind::TextBox,
                    .container = Name::Frame1,
                    .left = 240,
                    .top = 600,
                    .width = 1695,
                    .height = 465,
                    .font = LargeArial,
                    .fore = system(QPalette::WindowText),
                    .alignment = Qt::AlignCenter,
                    .tabIndex = 2,
                    .toolTip = "Icao Code Airport",
                    .maxLength = 4,
                    .accessibleName = "ICAO CODE"});
    // cmdElabora: Italian "elabora", process; the lookup command "&Elaborates".
    rows.push_back(pictureButton(Name::cmdElabora, Name::Frame1, 4320, 240, 975, 855, "&Elaborates", 1,
                                 "Elaborates the procedures", ":/assets/cmdElabora.ico", false));
    rows.push_back(heading("Label5", -1, Name::Frame1, 2280, 240, 1575, 375, "HEIGHT", Heading));
    // The height value sits directly under its HEIGHT heading, sharing its left edge and width.
    rows.push_back(slotRow(Slots::Height, Name::Frame1, 2280, 600, 1575, 495));
    rows.push_back(heading("Label1", -1, Name::Frame1, 240, 1200, 5055, 375, "AIRPORT NAME", NameHeading));
    // The airport name slot spans the full width of the AIRPORT NAME heading above it.
    rows.push_back(slotRow(Slots::Name, Name::Frame1, 240, 1560, 5055, 375));

    // Frame2: the panel of the data slots that are never shown.
    rows.push_back(frame("Frame2", 5400, 720, 5775, 9615, "INVISIBLE", FrameCaption, 22, false));
    // The hidden slots are pushed right after Frame2, so their container is created before them,
    // as creation order requires.
    addFrame2Slots(rows);

    // Frame3: the MANAGEMENT panel of the five commands.
    rows.push_back(frame(Name::Frame3, 0, 8640, 5415, 1215, "MANAGEMENT", SmallFrameCaption, 157, false));
    // cmdStampa: Italian "stampa", print; the "&Print" command.
    rows.push_back(pictureButton(Name::cmdStampa, Name::Frame3, 240, 240, 975, 855, "&Print", 160, "Print the form",
                                 ":/assets/cmdStampa.ico"));
    rows.push_back(pictureButton(Name::cmdClean, Name::Frame3, 1320, 240, 855, 855, "&Clean", 161, "Reset all fields",
                                 ":/assets/cmdClean.ico"));
    // Link to FS starts disabled, like cmdElabora.
    rows.push_back(pictureButton(Name::cmdLink, Name::Frame3, 2280, 240, 855, 855, "&Link to FS", 173, "Link to FS9",
                                 ":/assets/cmdLink.ico", false));
    rows.push_back(pictureButton(Name::cmdExit, Name::Frame3, 3240, 240, 975, 855, "&Exit", 159, "Exit application",
                                 ":/assets/cmdExit.bmp"));
    rows.push_back(pictureButton(Name::cmdInfo, Name::Frame3, 4320, 240, 855, 855, "&Info", 158, "Info on the author",
                                 ":/assets/cmdInfo.ico"));

    // Frame5: the chart panel.
    rows.push_back(frame(Name::Frame5, 5400, 0, 7695, 10575, "", {}, 162, true));
    // rows.back() edits the row just pushed, so this line must stay directly after the push.
    // Frame5 has an empty caption and no font of its own.
    rows.back().accessibleName = "Chart panel";
    // Image3: the toolkit's default name for a picture; the banner above the chart.
    rows.push_back({.name = "Image3",
                    .kind = Kind::Picture,
                    .container = Name::Frame5,
                    .left = 0,
                    .top = 120,
                    .width = 7680,
                    .height = 1965,
                    .picture = ":/assets/Image3.jpg",
                    .stretch = true,
                    .accessibleName = "Sky picture"});
    // Image1: the toolkit's default name for a picture group; element 2 stands where the chart goes.
    rows.push_back({.name = "Image1",
                    .index = 2,
                    .kind = Kind::Picture,
                    .container = Name::Frame5,
                    .left = 0,
                    .top = 2040,
                    .width = 7650,
                    .height = 8175,
                    .picture = ":/assets/Image1_2.jpg",
                    .stretch = true,
                    .accessibleName = "Chart picture"});
    // Picture1: the toolkit's default name for a picture box; the container of the viewer.
    rows.push_back({.name = Name::Picture1,
                    .kind = Kind::PictureBox,
                    .container = Name::Frame5,
                    .left = 0,
                    .top = 2040,
                    .width = 7695,
                    .height = 8295,
                    .back = rgb(0, 0, 255),
                    .tabIndex = 171,
                    .accessibleName = "Chart area"});
    // The viewer is 12015 twips tall, much taller than Picture1 (8295) and the client area. The
    // overflow is clipped, and clippedViewerHeight measures it.
    rows.push_back({.name = "openPDF",
                    .kind = Kind::Viewer,
                    .container = Name::Picture1,
                    .left = 0,
                    .top = 0,
                    .width = 7575,
                    .height = 12015,
                    .tabIndex = 172,
                    .accessibleName = "Chart"});

    // Frame4: the DATA AIRPORT panel of the position and runway slots.
    rows.push_back(frame(Name::Frame4, -120, 2040, 5535, 6615, "DATA AIRPORT", FrameCaption, 5, false));
    // Label3, Label4, Label6: the toolkit's default names for label groups, told apart by index.
    rows.push_back(heading("Label3", 0, Name::Frame4, 480, 240, 1935, 255, "LONG", ColumnHeading));
    // Label4(0) shares its group with Label4(1), the mail link inside fraUscita, so the two are
    // told apart only by index.
    rows.push_back(heading(Name::Label4, 0, Name::Frame4, 3120, 240, 1935, 255, "LAT", ColumnHeading));
    rows.push_back(slotRow(Slots::Longitude, Name::Frame4, 480, 480, 1935, 375));
    rows.push_back(slotRow(Slots::Latitude, Name::Frame4, 3120, 480, 1935, 375));
    rows.push_back(heading("Label8", -1, Name::Frame4, 240, 840, 855, 495, "RWY  N.", ColumnHeading));
    rows.push_back(heading("Label7", -1, Name::Frame4, 1320, 840, 1095, 495, "LENGHT RWY", ColumnHeading));
    rows.push_back(heading("Label6", 1, Name::Frame4, 2640, 840, 1335, 495, "     ILS      FREQ", ColumnHeading));
    rows.push_back(heading("Label6", 2, Name::Frame4, 4080, 840, 1215, 495, "ILS COURSE", ColumnHeading));
    // Pushed after the column headings, so the runway boxes are drawn above anything they overlap
    // in Frame4.
    addRunwaySlots(rows);

    // fraUscita: Italian "uscita", exit; the information panel, which Command2 closes.
    rows.push_back(frame(Name::fraUscita, 3240, 2400, 6255, 5535, "", {}, 174, false));
    // Replaces the system Window background that frame() set with the WindowText colour.
    rows.back().back = system(QPalette::WindowText);
    rows.back().accessibleName = "Information";
    rows.push_back({.name = "Label3",
                    .index = 1,
                    .container = Name::fraUscita,
                    .left = 120,
                    .top = 240,
                    .width = 6075,
                    .height = 720,
                    .caption = Title,
                    .font = PanelFont,
                    .back = system(QPalette::Button),
                    .fore = DarkBlue,
                    .alignment = Centred,
                    .tabIndex = 177});
    // Label6(0) fills 1080 to 5400 down the panel. Label4(1), pushed after it, is drawn above it
    // at top 2880, where the run of blanks in AboutText leaves room.
    rows.push_back({.name = "Label6",
                    .index = 0,
                    .container = Name::fraUscita,
                    .left = 120,
                    .top = 1080,
                    .width = 6015,
                    .height = 4320,
                    .caption = AboutText,
                    .font = PanelFont,
                    .back = Yellow,
                    .fore = rgb(0, 0, 0),
                    .tabIndex = 176});
    // This caption is what the panel shows. The header's MailLinkAddress, which the mail link
    // writes to, is a separate value. The cursor has its hot spot at (12, 1).
    rows.push_back({.name = Name::Label4,
                    .index = 1,
                    .container = Name::fraUscita,
                    .left = 2280,
                    .top = 2880,
                    .width = 3615,
                    .height = 375,
                    .caption = "charts@skyfolio.example",
                    .font = MailFont,
                    .back = Yellow,
                    .fore = DarkBlue,
                    .alignment = Centred,
                    .tabIndex = 179,
                    .cursor = ":/assets/Label4.cur",
                    .hotX = 12,
                    .hotY = 1});
    // Command2: the toolkit's default name for a button; the information panel's "&Exit".
    rows.push_back(pictureButton(Name::Command2, Name::fraUscita, 5040, 4440, 975, 855, "&Exit", 178,
                                 "Exit application", ":/assets/cmdExit.bmp"));

    // Frame6: the SELECT PROCEDURES panel of the chart options.
    rows.push_back(frame(Name::Frame6, 5400, 0, 7695, 2055, "SELECT PROCEDURES", FrameCaption, 163, false));
    // The seven options take the top of Frame6 down to 1440 (top 1200 plus 240), and the message
    // slot starts just below them at 1440.
    addOptions(rows);
    rows.push_back(slotRow(Slots::Message, Name::Frame6, 240, 1440, 7095, 495, false));
    // Replaces slotRow's SlotFont and takes tab index 212; the slot starts hidden.
    rows.back().font = LargeArial;
    rows.back().tabIndex = 212;
    return rows;
}

} // namespace

// The function-local static is built on the first call, once, with the thread-safe initialisation
// the language guarantees. Later calls return the same vector.
const std::vector<ControlSpec>& controls() {
    static const std::vector<ControlSpec> rows = build();
    return rows;
}

const ControlSpec* find(const QString& objectName) {
    // The hash is filled from controls() on the first call. insert replaces an existing key, so if
    // two rows share an objectName the later row wins.
    static const QHash<QString, const ControlSpec*> byName = [] {
        QHash<QString, const ControlSpec*> map;
        for (const ControlSpec& row : controls()) {
            map.insert(row.objectName(), &row);
        }
        return map;
    }();
    // value() returns nullptr for a name with no row.
    return byName.value(objectName, nullptr);
}

// Five named slots have fixed texts. Any slot below FirstRunway gets a 1-based "Airport field"
// number. All other slots are decoded as a runway row and field.
QString slotDescription(int slot) {
    switch (slot) {
    case Slots::Name:
        return QStringLiteral("Airport name");
    case Slots::Longitude:
        return QStringLiteral("Longitude");
    case Slots::Latitude:
        return QStringLiteral("Latitude");
    case Slots::Height:
        return QStringLiteral("Height");
    case Slots::Message:
        return QStringLiteral("Chart message");
    default:
        break;
    }
    if (slot < Slots::FirstRunway) {
        return QStringLiteral("Airport field %1, not shown").arg(slot + 1);
    }
    // For example, slot FirstRunway + 2 * RunwayFields + 5 gives row 2 and field 5, which reads
    // "Runway 3 ILS course". In the "not shown" text the row is printed 1-based but the field
    // 0-based.
    const int row = (slot - Slots::FirstRunway) / Slots::RunwayFields;
    const int field = (slot - Slots::FirstRunway) % Slots::RunwayFields;
    if (const RunwayColumn* column = runwayColumn(field)) {
        return QStringLiteral("Runway %1 %2").arg(row + 1).arg(QLatin1String(column->shows));
    }
    return QStringLiteral("Runway %1 field %2, not shown").arg(row + 1).arg(field);
}

// Relies on Frame5, Picture1 and openPDF all being rows of the table, since the three results are
// dereferenced without a check.
int clippedViewerHeight() {
    const ControlSpec* panel = find(QString::fromLatin1(Name::Frame5));
    const ControlSpec* box = find(QString::fromLatin1(Name::Picture1));
    const ControlSpec* viewer = find(QStringLiteral("openPDF"));
    // Each container clips at its own bottom edge; the lowest edge still inside all of them wins.
    const int shownBottom = std::min({ClientHeight, panel->top + panel->height, panel->top + box->top + box->height});
    // The viewer bottom is 0 + 2040 + 0 + 12015 = 14055, so the function returns 14055 - 9795 =
    // 4260. A viewer that fits gives 0 rather than a negative number.
    const int viewerBottom = panel->top + box->top + viewer->top + viewer->height;
    return std::max(0, viewerBottom - shownBottom);
}

namespace {

struct Substitute {
    const char* face;
    const char* substitute;
};

// Each face the layout names, paired with the Liberation family used in its place.
constexpr Substitute Substitutes[] = {
    {"MS Sans Serif", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
};

} // namespace

// Registers each pair in QFont's process-wide substitution table, so a font asking for the
// layout's face can fall back to its Liberation substitute.
void installFontSubstitutions() {
    for (const Substitute& entry : Substitutes) {
        QFont::insertSubstitution(QString::fromLatin1(entry.face), QString::fromLatin1(entry.substitute));
    }
}

QString drawnFace(const char* face) {
    // The faces with a substitute that the desktop lacks, by case-folded name, looked up once: the
    // layout asks for every control's face.
    static const QHash<QString, QString> missing = [] {
        // The installed families are read once, when the static is first built. Fonts installed
        // later in the run are not seen.
        const QStringList installed = QFontDatabase::families();
        QHash<QString, QString> faces;
        for (const Substitute& entry : Substitutes) {
            const QString substitute = QString::fromLatin1(entry.substitute);
            // A face is recorded only when it is missing and its substitute is present. If both
            // are missing, the face stays absent from the hash and is returned unchanged below.
            if (!installed.contains(QLatin1String(entry.face), Qt::CaseInsensitive) &&
                installed.contains(substitute, Qt::CaseInsensitive)) {
                faces.insert(QString::fromLatin1(entry.face).toCaseFolded(), substitute);
            }
        }
        return faces;
    }();
    const QString named = QString::fromLatin1(face);
    // The key is case-folded, so "arial" and "Arial" match the same entry. For example, with Arial
    // missing and Liberation Sans installed, "Arial" yields "Liberation Sans"; otherwise the named
    // face comes back as given.
    return missing.value(named.toCaseFolded(), named);
}

} // namespace FrmMainLayout
