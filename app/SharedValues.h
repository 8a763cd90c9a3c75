#pragma once

#include <QString>
#include <QtGlobal>

// The values both windows share, and the rules by which they change; they live outside the windows
// and survive their unloading. The window-lifecycle controller owns them: the windows read them and
// change them only through its intent methods (WindowCommands).
struct SharedValues {
    // The two panel layouts a load of the main window starts with.
    enum class MainLayout { Start, Return };

    // Code of the last lookup: the entry box text without leading and trailing blanks.
    QString CurrentIcao;
    // Full path of the chart last shown in the main window; written only when a chart is present.
    QString CurrentChartPath;
    // 0 at start; each load of the main window reads it and flips it (0 -> 1, else -> 0), and the
    // in-flight window's returns set it to 1.
    qint16 ReturnFlag = 0;

    // A lookup of code began, found or not.
    void codeLookedUp(const QString& code) { CurrentIcao = code; }
    // The main window shows the chart at path, which is present.
    void chartShown(const QString& path) { CurrentChartPath = path; }
    // The main window's load: Start when ReturnFlag is 0, which becomes 1; otherwise Return, and
    // ReturnFlag becomes 0.
    MainLayout mainWindowLoaded();
    // "&New Airport" or "&Another Procedure", before the main window is shown again.
    void returnedForMainWindow() { ReturnFlag = 1; }
};
