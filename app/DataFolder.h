#pragma once

#include <QString>

#include <functional>

// The folder that holds airports.txt and the chart library Airports, chosen once at start: the
// first of the folder named by SKYFOLIO_DATA, the user's data folder ($XDG_DATA_HOME/skyfolio)
// when it holds an airports.txt, and the program folder. The start-up sounds stay with the program.
struct DataFolder {
    enum class Rule { Variable, UserFolder, ProgramFolder };

    // What the choice is made from.
    struct Places {
        // The value of SKYFOLIO_DATA; empty when the variable is unset or empty.
        QString variable;
        // The user's data folder, $XDG_DATA_HOME/skyfolio.
        QString userFolder;
        QString programFolder;
    };

    // The folder in use.
    QString path;
    Rule rule = Rule::ProgramFolder;
    // Where the data tool writes when the folder in use is the program folder.
    QString userFolder;

    // The rule itself; hasAirports tells whether a folder holds an airports.txt.
    static DataFolder choose(const Places& places, const std::function<bool(const QString& folder)>& hasAirports);
    // The places as this process's environment gives them.
    static Places places(const QString& programFolder);
    // The folder in use for a program in programFolder: a few environment reads and one file test.
    static DataFolder inUse(const QString& programFolder);

    // Why this folder was chosen, one line of text, e.g. "named by SKYFOLIO_DATA".
    QString reason() const;
    // The folder that import and add write into: the folder in use, or the user's data folder
    // when the folder in use is the program folder (whose files belong to the installation).
    QString writeFolder() const { return rule == Rule::ProgramFolder ? userFolder : path; }
};
