// The engines that are initialised and terminated keep a real initialised state.

#include "engines/colmetrics/colmetrics_api.h"
#include "engines/grafprop/grafprop_api.h"
#include "engines/lifetime.h"
#include "engines/pagewin/pagewin_api.h"
#include "engines/sheetgrid/sheetgrid_api.h"
#include "platform/win/modules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using StartFn = BOOL(HINSTANCE);

// One engine under test: its start and stop entry points, and a function that reads its state.
// That state comes back by value, so it is a snapshot, and the tests call the function again after
// each step.
struct EngineLife {
    std::string name;
    StartFn* initialise;
    StartFn* terminate;
    engines::LifetimeState (*state)();
};

// The table that the fixture's tests loop over, so an engine added here goes through all of them.
std::vector<EngineLife> Engines() {
    return {
        {"sheetgrid", sheetgrid::Entry<sheetgrid::Ordinal::Initialise>(),
         sheetgrid::Entry<sheetgrid::Ordinal::Terminate>(), &sheetgrid::EngineState},
        {"colmetrics", colmetrics::Entry<colmetrics::Ordinal::Initialise>(),
         colmetrics::Entry<colmetrics::Ordinal::Terminate>(), &colmetrics::EngineState},
        {"pagewin", pagewin::Entry<pagewin::Ordinal::Initialise>(),
         pagewin::Entry<pagewin::Ordinal::Terminate>(), &pagewin::EngineState},
        {"grafprop", grafprop::Entry<grafprop::Ordinal::Initialise>(),
         grafprop::Entry<grafprop::Ordinal::Terminate>(), &grafprop::EngineState},
    };
}

class EngineLifetime : public ::testing::Test {
protected:
    void SetUp() override {
        engines_ = Engines();
        for (const EngineLife& engine : engines_) {
            ASSERT_NE(engine.initialise, nullptr) << engine.name;
            ASSERT_NE(engine.terminate, nullptr) << engine.name;
            // The counts expected below start from zero users; one left over from an earlier test
            // would shift them all.
            ASSERT_FALSE(engine.state().Running()) << engine.name;
        }
    }
    void TearDown() override {
        // An engine's state outlasts the fixture, so each test must pair its successful starts
        // with stops.
        for (const EngineLife& engine : engines_)
            EXPECT_FALSE(engine.state().Running()) << engine.name << " left running";
    }

    std::vector<EngineLife> engines_;
    HINSTANCE program_ = win::ProgramModule();
    // A second module with a handle of its own, so that a start can come from a client other than
    // the program.
    win::ModuleRegistration other_{{"LIFETIMECLIENT", "", {}}};
};

} // namespace

TEST_F(EngineLifetime, TerminateBeforeInitialiseChangesNothing) {
    for (const EngineLife& engine : engines_) {
        SCOPED_TRACE(engine.name);
        EXPECT_EQ(engine.terminate(program_), FALSE);
        EXPECT_EQ(engine.state().users, 0);
        EXPECT_EQ(engine.state().instance, nullptr);
        // ...and a later start is not disturbed by it.
        EXPECT_NE(engine.initialise(program_), FALSE);
        // One user shows that the refused stop took nothing off the count; had it gone to -1, this
        // start would give 0.
        EXPECT_EQ(engine.state().users, 1);
        EXPECT_NE(engine.terminate(program_), FALSE);
    }
}

TEST_F(EngineLifetime, InitialiseThenTerminate) {
    for (const EngineLife& engine : engines_) {
        SCOPED_TRACE(engine.name);
        EXPECT_NE(engine.initialise(program_), FALSE);
        EXPECT_TRUE(engine.state().Running());
        EXPECT_EQ(engine.state().instance, program_);
        EXPECT_NE(engine.terminate(program_), FALSE);
        EXPECT_FALSE(engine.state().Running());
        EXPECT_EQ(engine.state().instance, nullptr);
        // A stop beyond the last is refused and leaves the count at zero.
        EXPECT_EQ(engine.terminate(program_), FALSE);
        EXPECT_EQ(engine.state().users, 0);
    }
}

TEST_F(EngineLifetime, EachInitialisationNeedsItsTermination) {
    for (const EngineLife& engine : engines_) {
        SCOPED_TRACE(engine.name);
        EXPECT_NE(engine.initialise(program_), FALSE);
        EXPECT_NE(engine.initialise(other_.handle()), FALSE);
        EXPECT_EQ(engine.state().users, 2);
        // The count goes 1, 2, 1, 0. The second start adds a user but does not replace the
        // recorded instance, and the first stop leaves one user, so the engine keeps running until
        // the second.
        EXPECT_EQ(engine.state().instance, program_); // the one that started it
        EXPECT_NE(engine.terminate(other_.handle()), FALSE);
        EXPECT_TRUE(engine.state().Running());
        EXPECT_NE(engine.terminate(program_), FALSE);
        EXPECT_FALSE(engine.state().Running());
    }
}

TEST_F(EngineLifetime, NullInstanceIsRefused) {
    for (const EngineLife& engine : engines_) {
        SCOPED_TRACE(engine.name);
        EXPECT_EQ(engine.initialise(nullptr), FALSE);
        EXPECT_EQ(engine.state().users, 0);
        EXPECT_EQ(engine.terminate(nullptr), FALSE);
    }
}

// The counter by itself, without an engine. Only the steps from 0 to 1 and from 1 to 0 report
// Started and Stopped; those between report Counted.
TEST(EngineLifetimeSteps, CountsUsers) {
    engines::Lifetime lifetime;
    HINSTANCE program = win::ProgramModule();
    EXPECT_EQ(lifetime.Leave(), engines::LifetimeStep::Refused);
    EXPECT_EQ(lifetime.Enter(nullptr), engines::LifetimeStep::Refused);
    // Started, not Counted: the refused null handle before it added no user.
    EXPECT_EQ(lifetime.Enter(program), engines::LifetimeStep::Started);
    EXPECT_EQ(lifetime.Enter(program), engines::LifetimeStep::Counted);
    EXPECT_EQ(lifetime.Leave(), engines::LifetimeStep::Counted);
    EXPECT_EQ(lifetime.Leave(), engines::LifetimeStep::Stopped);
    EXPECT_EQ(lifetime.Leave(), engines::LifetimeStep::Refused);
    // After a full stop and one refused Leave the same object starts afresh. It is local, so the
    // user left here affects no other test.
    EXPECT_EQ(lifetime.Enter(program), engines::LifetimeStep::Started);
}
