#pragma once

#include <QString>
#include <QtGlobal>

// The values both windows share; they live outside the windows and survive their unloading.
struct SharedValues {
    // Code of the last lookup: the entry box text without leading and trailing blanks.
    QString CurrentIcao;
    // Full path of the chart last shown in the main window; written only when a chart is present.
    QString CurrentChartPath;
    // 0 at start; each load of the main window reads it and flips it (0 -> 1, else -> 0).
    qint16 ReturnFlag = 0;
    // The folder of airports.txt and the chart library, chosen once at start (DataFolder).
    QString dataFolder;
};
