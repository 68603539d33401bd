/*
 * Checks that ending a program calls the procedures chained through Runtime::ExitProc, newest
 * first, and ends with the right code. Procedures are linked by saving the old head and then
 * setting ExitProc; when run, they log to the shared list and put the saved head back. On the host
 * the end of the program arrives as a thrown Halted, which HaltCode turns into a number to
 * compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/console.h"
#include "runtime/runtime.h"
#include "tests/host/host_machine.h"

namespace {

// Procedures that chain themselves as the programs' do: each keeps the head it
// displaced and puts it back when it runs.
std::vector<std::string> ran;
Runtime::ExitProcedure beforeFirst = nullptr;
Runtime::ExitProcedure beforeSecond = nullptr;

void First() {
    // The code is logged from inside the chain to show that ExitCode is already set when the
    // procedures run.
    ran.push_back("first " + std::to_string(Runtime::ExitCode));
    Runtime::ExitProc = beforeFirst;
}

void Second() {
    ran.push_back("second");
    Runtime::ExitProc = beforeSecond;
}

Runtime::ExitProcedure beforeHalting = nullptr;

// Ends the program again from inside the chain, as a failing clean-up would.
void HaltsAgain() {
    ran.push_back("halts again");
    // The head goes back before the second Halt, which never returns here. First, still waiting in
    // the chain, is reached through it.
    Runtime::ExitProc = beforeHalting;
    Runtime::Halt(9);
}

class ExitChainTest : public ::testing::Test {
protected:
    void SetUp() override {
        HostMachine::Reset();
        Console::Init();
        ran.clear();
        Runtime::ExitProc = nullptr;
    }
    void TearDown() override { Runtime::ExitProc = nullptr; }

    // Returning normally from end is itself a failure, reported before the -1 that no test
    // expects.
    static int HaltCode(void (*end)()) {
        try {
            end();
        } catch (const HostMachine::Halted& halted) {
            return halted.ExitCode;
        }
        ADD_FAILURE() << "the program did not end";
        return -1;
    }
};

TEST_F(ExitChainTest, RunsEveryProcedureOnceNewestFirstAndEndsWithTheCode) {
    beforeFirst = Runtime::ExitProc;
    Runtime::ExitProc = First;
    beforeSecond = Runtime::ExitProc;
    Runtime::ExitProc = Second;

    EXPECT_EQ(HaltCode([] { Runtime::Halt(3); }), 3);
    EXPECT_EQ(ran, (std::vector<std::string>{"second", "first 3"}));
    EXPECT_EQ(Runtime::ExitProc, nullptr);
    EXPECT_EQ(Runtime::ExitCode, 3);
}

// The chain is not started over: First runs once, and it already sees 9 instead of 1.
TEST_F(ExitChainTest, AHaltInsideTheChainRunsTheRestAndEndsWithTheLaterCode) {
    beforeFirst = Runtime::ExitProc;
    Runtime::ExitProc = First;
    beforeHalting = Runtime::ExitProc;
    Runtime::ExitProc = HaltsAgain;

    EXPECT_EQ(HaltCode([] { Runtime::Halt(1); }), 9);
    EXPECT_EQ(ran, (std::vector<std::string>{"halts again", "first 9"}));
}

TEST_F(ExitChainTest, RunErrorReportsTheCodeOnANewLineAndEndsThroughTheChain) {
    beforeFirst = Runtime::ExitProc;
    Runtime::ExitProc = First;
    // Leaves the cursor behind text on row 1, so the error message has to move to row 2 by itself.
    Console::Write(StringRef("text"));

    EXPECT_EQ(HaltCode([] { Runtime::RunError(Runtime::DivideErrorCode); }), 200);
    EXPECT_EQ(HostMachine::Text(1).substr(0, 4), "text");
    EXPECT_EQ(HostMachine::Text(2).substr(0, 17), "Runtime error 200");
    EXPECT_EQ(ran, (std::vector<std::string>{"first 200"}));
}

}  // namespace
