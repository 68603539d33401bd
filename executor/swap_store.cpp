#include "executor/swap_store.h"

#include "executor/swap_services.h"

ExecutorState SwapState;

namespace {

bool PrepareEms() {
    SwapState.EmsFrame = SwapServices::EmsPageFrame();
    if (SwapState.EmsFrame == 0) return false;
    SwapState.EmsHandle = SwapServices::EmsAllocate(EmsPageCount(SwapState.SwapSize));
    if (SwapState.EmsHandle == EmsAllocationFailed) return false;
    SwapState.EmsInUse = true;
    if (QuietEms) SwapServices::SetSwapMessages(0);
    return true;
}

bool PrepareFile(StringRef name) {
    if (name.IsEmpty()) return false;
    SwapState.SwapPath = name;
    SwapState.SwapPath.Append('\0');

    char letter = SwapDriveLetter(name, SwapServices::CurrentDrive());
    if (!SwapOnFloppy && IsDisketteDrive(letter)) return false;
    i32 free = SwapServices::FreeSpace(u8(letter - 'A' + 1));
    if (free <= SwapState.SwapSize) return false;
    return SwapServices::CreateSwapFile(SwapState.SwapPath.Text, SwapState.SwapHandle);
}

}  // namespace

bool PrepareSwapStore(FarAddress top, StringRef name) {
    FixedString<SwapFileNameMax> file(name);
    if (SwapState.EmsInUse || SwapState.FileInUse) return false;

    SwapState.SwapSize = LinearDistance(top, SwapServices::SwapBoundary());
    if (SwapState.SwapSize <= 0) return false;

    if (SwapToEms && SwapServices::EmsPresent() && PrepareEms()) return true;

    SwapState.FileInUse = PrepareFile(file);
    return SwapState.FileInUse;
}

DriveClassResult DriveClass(char letter) {
    DriveFacts facts;
    if (IsDriveLetter(letter)) facts = SwapServices::ReadDrive(DriveNumber(letter));
    return ClassifyDrive(letter, facts, SwapServices::DosVersion());
}

// Drives that name each other in a ring end the chase after one round of
// letters, as drives of no diskette class.
bool IsDisketteDrive(char letter) {
    constexpr u8 DriveLetters = 26;
    DriveClassResult result = DriveClass(letter);
    for (u8 hops = 0; result.Class == DriveClasses::OtherDrive && hops < DriveLetters; ++hops)
        result = DriveClass(result.RealLetter);
    return IsDisketteClass(result.Class);
}
