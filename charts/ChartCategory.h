#pragma once

#include <array>

// The seven chart categories, indexed like the options Option1(0..6). No category uses digit 7.
struct ChartCategory {
    const char* caption;
    char digit;
    // Appended to "ADP" and characters 3-4 of the code; only the "-1" file is ever looked for.
    const char* suffix;
    const char* missingMessage;
};

inline constexpr std::array<ChartCategory, 7> ChartCategories = {{
    {"AERODROME  DATA", '1', "1-1.PDF", "NO AERODROME DATA AVAILABLE"},
    {"AERODROME CHART", '2', "2-1.PDF", "NO AERODROME CHART AVAILABLE"},
    {"OBSTACLE CHART", '3', "3-1.PDF", "NO OBSTACLE CHART AVAILABLE"},
    {"STAR PROCEDURES", '4', "4-1.PDF", "NO STAR PROCEDURES AVAILABLE"},
    {"VISUAL AND I.A.C.", '5', "5-1.PDF", "NO VISUAL AND I.A.C. AVAILABLE"},
    {"SID PROCEDURES", '6', "6-1.PDF", "NO SID PROCEDURES AVAILABLE"},
    {"LOCAL RESTRICTIONS", '8', "8-1.PDF", "NO LOCAL RESTRICTIONS  AVAILABLE"},
}};
