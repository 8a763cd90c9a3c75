#pragma once

#include "ui/ControlSpec.h"

// The fixed layout of the in-flight chart window frmFS9. Positions and sizes in twips, relative to
// the container's top-left corner.
namespace FrmFS9Layout {

inline constexpr const char* kCaption = "SKYFOLIO VERS. 5.0 - THE AERONAUTICAL CHARTS ALWAYS WITH YOU ";
inline constexpr const char* kIcon = ":/assets/frmFS9.ico";
// Client area below the menu bar, in twips.
inline constexpr int kClientWidth = 7590;
inline constexpr int kClientHeight = 9390;

using WindowLayout::ControlSpec;
using WindowLayout::Kind;

// Picture1 reaches over the client area's top-left edge by the offset that openPDF2 takes back,
// so the viewer starts at the client area's corner; Picture1 clips what lies beyond it. Both lie
// in the window's client area below the menu bar.
// Picture1: the toolkit's default name for a picture box; the container of the viewer.
inline constexpr ControlSpec kPicture1 = {.name = "Picture1",
                                          .kind = Kind::PictureBox,
                                          .left = -120,
                                          .top = -120,
                                          .width = 7695,
                                          .height = 9495,
                                          .tabIndex = 0};
inline constexpr ControlSpec kOpenPdf2 = {.name = "openPDF2",
                                          .kind = Kind::Viewer,
                                          .container = "Picture1",
                                          .left = 120,
                                          .top = 120,
                                          .width = 7575,
                                          .height = 9855,
                                          .tabIndex = 1};

// Twips of openPDF2 below the bottom edge of Picture1, which clips them.
inline constexpr int clippedViewerHeight() {
    return kOpenPdf2.top + kOpenPdf2.height - kPicture1.height;
}

struct MenuItemSpec {
    const char* name;
    const char* caption;
};

inline constexpr const char* kMenuName = "mApps";
inline constexpr const char* kMenuCaption = "&Change or Exit";
// The items of mApps, from the top.
// mnuAeroporto: Italian "aeroporto", airport.
inline constexpr MenuItemSpec kNewAirport = {"mnuAeroporto", "&New Airport"};
// mnuNuovaProc: Italian "nuova procedura", new procedure.
inline constexpr MenuItemSpec kAnotherProcedure = {"mnuNuovaProc", "&Another Procedure"};
// mnuProcScelta: Italian "procedura scelta", chosen procedure.
inline constexpr MenuItemSpec kRestore = {"mnuProcScelta", "&Restore"};
// mSpazio: Italian "spazio", space; the separator line between Restore and Exit.
inline constexpr const char* kSpaceName = "mSpazio";
inline constexpr MenuItemSpec kExit = {"mPopExit", "&Exit"};

inline constexpr const char* kTrayTip = "Key right for menu";
inline constexpr const char* kExitTitle = "EXIT";
inline constexpr const char* kExitQuestion = "ARE YOU SURE ?";

} // namespace FrmFS9Layout
