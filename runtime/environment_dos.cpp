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

constexpr u16 Paragraphs(u32 bytes) { return u16((bytes + ParagraphBytes - 1) / ParagraphBytes); }

// A block of paragraphs where it does not split the memory a child gets: in
// upper memory where DOS offers it, else in a free block below the program
// that holds it (where the program's first environment was), else at the
// top of memory; 0 when DOS has no room.
u16 AllocateOutOfTheWay(u16 psp, u16 paragraphs) {
    u16 segment = Dos::AllocateUpperBlock(paragraphs);
    if (segment != 0) return segment;
    segment = Dos::AllocateBelow(paragraphs, psp);
    if (segment != 0) return segment;
    return Dos::AllocateWith(Dos::AllocationStrategy::LastFit, paragraphs);
}

// Makes the change in a new block just large enough for what the block then
// holds, out of the way of a child, and makes that the program's environment.
// A block moved before is given back first, so that the new one can take its
// place and leaves no hole. False, everything as it was, when the change
// is refused or DOS has no room. old: the block's bytes, used of them in use.
// An empty name moves the block as it is.
bool AssignInNewBlock(u16 psp, const ShellEnv& env, const char* old, u16 used, StringRef name, StringRef value) {
    // Room for the entry as one more at the end, whatever it replaces.
    u32 room = u32(used) + name.Length + value.Length + 2;
    if (room > EnvBlockMaxSize) return false;
    u16 size = u16(Paragraphs(room) * ParagraphBytes);
    char* fresh = static_cast<char*>(Runtime::ProgramHeap.Allocate(size));
    if (fresh == nullptr) return false;
    for (u16 i = 0; i < size; ++i) fresh[i] = i < used ? old[i] : 0;
    const char* data = fresh;
    bool done = name.IsEmpty() || EnvAssign(fresh, size, name, value);
    u16 paragraphs = Paragraphs(EnvUsedSize(fresh, size));
    bool moved = env.Segment == movedEnv.Segment;
    u16 segment = 0;
    if (done) {
        if (moved) Dos::Ignore(Dos::FreeBlock(env.Segment));
        segment = AllocateOutOfTheWay(psp, paragraphs);
        if (segment == 0 && moved) {
            // The block just given back is free again at the top: it comes
            // back with what it held.
            paragraphs = u16(env.Size / ParagraphBytes);
            segment = AllocateOutOfTheWay(psp, paragraphs);
            data = old;
            done = false;
        }
    }
    if (segment != 0) {
        FarWrite(segment, 0, data, u16(paragraphs * ParagraphBytes));
        FarPokeWord(psp, Dos::PspEnvironmentOffset, segment);
        if (!moved) Dos::Ignore(Dos::FreeBlock(env.Segment));
        // At the top of memory its control block may be the last one ('Z');
        // it is ours all the same, and its size is known.
        movedEnv = ShellEnv{segment, u16(paragraphs * ParagraphBytes)};
    }
    Runtime::ProgramHeap.Release(fresh);
    return segment != 0 && done;
}

}  // namespace

ShellEnv FindOwnEnv() {
    u16 psp = Runtime::PspSegment;
    u16 segment = FarPeekWord(psp, Dos::PspEnvironmentOffset);
    if (movedEnv.Size != 0 && segment == movedEnv.Segment) return movedEnv;
    return DescribeBlockAt(psp, segment);
}

void FitOwnEnv() {
    ShellEnv env = FindOwnEnv();
    if (env.Size == 0 || env.Segment == movedEnv.Segment) return;
    NearCopy copy(env);
    if (copy.Data() == nullptr) return;
    u16 used = EnvUsedSize(copy.Data(), env.Size);
    if (Paragraphs(used) == env.Size / ParagraphBytes) return;
    // No change: the block moves as it is, or stays where it is.
    (void)AssignInNewBlock(Runtime::PspSegment, env, copy.Data(), used, StringRef(), StringRef());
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
    if (EnvAssign(copy.Data(), env.Size, name, value)) {
        copy.WriteBack();
        return true;
    }
    // Refused for want of room, or for good: the new block tells.
    return AssignInNewBlock(Runtime::PspSegment, env, copy.Data(), EnvUsedSize(copy.Data(), env.Size), name, value);
}
