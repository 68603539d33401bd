#pragma once

#include "executor/swap_state.h"
#include "runtime/dos_path.h"
#include "runtime/types.h"

// The resident core's entry points (executor/swap_core.asm), for
// executor/swap_services_dos.cpp alone; everything else goes through
// SwapServices.
extern "C" {

// The first byte that is swapped: the end of the resident part.
extern u8 __swap_boundary[];
// The core's copy of the run's CaptureState, for an emergency end.
extern u8 SwapCoreCapture[];
// The core's StartPlace, written once at start-up.
extern u8 SwapCoreStart[];
// In the first code segment: the paragraphs of the resident part with its
// smallest swap-in (a word).
extern const u16 SwapCoreLeastParagraphs;
// The top of the resident stack's free part: the EXEC frame lies above it,
// the capture copy below.
extern u8 SwapCoreFrame[];

// Runs the child with the region held in the store that state describes.
// programPath: 64 bytes, zero-terminated. 0 when the child ran, SwapFailed (executor/swap_core_lines.def) when
// nothing ran and the memory is intact, else the DOS error of the refused load.
AsmLinkage i16 SwapCoreRun(const char* programPath, const CommandTail* commandTail, const ExecutorState* state);

// Called by the core once the region is back, before anything calls an
// interrupt vector: puts back the vectors the child left pointing into memory
// no resident program owns (executor/child_vectors.h).
AsmLinkage void SwapCoreMendVectors();

// The message switch: 1 writes "Swapping out..." and "Swapping in...".
AsmLinkage void SwapCoreSetMessages(u8 value);
AsmLinkage u8 SwapCoreMessages();

// 1 when DOS called the last child's INT 23h (a Ctrl+C or Ctrl+Break).
AsmLinkage u8 SwapCoreBreakNoted();
}
