/*
 * Formats one finding as a single line, leaving out a zero line and showing "-" for no code.
 */
#include "datatool/Finding.h"

QString Finding::toString() const {
    const QString place = line > 0 ? file + u':' + QString::number(line) : file;
    return place + QStringLiteral(": ") + (code.isEmpty() ? QStringLiteral("-") : code) + QStringLiteral(": ") +
           message;
}
