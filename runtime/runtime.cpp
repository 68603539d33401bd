/*
 * Fits the memory block and heap to one data segment, and points four interrupt vectors at the
 * runtime's handlers. SizeMemoryBlock needs PspSegment set beforehand and gives ProgramHeap its
 * bounds. TakeVectors saves the vectors it finds in otherVectors; SwapVectors exchanges those with
 * the live ones, and EndProgram writes them back before terminating through DOS.
 */
#include "runtime/runtime.h"

#include "runtime/dos.h"
#include "runtime/far_memory.h"
#include "runtime/heap.h"
#include "runtime/interrupt.h"

extern "C" {
// Interrupt handlers (runtime/vectors.asm): only their addresses are taken.
void RuntimeDivideHandler();
void RuntimeBreakHandler();
void RuntimeCtrlCHandler();
void RuntimeCriticalHandler();
extern u8 __heap_origin[];
}

namespace Runtime {

u16 PspSegment = 0;
volatile u8 BreakPending = 0;

namespace {

struct TakenVector {
    u8 Number;
    void (*Handler)();
};

constexpr TakenVector TakenVectors[] = {
    {0x00, RuntimeDivideHandler},
    {0x1B, RuntimeBreakHandler},
    {0x23, RuntimeCtrlCHandler},
    {0x24, RuntimeCriticalHandler},
};
constexpr u16 TakenCount = sizeof TakenVectors / sizeof TakenVectors[0];

// Outside SwapVectors these hold the vectors found at start-up.
FarAddress otherVectors[TakenCount];
bool vectorsTaken = false;

constexpr u16 ParagraphsPerSegment = 0x1000;
// A full segment is 1000h paragraphs or 10000h bytes, which no 16-bit offset can hold, so the
// heap's end is cut to FFF0h; with only 800h paragraphs from the data segment on, it ends at
// 8000h.
constexpr u16 HeapLimitOffset = 0xFFF0;

// Does nothing until TakeVectors has run: before that otherVectors holds zeros, which would go
// into the vector table.
void GiveBackVectors() {
    if (!vectorsTaken) return;
    for (u16 i = 0; i < TakenCount; ++i) Dos::SetVector(TakenVectors[i].Number, otherVectors[i]);
    vectorsTaken = false;
}

}  // namespace

void TakeVectors() {
    u16 code = CodeSegment();
    for (u16 i = 0; i < TakenCount; ++i) {
        otherVectors[i] = Dos::GetVector(TakenVectors[i].Number);
        Dos::SetVector(TakenVectors[i].Number, FarAddress{u16(uintptr_t(TakenVectors[i].Handler)), code});
    }
    vectorsTaken = true;
}

// The heap ends where the block ends, so the rest of memory stays free.
void SizeMemoryBlock() {
    u16 data = DataSegment();
    u16 below = u16(data - PspSegment);
    u16 current = FarPeekWord(u16(PspSegment - 1), Dos::McbSizeOffset);
    u16 wanted = u16(below + ParagraphsPerSegment);
    if (current < wanted) wanted = current;
    Dos::Ignore(Dos::ResizeBlock(PspSegment, wanted));
    u32 blockEnd = u32(wanted - below) * ParagraphBytes;
    u16 limit = blockEnd > HeapLimitOffset ? HeapLimitOffset : u16(blockEnd);
    u8* origin = __heap_origin;
    u8* end = reinterpret_cast<u8*>(uintptr_t(limit));
    ProgramHeap.Init(origin, end > origin ? end : origin);
}

void SwapVectors() {
    // Each live vector goes into the slot its replacement came from, so a second call undoes the
    // first.
    for (u16 i = 0; i < TakenCount; ++i) {
        FarAddress current = Dos::GetVector(TakenVectors[i].Number);
        Dos::SetVector(TakenVectors[i].Number, otherVectors[i]);
        otherVectors[i] = current;
    }
}

void EndProgram(u8 exitCode) {
    GiveBackVectors();
    Dos::Terminate(exitCode);
}

}  // namespace Runtime

// Called by runtime/vectors.asm.
extern "C" [[noreturn]] AsmLinkage void RuntimeDivideError() { Runtime::RunError(Runtime::DivideErrorCode); }
