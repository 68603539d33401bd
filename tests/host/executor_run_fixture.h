#pragma once

#include <gtest/gtest.h>

#include "executor/executor.h"
#include "runtime/heap.h"
#include "runtime/runtime.h"
#include "tests/host/host_machine.h"
#include "tests/host/host_swap_services.h"

// A run of RunWithSwap on the host: a fresh stand-in machine with a fixed disk C:
// of ample room, a data segment of its own whose heap spans
// [HeapOrigin, HeapOrigin + HeapBytes), no store held and an empty exit chain,
// before each test and after it.
// The results a run's tests expect, and how a failed expectation shows one.
constexpr RunResult Ran{};
constexpr RunResult LoadRefused(Dos::Error error) { return RunResult{RunOutcome::LoadRefused, error}; }
constexpr RunResult NotRun(RunOutcome outcome) { return RunResult{outcome, Dos::NoError}; }
inline void PrintTo(const RunResult& result, std::ostream* out) {
    *out << "outcome " << int(result.Outcome) << ", DOS error " << u16(result.Error) << ", exit code " << int(result.ExitCode)
         << ", termination " << int(result.How);
}

class ExecutorRunFixture : public ::testing::Test {
protected:
    static constexpr u16 HeapOrigin = 0x2000;
    static constexpr u16 HeapBytes = 0x4000;
    static constexpr i32 AmpleFreeSpace = 10'000'000;

    void SetUp() override {
        HostSwap::Reset();
        SwapState = ExecutorState{};
        Runtime::ExitProc = nullptr;
        HostSwap::Machine& m = HostSwap::Get();
        m.DataBase = data_;
        m.Drives['C'] = {HostSwap::FixedDisk('C'), AmpleFreeSpace};
        Runtime::ProgramHeap.Init(data_ + HeapOrigin, data_ + HeapOrigin + HeapBytes);
    }
    void TearDown() override {
        SwapState = ExecutorState{};
        Runtime::ExitProc = nullptr;
        HostMachine::Reset();
    }

    alignas(16) u8 data_[0x8000] = {};
};
