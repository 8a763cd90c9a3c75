#pragma once

#include "app/WindowCommands.h"

// Holds the shared values and counts what a window asked of the window-lifecycle controller.
class FakeWindowCommands : public WindowCommands {
public:
    SharedValues& shared() override { return values; }
    void linkToFs() override { ++linkToFsCalls; }
    void newAirport() override { ++newAirportCalls; }
    void anotherProcedure() override { ++anotherProcedureCalls; }
    void endProgram() override { ++endProgramCalls; }

    SharedValues values;
    int linkToFsCalls = 0;
    int newAirportCalls = 0;
    int anotherProcedureCalls = 0;
    int endProgramCalls = 0;
};
