#include "runtime/environment.h"

#include "runtime/dos.h"
#include "runtime/env_block.h"
#include "runtime/far_memory.h"
#include "runtime/heap.h"
#include "runtime/runtime.h"

namespace {

constexpr u16 McbBelow = 1;  // paragraphs between a memory control block and its block

// The block is edited in a near copy: the string and block rules work on
// near memory only.
class NearCopy {
public:
    explicit NearCopy(const ShellEnv& env) : env_(env) {
        if (env.Size == 0) return;
        data_ = static_cast<char*>(Runtime::ProgramHeap.Allocate(env.Size));
        if (data_ != nullptr) FarRead(data_, env.Segment, 0, env.Size);
    }
    ~NearCopy() {
        if (data_ != nullptr) Runtime::ProgramHeap.Release(data_);
    }
    NearCopy(const NearCopy&) = delete;
    NearCopy& operator=(const NearCopy&) = delete;

    char* Data() const { return data_; }
    void WriteBack() const { FarWrite(env_.Segment, 0, data_, env_.Size); }

private:
    ShellEnv env_;
    char* data_ = nullptr;
};

ShellEnv movedEnv;

// The block in DOS memory, read in place.
struct FarBytes {
    u16 Segment;
    char operator[](u16 offset) const { return char(FarPeekByte(Segment, offset)); }
};

ShellEnv DescribeBlockAt(u16 psp, u16 segment) {
    if (segment == 0) return ShellEnv{};
    Dos::MemoryControlBlock mcb;
    FarRead(&mcb, u16(segment - McbBelow), 0, sizeof mcb);
    return DescribeEnvBlock(psp, segment, mcb);
}

// Copies the block into a new one with headroom at the top of memory and
// makes that the program's environment; keeps the old one when DOS has no
// room or the copy cannot be made.
ShellEnv MoveToLargerBlock(u16 psp, const ShellEnv& env, u16 used) {
    NearCopy copy(env);
    if (copy.Data() == nullptr) return env;
    u32 wanted = u32(used) + EnvHeadroom;
    if (wanted > EnvBlockMaxSize) return env;
    u16 paragraphs = u16((wanted + ParagraphBytes - 1) / ParagraphBytes);
    u16 strategy = Dos::GetAllocationStrategy();
    Dos::SetAllocationStrategy(Dos::Strategy::LastFit);
    u16 segment = 0;
    u16 largest = 0;
    Dos::Error error = Dos::AllocateBlock(paragraphs, segment, largest);
    Dos::SetAllocationStrategy(strategy);
    if (error != Dos::Ok) return env;
    FarFillWords(segment, 0, 0, u16(paragraphs * ParagraphBytes / 2));
    FarWrite(segment, 0, copy.Data(), used);
    FarPokeWord(psp, Dos::PspEnvironmentOffset, segment);
    Dos::Ignore(Dos::FreeBlock(env.Segment));
    // At the top of memory its control block may be the last one ('Z'); it
    // is ours all the same, and its size is known.
    movedEnv = ShellEnv{segment, u16(paragraphs * ParagraphBytes)};
    return movedEnv;
}

}  // namespace

ShellEnv FindOwnEnv() {
    u16 psp = Runtime::PspSegment;
    u16 segment = FarPeekWord(psp, Dos::PspEnvironmentOffset);
    if (movedEnv.Size != 0 && segment == movedEnv.Segment) return movedEnv;
    return DescribeBlockAt(psp, segment);
}

ShellEnv DescribeOwnEnv() {
    ShellEnv env = FindOwnEnv();
    if (env.Size == 0 || env.Segment == movedEnv.Segment) return env;
    EnvBlock::Layout layout = EnvBlock::Measure(FarBytes{env.Segment}, env.Size);
    u16 used = layout.Valid ? layout.End : env.Size;
    if (used < env.Size && env.Size - used >= EnvHeadroom) return env;
    return MoveToLargerBlock(Runtime::PspSegment, env, used);
}

String255 EnvLookup(const ShellEnv& env, StringRef name) {
    if (env.Size == 0) return String255{};
    return EnvBlock::Lookup(FarBytes{env.Segment}, env.Size, name);
}

String255 EnvProgramName(const ShellEnv& env) {
    if (env.Size == 0) return String255{};
    return EnvBlock::ProgramName(FarBytes{env.Segment}, env.Size);
}

bool EnvAssign(const ShellEnv& env, StringRef name, StringRef value) {
    NearCopy copy(env);
    if (copy.Data() == nullptr) return false;
    if (!EnvAssign(copy.Data(), env.Size, name, value)) return false;
    copy.WriteBack();
    return true;
}
