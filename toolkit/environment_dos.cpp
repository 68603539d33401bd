/*
 * Finds the program's own DOS environment block and reads or changes a variable in it. Lookup and
 * assignment each copy the whole block into heap memory and run the near-memory overload on that
 * copy. Only a successful assignment copies it back. The copy lives for one call, so nothing is
 * cached between calls.
 */
#include "runtime/far_memory.h"
#include "runtime/heap.h"
#include "runtime/runtime.h"
#include "toolkit/environment.h"

namespace {

constexpr u16 McbBelow = 1;  // paragraphs between a memory control block and its block

// The block is edited in a near copy: the string and block rules work on
// near memory only.
class NearCopy {
public:
    explicit NearCopy(const ShellEnv& env) : env_(env) {
        // For an empty block data_ stays null, which callers treat like a failed allocation.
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

}  // namespace

ShellEnv DescribeOwnEnv() {
    u16 psp = Runtime::PspSegment;
    u16 segment = FarPeekWord(psp, Dos::PspEnvironmentOffset);
    if (segment == 0) return ShellEnv{};
    Dos::MemoryControlBlock mcb;
    // The control block lies one paragraph lower: for an environment at segment 0x1234 it is read
    // from 0x1233:0.
    FarRead(&mcb, u16(segment - McbBelow), 0, sizeof mcb);
    return DescribeEnvBlock(psp, segment, mcb);
}

String255 EnvLookup(const ShellEnv& env, StringRef name) {
    NearCopy copy(env);
    if (copy.Data() == nullptr) return String255{};
    return EnvLookup(copy.Data(), env.Size, name);
}

bool EnvAssign(const ShellEnv& env, StringRef name, StringRef value) {
    NearCopy copy(env);
    if (copy.Data() == nullptr) return false;
    // On failure the real block keeps its old contents.
    if (!EnvAssign(copy.Data(), env.Size, name, value)) return false;
    copy.WriteBack();
    return true;
}
