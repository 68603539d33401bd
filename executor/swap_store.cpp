#include "executor/swap_store.h"

#include "executor/swap_services.h"

// Static storage starts zeroed, so both driver fields begin as NotAsked.
ExecutorState SwapState;

namespace {

bool EmsPresent() {
    if (SwapState.Ems == DriverPresence::NotAsked)
        SwapState.Ems = SwapServices::EmsPresent() ? DriverPresence::Present : DriverPresence::Absent;
    return SwapState.Ems == DriverPresence::Present;
}

bool XmsPresent() {
    if (SwapState.Xms == DriverPresence::NotAsked) {
        SwapState.XmsEntry = SwapServices::XmsEntry();
        SwapState.Xms = SwapState.XmsEntry.IsNull() ? DriverPresence::Absent : DriverPresence::Present;
    }
    return SwapState.Xms == DriverPresence::Present;
}

bool PrepareEms() {
    SwapState.EmsFrame = SwapServices::EmsPageFrame();
    // Checked before allocating, so that a failure here leaves no handle to free.
    if (SwapState.EmsFrame == 0) return false;
    SwapState.EmsHandle = SwapServices::EmsAllocate(EmsPageCount(SwapState.SwapSize));
    if (SwapState.EmsHandle == EmsAllocationFailed) return false;
    // Ems and Xms share a union: only the move that matches Store is valid.
    SwapState.Move.Ems = EmsMoveOut(SwapState.SwapSize, SwapState.RegionSegment, SwapState.EmsHandle);
    SwapState.Store = SwapStore::Ems;
    SwapServices::SetSwapMessages(0);
    return true;
}

bool PrepareXms() {
    if (!XmsPresent()) return false;
    SwapState.XmsHandle = SwapServices::XmsAllocate(SwapState.XmsEntry, XmsKilobytes(SwapState.SwapSize));
    if (SwapState.XmsHandle == XmsAllocationFailed) return false;
    SwapState.Move.Xms = XmsMoveOut(SwapState.SwapSize, SwapState.RegionSegment, SwapState.XmsHandle);
    SwapState.Store = SwapStore::Xms;
    SwapServices::SetSwapMessages(0);
    return true;
}

bool PrepareFile(StringRef name) {
    i32 fileSize = SwapState.SwapSize + SwapFileLayout::HeaderSize;
    if (SwapState.FileHeld) return SwapServices::FreeSpace(DriveNumber(SwapState.SwapPath[0])) + SwapState.FileBytes > fileSize;
    if (name.IsEmpty()) return false;
    char letter = SwapDriveLetter(name, SwapServices::CurrentDrive());
    if (IsDisketteDrive(letter)) return false;
    i32 free = SwapServices::FreeSpace(DriveNumber(letter));
    if (free <= fileSize) return false;

    DosDirectory directory;
    if (!SwapServices::CurrentDirectoryOf(DriveIndex(letter), directory)) return false;
    DosPathName path;
    FullSwapPath(name, directory, path);
    for (u8 n = 0; n < SwapFileCandidates; ++n) {
        SwapFileCandidate(path, n, SwapState.SwapPath);
        Dos::Result<u16> created = SwapServices::CreateSwapFile(SwapState.SwapPath.Text);
        if (created.IsOk()) {
            SwapState.SwapHandle = created.Value();
            SwapState.FileHeld = true;
            SwapState.FileKept = 0;
            SwapState.FileBytes = 0;
            return true;
        }
        if (created.ErrorCode() != Dos::Error::FileExists) return false;
    }
    return false;
}

}  // namespace

bool PrepareSwapStore(FarAddress top, StringRef name) {
    DosPathName file(name);
    if (SwapState.Store != SwapStore::None) return false;

    FarAddress boundary = SwapServices::SwapBoundary();
    // With the boundary at linear 12340h and top at 52340h, SwapSize is 40000h and RegionSegment
    // 1234h.
    SwapState.SwapSize = LinearDistance(top, boundary);
    if (SwapState.SwapSize <= 0) return false;
    SwapState.RegionSegment = RegionSegment(boundary);

    if (EmsPresent() && PrepareEms()) return true;
    if (PrepareXms()) return true;
    if (!PrepareFile(file)) return false;
    SwapState.Store = SwapStore::File;
    return true;
}

DriveClassResult ClassOfDrive(char letter) {
    DriveFacts facts;
    if (IsDriveLetter(letter)) facts = SwapServices::ReadDrive(DriveNumber(letter));
    return ClassifyDrive(letter, facts, SwapServices::DosVersion());
}

// Drives that name each other in a ring end the chase after one round of
// letters, as drives of no diskette class.
bool IsDisketteDrive(char letter) {
    constexpr u8 DriveLetters = 26;
    DriveClassResult result = ClassOfDrive(letter);
    // Each hop asks about RealLetter, so the answer concerns the drive finally reached.
    for (u8 hops = 0; result.Class == DriveClass::OtherDrive && hops < DriveLetters; ++hops)
        result = ClassOfDrive(result.RealLetter);
    return IsDisketteClass(result.Class);
}
