// One lookup as the main window's "&Elaborates" runs it, as a whole process to set against grep:
//   bench_lookup PROGRAM_DIR CODE
// reads PROGRAM_DIR/airports.txt and prints the found record's slots 0 and 1 (the code and the
// name), or the message of slot 1 when the code is not found.
#include "airport/AirportLookup.h"

#include <QString>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PROGRAM_DIR CODE\n", argv[0]);
        return 2;
    }
    const QString programDir = QString::fromLocal8Bit(argv[1]);
    SlotPanel panel;
    const AirportLookup lookup(programDir + QStringLiteral("/airports.txt"));
    const LookupOutcome outcome = lookup.run(AirportLookup::trimCode(QString::fromLocal8Bit(argv[2])), panel);
    std::printf("%s|%s\n", qPrintable(panel.text(0)), qPrintable(panel.text(Slots::Name)));
    return outcome == LookupOutcome::Found ? 0 : 1;
}
