#include "app/WindowLifecycle.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

enum class Kind { Main, Flight };

// What the test sees of one window instance; outlives the window itself.
struct WindowRecord {
    Kind kind;
    qint16 returnFlagAtLoad = 0;
    qint16 returnFlagAtShow = -1;
    bool shown = false;
    bool unloaded = false;
    int showCount = 0;
};

class FakeWindow : public ManagedWindow {
public:
    FakeWindow(std::shared_ptr<WindowRecord> record, const SharedValues& shared,
               std::vector<std::unique_ptr<ManagedWindow>>& deferredDeletes)
        : m_record(std::move(record)), m_shared(shared), m_deferredDeletes(deferredDeletes) {}

    void showAndActivate() override {
        m_record->shown = true;
        ++m_record->showCount;
        m_record->returnFlagAtShow = m_shared.ReturnFlag;
    }
    void hideWindow() override { m_record->shown = false; }
    // The real windows defer their deletion to the event loop; here the factory deletes them last.
    void unloadWindow() override {
        m_record->shown = false;
        m_record->unloaded = true;
        m_deferredDeletes.emplace_back(this);
    }

private:
    std::shared_ptr<WindowRecord> m_record;
    const SharedValues& m_shared;
    std::vector<std::unique_ptr<ManagedWindow>>& m_deferredDeletes;
};

class FakeFactory : public WindowFactory {
public:
    // The fake windows record ReturnFlag and never write it: every value the tests see was written
    // by the controller (the real main window's own flip is tested with the real window).
    ManagedWindow* loadMain(WindowCommands& commands) override { return make(Kind::Main, commands); }
    ManagedWindow* loadFlight(WindowCommands& commands) override { return make(Kind::Flight, commands); }

    int loads(Kind kind) const {
        int count = 0;
        for (const auto& record : records)
            count += record->kind == kind ? 1 : 0;
        return count;
    }
    // The latest instance of a kind.
    const WindowRecord& latest(Kind kind) const {
        for (auto it = records.rbegin(); it != records.rend(); ++it)
            if ((*it)->kind == kind)
                return **it;
        throw std::logic_error("never loaded");
    }

    std::vector<std::shared_ptr<WindowRecord>> records;

private:
    ManagedWindow* make(Kind kind, WindowCommands& commands) {
        records.push_back(std::make_shared<WindowRecord>(WindowRecord{kind, commands.shared().ReturnFlag}));
        return new FakeWindow(records.back(), commands.shared(), m_deferredDeletes);
    }
    std::vector<std::unique_ptr<ManagedWindow>> m_deferredDeletes;
};

class WindowLifecycleTest : public ::testing::Test {
protected:
    FakeFactory factory;
    int programEnds = 0;
    WindowLifecycle lifecycle{factory, [this] { ++programEnds; }};

    // Start, look up an airport and show a chart, then link to the in-flight window.
    void startAndLink() {
        lifecycle.start();
        lifecycle.codeLookedUp("LIRF");
        lifecycle.chartShown("/charts/LIRF/ADPRF1-1.PDF");
        lifecycle.linkToFs();
    }
};

TEST_F(WindowLifecycleTest, StartLoadsAndShowsTheMainWindowOnce) {
    lifecycle.start();
    ASSERT_EQ(factory.loads(Kind::Main), 1);
    EXPECT_EQ(factory.loads(Kind::Flight), 0);
    EXPECT_EQ(factory.latest(Kind::Main).returnFlagAtLoad, 0);
    EXPECT_TRUE(factory.latest(Kind::Main).shown);
    EXPECT_EQ(lifecycle.shared().ReturnFlag, 0);
    EXPECT_EQ(lifecycle.flightWindow(), nullptr);
}

TEST_F(WindowLifecycleTest, LinkHidesTheMainWindowAndLoadsTheFlightWindow) {
    startAndLink();
    const WindowRecord& main = factory.latest(Kind::Main);
    EXPECT_FALSE(main.shown);
    EXPECT_FALSE(main.unloaded);
    EXPECT_TRUE(factory.latest(Kind::Flight).shown);
    EXPECT_NE(lifecycle.mainWindow(), nullptr);
    EXPECT_NE(lifecycle.flightWindow(), nullptr);

    // A second link while the in-flight window is loaded shows the same instance.
    lifecycle.linkToFs();
    EXPECT_EQ(factory.loads(Kind::Flight), 1);
    EXPECT_EQ(factory.latest(Kind::Flight).showCount, 2);
}

// Where each command of the in-flight window's menu leads, seen from the controller.
struct CommandCase {
    const char* name;
    void (WindowLifecycle::*command)();
    int mainLoads;
    bool mainShown;
    bool firstMainUnloaded;
    bool flightLoaded;
    // At the latest show of the latest main window.
    qint16 returnFlagAtMainShow;
    qint16 returnFlagAfter;
    int programEnds;
};

class WhereEachCommandLeads : public WindowLifecycleTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(WhereEachCommandLeads, WindowsLoadsAndReturnFlag) {
    const CommandCase& row = GetParam();
    startAndLink();
    (lifecycle.*row.command)();

    EXPECT_EQ(factory.loads(Kind::Main), row.mainLoads);
    EXPECT_EQ(factory.loads(Kind::Flight), 1);
    EXPECT_EQ(factory.records.front()->unloaded, row.firstMainUnloaded);
    const WindowRecord& main = factory.latest(Kind::Main);
    EXPECT_EQ(main.shown, row.mainShown);
    EXPECT_EQ(main.returnFlagAtShow, row.returnFlagAtMainShow);
    EXPECT_EQ(factory.latest(Kind::Flight).unloaded, !row.flightLoaded);
    EXPECT_EQ(lifecycle.flightWindow() != nullptr, row.flightLoaded);
    EXPECT_EQ(lifecycle.shared().ReturnFlag, row.returnFlagAfter);
    EXPECT_EQ(programEnds, row.programEnds);
    EXPECT_EQ(lifecycle.shared().CurrentIcao, "LIRF");
    EXPECT_EQ(lifecycle.shared().CurrentChartPath, "/charts/LIRF/ADPRF1-1.PDF");
}

// ReturnFlag is 0 after start (the fake main window does not flip it). New Airport and Another
// Procedure set it to 1 before the main window is loaded or shown again; Exit leaves it.
INSTANTIATE_TEST_SUITE_P(
    Commands, WhereEachCommandLeads,
    ::testing::Values(CommandCase{"NewAirport", &WindowLifecycle::newAirport, 2, true, true, false, 1, 1, 0},
                      CommandCase{"AnotherProcedure", &WindowLifecycle::anotherProcedure, 1, true, false, false, 1, 1,
                                  0},
                      CommandCase{"ExitAnsweredYes", &WindowLifecycle::endProgram, 1, false, false, true, 0, 0, 1}),
    [](const ::testing::TestParamInfo<CommandCase>& row) { return std::string(row.param.name); });

TEST_F(WindowLifecycleTest, NewAirportUnloadsTheLoadedFlightWindowAndTheMainWindowSeesReturnFlagOne) {
    startAndLink();
    lifecycle.newAirport();
    EXPECT_EQ(factory.latest(Kind::Main).returnFlagAtLoad, 1);
    EXPECT_EQ(factory.records.front()->unloaded, true);
}

TEST_F(WindowLifecycleTest, LinkAfterNewAirportLoadsAFreshFlightWindow) {
    startAndLink();
    lifecycle.newAirport();
    lifecycle.linkToFs();

    ASSERT_EQ(factory.loads(Kind::Flight), 2);
    EXPECT_TRUE(factory.records[1]->unloaded);
    EXPECT_TRUE(factory.latest(Kind::Flight).shown);
    EXPECT_FALSE(factory.latest(Kind::Flight).unloaded);
    EXPECT_FALSE(factory.latest(Kind::Main).shown);
    EXPECT_FALSE(factory.latest(Kind::Main).unloaded);
}

TEST_F(WindowLifecycleTest, EveryLinkAfterAnotherProcedureLoadsTheFlightWindowAgain) {
    startAndLink();
    for (int round = 2; round <= 3; ++round) {
        lifecycle.anotherProcedure();
        EXPECT_TRUE(factory.latest(Kind::Main).shown);
        lifecycle.linkToFs();
        EXPECT_EQ(factory.loads(Kind::Flight), round);
    }
    EXPECT_EQ(factory.loads(Kind::Main), 1);
    EXPECT_EQ(factory.latest(Kind::Main).showCount, 3);
}

} // namespace
