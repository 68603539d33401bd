#include "executor/swap_services.h"

#include "executor/child_vectors.h"
#include "executor/swap_core.h"
#include "executor/swap_store.h"
#include "runtime/console.h"
#include "runtime/dos.h"
#include "runtime/drive_path.h"
#include "runtime/environment.h"
#include "runtime/far_memory.h"
#include "runtime/interrupt.h"
#include "runtime/runtime.h"

namespace SwapServices {
namespace {

constexpr u8 EmsInterrupt = 0x67;
constexpr u8 MultiplexInterrupt = 0x2F;
constexpr u8 IretOpcode = 0xCF;

constexpr char EmsDeviceName[] = "EMMXXXX0";
constexpr u16 DeviceBit = 0x0080;

namespace Ems {
constexpr u8 PageFrame = 0x41;
constexpr u8 Allocate = 0x43;
constexpr u8 Free = 0x45;
constexpr u8 Ok = 0;  // AH after a call that succeeded
}  // namespace Ems

namespace Xms {
constexpr u16 InstallationCheck = 0x4300;  // AL comes back Installed
constexpr u8 Installed = 0x80;
constexpr u16 GetEntry = 0x4310;           // ES:BX
constexpr u8 Allocate = 0x09;              // DX KB; DX the handle
constexpr u8 Free = 0x0A;                  // DX the handle
constexpr u16 Ok = 1;                      // AX after a call that succeeded
}  // namespace Xms

constexpr Dos::OpenMode SwapFileOpenMode =
    Dos::OpenMode::ReadWrite | Dos::OpenMode::DenyAll | Dos::OpenMode::NoInherit;
constexpr Dos::Attribute SwapFileAttributes = Dos::Attribute::Hidden | Dos::Attribute::System;


Registers Emm(u8 function, u16 bx = 0, u16 dx = 0) {
    Registers r{};
    r.AX = u16(function << 8);
    r.BX = bx;
    r.DX = dx;
    CallInterrupt(EmsInterrupt, &r);
    return r;
}

// A character device cannot be remote: the device bit alone keeps out a file
// of that name on a network drive, so whether the handle is remote (440Ah) is
// not asked. DOSBox-X answers that call with bit 15 set for its EMS device.
bool DeviceAnswersAsEms(u16 handle) {
    if ((Dos::DeviceInformation(handle).ValueOr(0) & DeviceBit) == 0) return false;
    return Dos::OutputStatus(handle).ValueOr(0) != 0;
}

// When the core cannot bring the program back, all that is left of it is the
// PSP and the resident part. The PSP's command tail and FCB areas, which the
// program no longer reads, hold what that end needs: the swap file's name to
// delete it by, and the line that says what happened.
namespace Kit {
#define PSP_KIT(name, offset, size) constexpr u16 name##Offset = offset, name##Size = size;
#include "executor/swap_core_lines.h"
}  // namespace Kit

constexpr char SwapInNote[] = "\r\nCould not swap DUV in: DUV ends.\r\n";
constexpr char ResidentNote[] = "\r\nChild stayed resident: DUV ends.\r\n";
static_assert(sizeof SwapInNote - 1 == Kit::SwapInNoteSize && sizeof ResidentNote - 1 == Kit::ResidentNoteSize);
static_assert(sizeof ExecutorState::SwapPath.Text == Kit::SwapPathKitSize);

void KeepEmergencyKit(const ExecutorState& state) {
    FarWrite(Runtime::PspSegment, Kit::SwapPathKitOffset, state.SwapPath.Text, Kit::SwapPathKitSize);
    FarWrite(Runtime::PspSegment, Kit::SwapInNoteOffset, SwapInNote, Kit::SwapInNoteSize);
    FarWrite(Runtime::PspSegment, Kit::ResidentNoteOffset, ResidentNote, Kit::ResidentNoteSize);
}

}  // namespace

FarAddress SwapBoundary() { return FarAddress{u16(uintptr_t(__swap_boundary)), CodeSegment()}; }

FarAddress DataAddress(const void* p) { return FarAddress{u16(uintptr_t(p)), DataSegment()}; }

Dos::Version DosVersion() { return Dos::GetVersion(); }

bool EmsPresent() {
    FarAddress vector = Dos::GetVector(EmsInterrupt);
    if (vector.IsNull() || FarPeekByte(vector.Segment, vector.Offset) == IretOpcode) return false;
    Dos::Result<u16> opened = Dos::Open(EmsDeviceName, Dos::OpenMode::ReadWrite);
    if (opened.IsError()) return false;
    bool present = DeviceAnswersAsEms(opened.Value());
    Dos::Ignore(Dos::Close(opened.Value()));
    return present;
}

u16 EmsPageFrame() {
    Registers r = Emm(Ems::PageFrame);
    return r.AH() == Ems::Ok ? r.BX : 0;
}

u16 EmsAllocate(u16 pages) {
    Registers r = Emm(Ems::Allocate, pages);
    return r.AH() == Ems::Ok ? r.DX : EmsAllocationFailed;
}

void EmsFree(u16 handle) { Emm(Ems::Free, 0, handle); }

FarAddress XmsEntry() {
    Registers r{};
    r.AX = Xms::InstallationCheck;
    CallInterrupt(MultiplexInterrupt, &r);
    if (r.AL() != Xms::Installed) return FarAddress{};
    r = Registers{};
    r.AX = Xms::GetEntry;
    CallInterrupt(MultiplexInterrupt, &r);
    return FarAddress{r.BX, r.ES};
}

u16 XmsAllocate(FarAddress entry, u16 kb) {
    Registers r{};
    r.AX = u16(Xms::Allocate << 8);
    r.DX = kb;
    CallFar(entry, &r);
    return r.AX == Xms::Ok ? r.DX : XmsAllocationFailed;
}

void XmsFree(FarAddress entry, u16 handle) {
    Registers r{};
    r.AX = u16(Xms::Free << 8);
    r.DX = handle;
    CallFar(entry, &r);
}

DriveFacts ReadDrive(u8 drive) {
    DriveFacts facts;
    Dos::Result<bool> removable = Dos::DriveRemovable(drive);
    if (removable.IsOk()) facts.Medium = removable.Value() ? DriveMedium::Removable : DriveMedium::Fixed;
    facts.Remote = Dos::DriveRemote(drive).ValueOr(facts.Remote);
    facts.Media = Dos::MediaByte(drive).ValueOr(facts.Media);
    Dos::Result<FarAddress> block = Dos::DriveParameterBlock(drive);
    if (block.IsError()) return facts;
    facts.Known = true;
    FarRead(&facts.Block, block.Value().Segment, block.Value().Offset, sizeof facts.Block);
    return facts;
}

u8 CurrentDrive() { return Dos::CurrentDrive(); }

i32 FreeSpace(u8 drive) {
    Dos::Result<Dos::DiskSpace> found = Dos::FreeDiskSpace(drive);
    if (found.IsError()) return -1;
    Dos::DiskSpace space = found.Value();
    return FreeBytes(space.SectorsPerCluster, space.AvailableClusters, space.BytesPerSector);
}

bool CurrentDirectoryOf(u8 drive, DosDirectory& path) { return DriveCurrentDirectory(drive, path).IsOk(); }

Dos::Result<u16> CreateSwapFile(const char* path) {
    // DOS 2 has no create-new; there the name is taken as it is.
    bool createNew = DosVersion().Major >= 3;
    Dos::Result<u16> created =
        createNew ? Dos::CreateNew(path, SwapFileAttributes) : Dos::Create(path, SwapFileAttributes);
    if (created.IsError() || !createNew) return created;
    Dos::Result<void> closed = Dos::Close(created.Value());
    Dos::Result<u16> opened = closed.IsOk() ? Dos::Open(path, SwapFileOpenMode) : closed.ErrorCode();
    if (opened.IsError()) {
        // Nothing will delete the new file once the store is refused.
        Dos::Ignore(Dos::SetAttributes(path, Dos::Attribute::None));
        Dos::Ignore(Dos::Delete(path));
    }
    return opened;
}

void DeleteSwapFile(const char* path, u16 handle) {
    Dos::Ignore(Dos::Close(handle));
    Dos::Ignore(Dos::SetAttributes(path, Dos::Attribute::None));
    Dos::Ignore(Dos::Delete(path));
}

void SetSwapMessages(u8 value) { SwapCoreSetMessages(value); }
u8 SwapMessages() { return SwapCoreMessages(); }

// Hidden, so that a tool's "DEL *.*" passes it by on a FAT disk where DOS
// keeps the attribute.
Dos::Result<u16> CreateCaptureFile(const char* path) { return Dos::CreateNew(path, Dos::Attribute::Hidden); }

void QualifyName(DosPathText& path) {
    char full[128];
    if (Dos::FullName(path.Text, full).IsError()) return;
    StringRef name = StringRef::FromZeroTerminated(full);
    if (name.Length >= path.MaxLength) return;
    path = name;
    path.Append('\0');
}

bool RedirectOutput(u16 handle, OutputHandles& saved) {
    bool done = false;
    Dos::Result<u16> output = Dos::DuplicateHandle(Dos::StandardOutput);
    if (output.IsOk()) {
        saved.Output = output.Value();
        Dos::Result<u16> error = Dos::DuplicateHandle(Dos::StandardError);
        if (error.IsOk()) {
            saved.Error = error.Value();
            done = Dos::ForceDuplicate(handle, Dos::StandardOutput).IsOk() &&
                   Dos::ForceDuplicate(handle, Dos::StandardError).IsOk();
            if (!done) {
                RestoreOutput(saved);
            }
        } else {
            Dos::Ignore(Dos::Close(saved.Output));
        }
    }
    return done;
}

void RestoreOutput(const OutputHandles& saved) {
    Dos::Ignore(Dos::ForceDuplicate(saved.Output, Dos::StandardOutput));
    Dos::Ignore(Dos::ForceDuplicate(saved.Error, Dos::StandardError));
    Dos::Ignore(Dos::Close(saved.Output));
    Dos::Ignore(Dos::Close(saved.Error));
}

CaptureEnd ReadCaptureFile(u16 handle, OutputSink& sink) {
    constexpr u16 ChunkBytes = 512;
    char chunk[ChunkBytes];
    if (Dos::SeekFromStart(handle, 0).IsError()) return CaptureEnd::ReadFailed;
    CaptureEnd ok = CaptureEnd::Whole;
    for (;;) {
        Dos::Result<u16> read = Dos::Read(handle, chunk, ChunkBytes);
        if (read.IsError()) {
            ok = CaptureEnd::ReadFailed;
            break;
        }
        if (read.Value() == 0) break;
        sink.Take(StringRef(chunk, read.Value()));
    }
    return ok;
}

void CloseCaptureFile(u16 handle) { Dos::Ignore(Dos::Close(handle)); }

void DeleteCaptureFile(const char* path) { Dos::Ignore(Dos::Delete(path)); }

namespace {

// The watched vectors before the child, and where the chain of memory control
// blocks starts (asked once: it never moves); kept in the region, so they come
// back with it.
struct VectorWatch {
    FarAddress Before[WatchedCount];
    u16 FirstBlock;
};
VectorWatch watch;

// The vector table up to the last watched vector, read in one copy (by
// doublewords, so no vector is seen half changed).
constexpr u8 LastWatched() {
    u8 last = 0;
    for (u8 number : WatchedVectors) last = number > last ? number : last;
    return last;
}
struct VectorTable {
    FarAddress Vectors[LastWatched() + 1];
};

void ReadVectors(VectorTable& table) { FarRead(&table, 0, 0, sizeof table); }

void WatchVectors() {
    VectorTable now;
    ReadVectors(now);
    for (u16 i = 0; i < WatchedCount; ++i) watch.Before[i] = now.Vectors[WatchedVectors[i]];
    if (watch.FirstBlock == 0) watch.FirstBlock = Dos::FirstMemoryBlock();
}

// The chain as far as it is sound and fits.
void ReadMemoryMap(MemoryMap& map) {
    u16 segment = watch.FirstBlock;
    while (map.Count < MemoryMap::Capacity) {
        u8 mark = FarPeekByte(segment, 0);
        if (mark != Dos::McbMarkMiddle && mark != Dos::McbMarkLast) return;
        u16 paragraphs = FarPeekWord(segment, Dos::McbSizeOffset);
        map.Blocks[map.Count++] = MemoryBlock{segment, FarPeekWord(segment, Dos::McbOwnerOffset), paragraphs};
        if (mark == Dos::McbMarkLast) return;
        segment = u16(segment + paragraphs + 1);
    }
}


}  // namespace

i16 ExecSwapped(const ExecStrings& strings, ExecutorState& state) {
    // The core's own copy of the capture, which outlives the swap-out.
    FarWrite(CodeSegment(), u16(uintptr_t(SwapCoreCapture)), &state.Capture, sizeof state.Capture);
    KeepEmergencyKit(state);
    WatchVectors();
    TakeAsideBlock(state, AsideRoom::Upper);
    return SwapCoreRun(strings.ProgramPath, &strings.Tail, &state);
}

// Asked once, as the EMS manager and the XMS driver are, and held to the end.
void TakeAsideBlock(ExecutorState& state, AsideRoom room) {
    if (state.Aside != DriverPresence::NotAsked) return;
    u16 whole = u16(uintptr_t(__swap_boundary) / ParagraphBytes);
    u16 segment = Dos::AllocateUpperBlock(whole);
    u16 paragraphs = whole;
    if (segment == 0 && room == AsideRoom::UpperOrBelow) {
        paragraphs = FarPeekWord(CodeSegment(), u16(uintptr_t(&SwapCoreLeastParagraphs)));
        segment = Dos::AllocateBelow(paragraphs, Runtime::PspSegment);
    }
    state.AsideSegment = segment;
    state.AsideParagraphs = segment != 0 ? paragraphs : 0;
    state.Aside = segment != 0 ? DriverPresence::Present : DriverPresence::Absent;
}

void ReleaseAsideBlock() {
    if (SwapState.Aside == DriverPresence::Present) Dos::Ignore(Dos::FreeBlock(SwapState.AsideSegment));
    SwapState.Aside = DriverPresence::Absent;
    SwapState.AsideSegment = 0;
    SwapState.AsideParagraphs = 0;
}

void KeepStartPlace() {
    StartPlace start{Console::StartVideoMode(), Console::StartBlink(), Dos::CurrentDrive(), {}};
    DosDirectory directory;
    if (CurrentDriveDirectory(directory).IsOk())
        for (u8 i = 0; i < directory.Length; ++i) start.Directory[i] = directory[i];
    FarWrite(CodeSegment(), u16(uintptr_t(SwapCoreStart)), &start, sizeof start);
}

Dos::ChildReturn ChildEnded() { return Dos::LastChildReturn(); }

bool ChildBreakNoted() { return SwapCoreBreakNoted() != 0; }

void EnvironmentValue(StringRef name, FixedString<255>& value) { value = EnvLookup(FindOwnEnv(), name); }

}  // namespace SwapServices

// No DOS call here (the vectors are read and written in the table): INT 21h
// may be one of them.
extern "C" AsmLinkage void SwapCoreMendVectors() {
    using namespace SwapServices;
    u16 psp = Runtime::PspSegment;
    // From the code's start: a resident part that ran from upper memory left
    // its place to the child as well.
    ParagraphRange region{CodeSegment(), u32(psp) + FarPeekWord(u16(psp - 1), Dos::McbSizeOffset)};
    MemoryMap map;
    bool mapped = false;
    VectorTable table;
    ReadVectors(table);
    for (u16 i = 0; i < WatchedCount; ++i) {
        FarAddress now = table.Vectors[WatchedVectors[i]];
        if (now == watch.Before[i]) continue;
        if (!mapped) ReadMemoryMap(map);
        mapped = true;
        if (IsLeftBehind(now, map, region)) Dos::SetVector(WatchedVectors[i], watch.Before[i]);
    }
}

