// Host stand-in for the executor's machine side.

#include "tests/host/host_swap_services.h"

#include "runtime/drive_path.h"

#include <algorithm>
#include <cctype>

namespace HostSwap {
namespace {

// Simulates the machine the executor runs on: EMS, XMS, drives, swap and capture files and the
// child's run are all answered from one shared Machine object. A test sets its fields through Get,
// runs the executor code, then reads back the log and the counters. Most calls that would change
// the machine append a line to Log, so the order of calls can be checked. Reset must come between
// tests, since free memory, file names and log lines otherwise carry over.
Machine machine;

// The cast matters: toupper is undefined for negative values, which a signed char gives from 80h
// up.
std::string Upper(std::string s) {
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

DriveFacts Facts(char letter, uint8_t media, uint8_t fats, uint16_t highestCluster, uint8_t fatSectors) {
    DriveFacts facts;
    facts.Known = true;
    facts.Media = media;
    facts.Block.Drive = DriveIndex(letter);
    facts.Block.BytesPerSector = 512;
    facts.Block.FatCount = fats;
    facts.Block.HighestCluster = highestCluster;
    facts.Block.SectorsPerFat = fatSectors;
    return facts;
}

}  // namespace

Machine& Get() { return machine; }
// Assigns into the same object, so references obtained from Get earlier stay valid and see the
// defaults.
void Reset() { machine = Machine{}; }

DriveFacts FixedDisk(char letter) { return Facts(letter, 0xF8, 2, 41000, 160); }
// The figures agree: 2849 FAT entries of 12 bits take 4274 bytes, which need 9 sectors of 512.
DriveFacts Diskette1440(char letter) { return Facts(letter, 0xF0, 2, 2848, 9); }

}  // namespace HostSwap

namespace SwapServices {

using HostSwap::machine;
using HostSwap::Upper;

FarAddress SwapBoundary() { return machine.Boundary; }

// The pointer must lie within 64 KB above DataBase, or the 16-bit offset wraps.
FarAddress DataAddress(const void* p) {
    return FarAddress{uint16_t(static_cast<const uint8_t*>(p) - machine.DataBase), machine.DataSegment};
}

Dos::Version DosVersion() { return machine.Version; }

bool EmsPresent() {
    ++machine.EmsPresentAsked;
    return machine.EmsPresent;
}
u16 EmsPageFrame() { return machine.EmsFrame; }

// Logged before the check, so refused requests show too. With 10 pages free, asking for 4 leaves
// 6; asking then for 7 fails and still leaves 6.
u16 EmsAllocate(u16 pages) {
    machine.Log.push_back("ems-allocate " + std::to_string(pages));
    if (pages > machine.EmsFreePages) return EmsAllocationFailed;
    machine.EmsFreePages = uint16_t(machine.EmsFreePages - pages);
    return machine.NextEmsHandle;
}

// Does not give the pages back: EmsFreePages stays lowered after a free.
void EmsFree(u16 handle) { machine.Log.push_back("ems-free " + std::to_string(handle)); }

FarAddress XmsEntry() {
    ++machine.XmsEntryAsked;
    return machine.XmsPresent ? machine.XmsEntry : FarAddress{};
}

u16 XmsAllocate(FarAddress entry, u16 kb) {
    machine.Log.push_back("xms-allocate " + std::to_string(kb));
    if (entry.Linear() != machine.XmsEntry.Linear() || kb > machine.XmsFreeKb) return XmsAllocationFailed;
    machine.XmsFreeKb = uint16_t(machine.XmsFreeKb - kb);
    return machine.NextXmsHandle;
}

void XmsFree(FarAddress entry, u16 handle) {
    // A call through another entry point is not refused but marked in the log, where a comparison
    // of lines catches it.
    machine.Log.push_back("xms-free " + std::to_string(handle) + (entry.Linear() == machine.XmsEntry.Linear() ? "" : " (wrong entry)"));
}

DriveFacts ReadDrive(u8 drive) {
    // Drive numbers here are one higher than those DriveLetter takes, so 3 looks up
    // DriveLetter(2); CurrentDirectoryOf passes its number unchanged.
    auto it = machine.Drives.find(DriveLetter(u8(drive - 1)));
    return it == machine.Drives.end() ? DriveFacts{} : it->second.Facts;
}

u8 CurrentDrive() { return machine.CurrentDrive; }

i32 FreeSpace(u8 drive) {
    machine.Log.push_back("free-space " + std::to_string(drive));
    auto it = machine.Drives.find(DriveLetter(u8(drive - 1)));
    return it == machine.Drives.end() ? -1 : it->second.Free;
}

bool CurrentDirectoryOf(u8 drive, DosDirectory& path) {
    char letter = DriveLetter(drive);
    auto it = machine.Directories.find(letter);
    std::string directory = it == machine.Directories.end() ? std::string(1, letter) + ":\\" : it->second;
    path = StringRef(directory.data(), u16(directory.size()));
    return true;
}

// An existing name wins over CreateSucceeds being off. A created name stays in Files, so creating
// it again fails until DeleteSwapFile removes it.
Dos::Result<u16> CreateSwapFile(const char* path) {
    machine.Log.push_back("create " + std::string(path));
    if (machine.Files.count(path) != 0) return Dos::Error::FileExists;
    if (!machine.CreateSucceeds) return Dos::Error::AccessDenied;
    machine.Files.insert(path);
    return machine.NextFileHandle;
}

void DeleteSwapFile(const char* path, u16 handle) {
    machine.Log.push_back("delete " + std::string(path) + " " + std::to_string(handle));
    machine.Files.erase(path);
}

void SetSwapMessages(u8 value) {
    machine.Log.push_back("messages " + std::to_string(value));
    machine.SwapMessages = value;
}

u8 SwapMessages() { return machine.SwapMessages; }

Dos::Result<u16> CreateCaptureFile(const char* path) {
    std::string name(path);
    machine.Log.push_back("capture-create " + name);
    // Keeps the trailing separator: "C:\TMP\A.OUT" gives "C:\TMP\". Without a separator, npos + 1
    // wraps to 0 and the directory is empty.
    std::string directory = name.substr(0, name.find_last_of("\\:") + 1);
    if (machine.RefusingDirectories.count(directory)) return Dos::Error::PathNotFound;
    if (machine.ExistingFiles.count(name)) return Dos::Error::FileExists;
    return machine.NextFileHandle;
}

void QualifyName(DosPathText& path) {
    std::string name(path.Text);
    // CurrentDirectory is joined as it stands, so it must end in a backslash.
    if (name.size() < 2 || name[1] != ':') name = machine.CurrentDirectory + name;
    path = StringRef(name.data(), u16(name.size()));
    path.Append('\0');
}

bool RedirectOutput(u16, OutputHandles& saved) {
    machine.Log.push_back("redirect");
    if (machine.RedirectFails) return false;
    saved = OutputHandles{8, 9};
    return true;
}

void RestoreOutput(const OutputHandles&) { machine.Log.push_back("restore"); }

CaptureEnd ReadCaptureFile(u16 handle, OutputSink& sink) {
    machine.Log.push_back("capture-read " + std::to_string(handle));
    if (machine.ReadFails) return CaptureEnd::ReadFailed;
    const std::string& out = machine.CapturedOutput;
    // Hands the output over in pieces: 1100 bytes arrive as 512, 512 and 76, and empty output
    // never reaches the sink.
    for (size_t at = 0; at < out.size(); at += 512) {
        size_t n = std::min<size_t>(512, out.size() - at);
        sink.Take(StringRef(out.data() + at, u16(n)));
    }
    return CaptureEnd::Whole;
}

void CloseCaptureFile(u16 handle) { machine.Log.push_back("capture-close " + std::to_string(handle)); }

// A file the child deleted is gone by name: the delete fails, which nobody sees.
void DeleteCaptureFile(const char* path) { machine.Log.push_back("capture-delete " + std::string(path)); }

// Core lets a test act as the child and change the state; when unset, the run simply returns 0.
i16 ExecSwapped(const ExecStrings& strings, ExecutorState& state) {
    machine.Log.push_back("core");
    return machine.Core ? machine.Core(strings, state) : 0;
}

void KeepStartPlace() {}

void TakeAsideBlock(ExecutorState&, AsideRoom) {}
void ReleaseAsideBlock() {}

Dos::ChildReturn ChildEnded() { return machine.Return; }

bool ChildBreakNoted() { return machine.BreakNoted; }

void EnvironmentValue(StringRef name, FixedString<255>& value) {
    machine.EnvironmentAsked.emplace_back(name.Data, name.Length);
    value.Clear();
    // The log keeps the name as asked, but the lookup uses upper case, so Environment keys must be
    // upper case to be found.
    auto it = machine.Environment.find(Upper(std::string(name.Data, name.Length)));
    if (it != machine.Environment.end()) value = StringRef(it->second.data(), u16(it->second.size()));
}

}  // namespace SwapServices
