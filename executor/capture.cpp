/*
 * Sends a child's output to a file of its own and afterwards plays it back into a sink. The state
 * is in SwapState.Capture, where Created and Redirected tell which steps are still to be undone. A
 * run goes through StartCapture, EndRedirection, DeliverCapture and ReleaseCapture in that order,
 * since delivery reads through the handle that the release closes. ReleaseCapture may be called at
 * any point, also twice or without a capture.
 */
#include "executor/capture.h"

namespace {

CaptureState& Capture = SwapState.Capture;


// A directory the list can be kept from: its drive has room for it.
bool HasRoom(StringRef directory, u16 room) {
    char letter = SwapDriveLetter(directory, SwapServices::CurrentDrive());
    return SwapServices::FreeSpace(DriveNumber(letter)) >= i32(room);
}

// The open file's handle; DiskFull when the drive has no room, PathNotFound
// when no name fits, FileExists when every name is taken.
Dos::Result<u16> CreateIn(StringRef directory, u16 room) {
    if (!HasRoom(directory, room)) return Dos::Error::DiskFull;
    for (u8 n = 0; n < CaptureNamesPerDirectory; ++n) {
        if (!CaptureFileName(directory, n, Capture.Path)) return Dos::Error::PathNotFound;
        Dos::Result<u16> created = SwapServices::CreateCaptureFile(Capture.Path.Text);
        // Only a name already in use leads to the next number; success or any other error settles
        // this directory.
        if (created.ErrorCode() != Dos::Error::FileExists) return created;
    }
    return Dos::Error::FileExists;
}

Dos::Result<u16> CreateAnywhere(StringRef spare, u16 room) {
    constexpr StringRef Variables[] = {"TEMP", "TMP"};
    for (StringRef name : Variables) {
        FixedString<255> directory;
        SwapServices::EnvironmentValue(name, directory);
        // An empty name would mean the current directory, whose turn comes last.
        if (directory.IsEmpty()) continue;
        Dos::Result<u16> created = CreateIn(directory, room);
        if (created.IsOk()) return created;
    }
    if (!spare.IsEmpty()) {
        Dos::Result<u16> created = CreateIn(spare, room);
        if (created.IsOk()) return created;
    }
    constexpr StringRef Current = "";
    return CreateIn(Current, room);
}

}  // namespace

bool CaptureFileName(StringRef directory, u8 n, DosPathText& path) {
    FixedString<12> file(CaptureFilePrefix);
    // Number 7 gives "DUVCAP07.OUT", whose 12 characters just fill the string; a number above 99
    // would not give a digit here.
    file.Append(char('0' + n / 10));
    file.Append(char('0' + n % 10));
    file.Append(CaptureFileExtension);
    // A path that fills the buffer is refused too, as the NUL appended below needs one more place.
    if (!JoinPath(directory, file, path) || path.IsFull()) {
        path.Clear();
        return false;
    }
    path.Append('\0');
    return true;
}

bool StartCapture(StringRef spare, u16 room) {
    Dos::Result<u16> created = CreateAnywhere(spare, room);
    if (created.IsError()) return false;
    u16 handle = created.Value();
    // Set before the redirection is tried, so that ReleaseCapture deletes the file if that fails.
    Capture.Created = true;
    Capture.Own = handle;
    // A child may change the current directory; the file is deleted by its
    // full name.
    SwapServices::QualifyName(Capture.Path);
    Capture.Redirected = SwapServices::RedirectOutput(handle, Capture.Saved);
    if (!Capture.Redirected) ReleaseCapture();
    return Capture.Redirected;
}

void EndRedirection() {
    if (!Capture.Redirected) return;
    SwapServices::RestoreOutput(Capture.Saved);
    Capture.Redirected = false;
}

void DeliverCapture(OutputSink& sink) {
    sink.Start();
    CaptureEnd end = SwapServices::ReadCaptureFile(Capture.Own, sink);
    if (end == CaptureEnd::Whole) {
        char letter = SwapDriveLetter(Capture.Path, SwapServices::CurrentDrive());
        // Asked while the file still exists, because deleting it would free the very space that
        // shows whether the disk ran full.
        if (SwapServices::FreeSpace(DriveNumber(letter)) == 0) end = CaptureEnd::DiskFull;
    }
    sink.Finish(end);
}

void ReleaseCapture() {
    // Handles 1 and 2 go back first, so they no longer refer to the file when it is closed and
    // deleted.
    EndRedirection();
    if (!Capture.Created) return;
    SwapServices::CloseCaptureFile(Capture.Own);
    SwapServices::DeleteCaptureFile(Capture.Path.Text);
    Capture.Created = false;
    Capture.Path.Clear();
}
