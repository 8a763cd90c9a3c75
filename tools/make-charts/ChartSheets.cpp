/*
 * Maps a category's file digit to its sheet set: aerodrome sheets for '1', '2', '3' and '8',
 * procedure sheets for '4' to '6', and null for any other digit.
 */
#include "ChartSheets.h"

#include "AerodromeSheets.h"
#include "ProcedureSheets.h"

std::unique_ptr<ChartSheets> ChartSheets::forCategory(const AirportFacts& facts, char digit) {
    switch (digit) {
    case '1':
    case '2':
    case '3':
    case '8':
        return std::make_unique<AerodromeSheets>(facts, digit);
    case '4':
    case '5':
    case '6':
        return std::make_unique<ProcedureSheets>(facts, digit);
    default:
        return nullptr;
    }
}
