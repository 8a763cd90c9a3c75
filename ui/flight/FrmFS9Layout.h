#pragma once

#include <array>

// The fixed layout of the in-flight chart window frmFS9. Positions and sizes in twips, relative to
// the container's top-left corner.
namespace FrmFS9Layout {

inline constexpr const char* kCaption = "SKYFOLIO VERS. 5.0 - THE AERONAUTICAL CHARTS ALWAYS WITH YOU ";
inline constexpr const char* kIcon = ":/assets/frmFS9.ico";
// Client area below the menu bar, in twips.
inline constexpr int kClientWidth = 7590;
inline constexpr int kClientHeight = 9390;

struct ControlSpec {
    const char* name;
    // "frmFS9" for the window's client area below the menu bar, else a control above in this table.
    const char* container;
    int left, top, width, height;
    int tabIndex;
};

// Picture1 reaches over the client area's top-left edge by the offset that openPDF2 takes back,
// so the viewer starts at the client area's corner; Picture1 clips what lies beyond it.
inline constexpr std::array<ControlSpec, 2> kControls{{
    // Picture1: the toolkit's default name for a picture box; the container of the viewer.
    {"Picture1", "frmFS9", -120, -120, 7695, 9495, 0},
    {"openPDF2", "Picture1", 120, 120, 7575, 9855, 1},
}};

// Twips of openPDF2 below the bottom edge of Picture1, which clips them.
inline constexpr int clippedViewerHeight() {
    const ControlSpec& picture = kControls[0];
    const ControlSpec& viewer = kControls[1];
    return viewer.top + viewer.height - picture.height;
}

struct MenuItemSpec {
    const char* name;
    // "-" makes a separator line.
    const char* caption;
};

inline constexpr const char* kMenuName = "mApps";
inline constexpr const char* kMenuCaption = "&Change or Exit";
inline constexpr std::array<MenuItemSpec, 5> kMenuItems{{
    // mnuAeroporto: Italian "aeroporto", airport.
    {"mnuAeroporto", "&New Airport"},
    // mnuNuovaProc: Italian "nuova procedura", new procedure.
    {"mnuNuovaProc", "&Another Procedure"},
    // mnuProcScelta: Italian "procedura scelta", chosen procedure.
    {"mnuProcScelta", "&Restore"},
    // mSpazio: Italian "spazio", space; the separator line.
    {"mSpazio", "-"},
    {"mPopExit", "&Exit"},
}};

inline constexpr const char* kTrayTip = "Key right for menu";
inline constexpr const char* kExitTitle = "EXIT";
inline constexpr const char* kExitQuestion = "ARE YOU SURE ?";

} // namespace FrmFS9Layout
