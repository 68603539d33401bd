#include "executor/capture.h"

namespace {

CaptureState& Capture = SwapState.Capture;


// A directory the list can be kept from: its drive has room for it.
bool HasRoom(StringRef directory, u16 room) {
    char letter = SwapDriveLetter(directory, SwapServices::CurrentDrive());
    return SwapServices::FreeSpace(DriveNumber(letter)) >= i32(room);
}

bool CreateIn(StringRef directory, u16 room, u16& handle) {
    if (!HasRoom(directory, room)) return false;
    for (u8 n = 0; n < CaptureNamesPerDirectory; ++n) {
        if (!CaptureFileName(directory, n, Capture.Path)) return false;
        u16 error = SwapServices::CreateCaptureFile(Capture.Path.Text, handle);
        if (error == Dos::Ok) return true;
        if (error != Dos::FileExists) return false;
    }
    return false;
}

bool CreateAnywhere(StringRef spare, u16 room, u16& handle) {
    constexpr StringRef Variables[] = {"TEMP", "TMP"};
    for (StringRef name : Variables) {
        FixedString<255> directory;
        SwapServices::EnvironmentValue(name, directory);
        if (!directory.IsEmpty() && CreateIn(directory, room, handle)) return true;
    }
    constexpr StringRef Current = "";
    return (!spare.IsEmpty() && CreateIn(spare, room, handle)) || CreateIn(Current, room, handle);
}

}  // namespace

bool CaptureFileName(StringRef directory, u8 n, DosPathText& path) {
    FixedString<12> file(CaptureFilePrefix);
    file.Append(char('0' + n / 10));
    file.Append(char('0' + n % 10));
    file.Append(CaptureFileExtension);
    if (!JoinPath(directory, file, path) || path.IsFull()) {
        path.Clear();
        return false;
    }
    path.Append('\0');
    return true;
}

bool StartCapture(StringRef spare, u16 room) {
    u16 handle = 0;
    if (!CreateAnywhere(spare, room, handle)) return false;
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
        if (SwapServices::FreeSpace(DriveNumber(letter)) == 0) end = CaptureEnd::DiskFull;
    }
    sink.Finish(end);
}

void ReleaseCapture() {
    EndRedirection();
    if (!Capture.Created) return;
    SwapServices::CloseCaptureFile(Capture.Own);
    SwapServices::DeleteCaptureFile(Capture.Path.Text);
    Capture.Created = false;
    Capture.Path.Clear();
}
