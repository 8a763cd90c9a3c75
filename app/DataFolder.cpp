/*
 * Decides which folder holds the program's data. choose applies the order of rules to a set of
 * candidate places, places builds that set from the environment, and inUse joins the two with a
 * real file test. reason then words the rule that won.
 */
#include "app/DataFolder.h"

#include "charts/DataFolderNames.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The test uses isFile, so only a file counts as holding airports: a folder named like the
// airports file does not.
bool holdsAirports(const QString& folder) {
    return QFileInfo(DataFolderNames::airportsFileIn(folder)).isFile();
}

} // namespace

// A set variable wins even when its folder holds no airports file. Every result carries the user
// folder so that writeFolder has it.
DataFolder DataFolder::choose(const Places& places, const std::function<bool(const QString& folder)>& hasAirports) {
    if (!places.variable.isEmpty()) {
        return {places.variable, Rule::Variable, places.userFolder};
    }
    if (hasAirports(places.userFolder)) {
        return {places.userFolder, Rule::UserFolder, places.userFolder};
    }
    return {places.programFolder, Rule::ProgramFolder, places.userFolder};
}

DataFolder::Places DataFolder::places(const QString& programFolder) {
    const QString variable = qEnvironmentVariable("SKYFOLIO_DATA");
    // The variable's value is made absolute against the current directory and cleaned, so
    // "data/../x" becomes "<current>/x". An empty value stays empty, which lets choose fall
    // through to the next rule.
    return {variable.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(variable).absoluteFilePath()),
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/skyfolio"),
            programFolder};
}

DataFolder DataFolder::inUse(const QString& programFolder) {
    return choose(places(programFolder), holdsAirports);
}

QString DataFolder::reason() const {
    switch (rule) {
    case Rule::Variable:
        return QStringLiteral("named by SKYFOLIO_DATA");
    case Rule::UserFolder:
        return QStringLiteral("the user's data folder, which holds airports.txt");
    case Rule::ProgramFolder:
        break;
    }
    // ProgramFolder leaves the switch to reach this line, which names the user folder that was
    // tested.
    return QStringLiteral("the program folder: SKYFOLIO_DATA is not set and %1 holds no airports.txt").arg(userFolder);
}
