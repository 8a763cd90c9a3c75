#pragma once

#include "app/WindowCommands.h"

// Holds the shared values, changes them by their own rules, and counts what a window asked of the
// window-lifecycle controller.
class FakeWindowCommands : public WindowCommands {
public:
    const SharedValues& shared() const override { return values; }
    SharedValues::MainLayout mainWindowLoaded() override { return values.mainWindowLoaded(); }
    void codeLookedUp(const QString& code) override { values.codeLookedUp(code); }
    void chartShown(const QString& path) override { values.chartShown(path); }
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
