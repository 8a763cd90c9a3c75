#pragma once

#include "ui/ControlSpec.h"

#include <QString>

#include <vector>

// The main window as it is created: one row per control, in twips relative to its container.
// Rows are in creation order: a container comes before what it holds, and among controls of
// one container a later row is drawn above an earlier one.
namespace FrmMainLayout {

using WindowLayout::Colour;
using WindowLayout::ControlSpec;
using WindowLayout::FontSpec;
using WindowLayout::Kind;
using WindowLayout::rgb;
using WindowLayout::system;

// The names of the controls that the window's handlers use, as the table gives them: a name the
// table and the window spell differently does not compile.
namespace Name {
inline constexpr char Frame1[] = "Frame1";
inline constexpr char Frame3[] = "Frame3";
inline constexpr char Frame4[] = "Frame4";
inline constexpr char Frame5[] = "Frame5";
inline constexpr char Frame6[] = "Frame6";
inline constexpr char fraUscita[] = "fraUscita";
inline constexpr char Image2[] = "Image2";
inline constexpr char Picture1[] = "Picture1";
inline constexpr char cmdElabora[] = "cmdElabora";
inline constexpr char cmdClean[] = "cmdClean";
inline constexpr char cmdStampa[] = "cmdStampa";
inline constexpr char cmdExit[] = "cmdExit";
inline constexpr char cmdInfo[] = "cmdInfo";
inline constexpr char cmdLink[] = "cmdLink";
inline constexpr char Command2[] = "Command2";
inline constexpr char Label4[] = "Label4";
} // namespace Name

// Every control of the window, in creation order; built once.
const std::vector<ControlSpec>& controls();
// The row of a control by objectName; null when there is none.
const ControlSpec* find(const QString& objectName);

// What a data slot shows, for screen readers ("Airport name", "Runway 3 ILS course", ...).
QString slotDescription(int slot);

inline constexpr const char* Title = "SKYFOLIO VERS. 5.0 - THE AERONAUTICAL CHARTS ALWAYS WITH YOU";
inline constexpr const char* Icon = ":/assets/frmMain.ico";
// twips
inline constexpr int ClientWidth = 13020;
inline constexpr int ClientHeight = 9795;
inline constexpr Colour Background = rgb(128, 128, 255);
// The toolkit's default font, for controls whose row names none (buttons among them).
inline constexpr FontSpec DefaultFont = {"MS Sans Serif", 8.25, false, false};

// The address the mail link writes to; the panel shows its own (the caption of Label4(1)).
inline constexpr const char* MailLinkAddress = "support@skyfolio.example";
inline constexpr const char* MailSubject = "PUT HERE YOUR QUESTION";
inline constexpr const char* MailBody = "PUT HERE YOUR MESSAGE";

// The part of openPDF below the bottom of the client area, which the window clips (twips).
int clippedViewerHeight();

// Maps the faces the layout names to fonts found on Linux desktops ("MS Sans Serif" would fall
// back to a wider face and overflow its boxes). Safe to call more than once (ProgramLook::install).
void installFontSubstitutions();

// The face a font of the layout is drawn with: the one it names when the desktop has it, else its
// substitute when that is installed. Naming the substitute at once spares Qt a search through every
// installed font for the face that is missing, once for each weight and slant the layout uses
// (about 2 ms at start-up). For the UI thread.
QString drawnFace(const char* face);

} // namespace FrmMainLayout
