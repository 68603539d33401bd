#include "runtime/dos.h"

#include "runtime/far_memory.h"
#include "runtime/interrupt.h"

namespace Dos {
namespace {

constexpr u8 DosInterrupt = 0x21;

// The registers of a request for function ax, the rest zero.
Registers Request(u16 ax) {
    Registers r{};
    r.AX = ax;
    return r;
}

u16 NearOffset(const void* p) { return u16(uintptr_t(p)); }

// Most functions take and give no segment; the others go through the gate.
[[gnu::always_inline]] inline void Call(Registers& r) { Interrupt<DosInterrupt>(r); }
void CallWithSegments(Registers& r) { CallInterrupt(DosInterrupt, &r); }

// For the functions that report failure in the carry flag, the code in AX.
Error ErrorOf(const Registers& r) { return r.Carry() ? r.AX : Ok; }

[[gnu::always_inline]] inline Error CallForError(Registers& r) {
    Call(r);
    return ErrorOf(r);
}

Error CallWithSegmentsForError(Registers& r) {
    CallWithSegments(r);
    return ErrorOf(r);
}

}  // namespace

Version GetVersion() {
    Registers r = Request(0x3000);
    Call(r);
    return Version{r.AL(), r.AH()};
}

namespace {

// What function 6502h writes into the caller's buffer.
struct CountryTableInfo {
    u8 InfoId;
    FarAddress Table;
} __attribute__((packed));
static_assert(sizeof(CountryTableInfo) == 5);
constexpr u8 UpperCaseTableId = 2;
constexpr u16 ActiveCodePage = 0xFFFF;
constexpr u16 CurrentCountry = 0xFFFF;

}  // namespace

Error GetUpperCaseTable(FarAddress& table) {
    CountryTableInfo info{};
    Registers r = Request(0x6502);
    r.BX = ActiveCodePage;
    r.DX = CurrentCountry;
    r.CX = sizeof info;
    r.DI = NearOffset(&info);
    Error e = CallForError(r);
    if (e != Ok) return e;
    if (info.InfoId != UpperCaseTableId) return InvalidFunction;
    table = info.Table;
    return Ok;
}

Error Write(u16 handle, const void* data, u16 count, u16& written) {
    Registers r = Request(0x4000);
    r.BX = handle;
    r.CX = count;
    r.DX = NearOffset(data);
    Error e = CallForError(r);
    written = e == Ok ? r.AX : 0;
    return e;
}

Error Read(u16 handle, void* data, u16 count, u16& read) {
    Registers r = Request(0x3F00);
    r.BX = handle;
    r.CX = count;
    r.DX = NearOffset(data);
    Error e = CallForError(r);
    read = e == Ok ? r.AX : 0;
    return e;
}

Error SeekFromStart(u16 handle, u32 offset) {
    Registers r = Request(0x4200);
    r.BX = handle;
    r.CX = u16(offset >> 16);
    r.DX = u16(offset);
    return CallForError(r);
}

Error Open(const char* name, OpenMode mode, u16& handle) {
    Registers r = Request(u16(0x3D00 | u8(mode)));
    r.DX = NearOffset(name);
    Error e = CallForError(r);
    if (e == Ok) handle = r.AX;
    return e;
}

Error Create(const char* name, Attribute attributes, u16& handle) {
    Registers r = Request(0x3C00);
    r.CX = u8(attributes);
    r.DX = NearOffset(name);
    Error e = CallForError(r);
    if (e == Ok) handle = r.AX;
    return e;
}

Error Close(u16 handle) {
    Registers r = Request(0x3E00);
    r.BX = handle;
    return CallForError(r);
}

Error Delete(const char* name) {
    Registers r = Request(0x4100);
    r.DX = NearOffset(name);
    return CallForError(r);
}

Error Rename(const char* from, const char* to) {
    Registers r = Request(0x5600);
    r.DX = NearOffset(from);
    r.DI = NearOffset(to);
    return CallForError(r);
}

Error GetAttributes(const char* name, Attribute& attributes) {
    Registers r = Request(0x4300);
    r.DX = NearOffset(name);
    Error e = CallForError(r);
    if (e == Ok) attributes = Attribute(r.CX);
    return e;
}

Error SetAttributes(const char* name, Attribute attributes) {
    Registers r = Request(0x4301);
    r.CX = u8(attributes);
    r.DX = NearOffset(name);
    return CallForError(r);
}

Error DuplicateHandle(u16 handle, u16& duplicate) {
    Registers r = Request(0x4500);
    r.BX = handle;
    Error e = CallForError(r);
    if (e == Ok) duplicate = r.AX;
    return e;
}

Error ForceDuplicate(u16 handle, u16 target) {
    Registers r = Request(0x4600);
    r.BX = handle;
    r.CX = target;
    return CallForError(r);
}

Error CreateNew(const char* name, Attribute attributes, u16& handle) {
    Registers r = Request(0x5B00);
    r.CX = u8(attributes);
    r.DX = NearOffset(name);
    Error e = CallForError(r);
    if (e == Ok) handle = r.AX;
    return e;
}

Error FullName(const char* name, char (&full)[128]) {
    Registers r = Request(0x6000);
    r.SI = NearOffset(name);
    r.DI = NearOffset(full);
    return CallForError(r);
}

namespace {

// The search record lives wherever the caller keeps it, and DOS keeps a
// search's state in it: each call points the DTA at it. Nothing else in the
// programs uses the DTA, so it stays there (EXEC gives a child its own).
Error Search(Registers& r, SearchRecord& record) {
    Registers set = Request(0x1A00);
    set.DX = NearOffset(&record);
    Call(set);
    return CallForError(r);
}

}  // namespace

Error FindFirst(const char* pattern, Attribute attributes, SearchRecord& record) {
    Registers r = Request(0x4E00);
    r.CX = u8(attributes);
    r.DX = NearOffset(pattern);
    return Search(r, record);
}

Error FindNext(SearchRecord& record) {
    Registers r = Request(0x4F00);
    return Search(r, record);
}

u8 CurrentDrive() {
    Registers r = Request(0x1900);
    Call(r);
    return r.AL();
}

void SelectDrive(u8 drive) {
    Registers r = Request(0x0E00);
    r.DX = drive;
    Call(r);
}

Error GetCurrentDirectory(u8 drive, char (&path)[65]) {
    Registers r = Request(0x4700);
    r.DX = drive;
    r.SI = NearOffset(path);
    path[0] = 0;
    Error e = CallForError(r);
    path[64] = 0;
    return e;
}

Error ChangeDirectory(const char* path) {
    Registers r = Request(0x3B00);
    r.DX = NearOffset(path);
    return CallForError(r);
}

Error MakeDirectory(const char* path) {
    Registers r = Request(0x3900);
    r.DX = NearOffset(path);
    return CallForError(r);
}

Error RemoveDirectory(const char* path) {
    Registers r = Request(0x3A00);
    r.DX = NearOffset(path);
    return CallForError(r);
}

// The vector table itself, where functions 35h and 25h read and write it: a
// vector is one doubleword, read or written in one move that no interrupt
// can split.
namespace {
constexpr u16 VectorTable = 0;
u16 VectorOffset(u8 number) { return u16(number * sizeof(FarAddress)); }
}  // namespace

FarAddress GetVector(u8 number) {
    u32 vector = FarPeekDword(VectorTable, VectorOffset(number));
    return FarAddress{u16(vector), u16(vector >> 16)};
}

void SetVector(u8 number, FarAddress handler) {
    FarPokeDword(VectorTable, VectorOffset(number), u32(handler.Segment) << 16 | handler.Offset);
}

// Function 52h's list of lists holds it in the word below the address.
u16 FirstMemoryBlock() {
    constexpr u16 FirstBlockBelow = 2;
    Registers r = Request(0x5200);
    CallWithSegments(r);
    return FarPeekWord(r.ES, u16(r.BX - FirstBlockBelow));
}

Error ResizeBlock(u16 segment, u16 paragraphs, u16& largest) {
    Registers r = Request(0x4A00);
    r.ES = segment;
    r.BX = paragraphs;
    Error e = CallWithSegmentsForError(r);
    largest = r.BX;
    return e;
}

Error AllocateBlock(u16 paragraphs, u16& segment, u16& largest) {
    Registers r = Request(0x4800);
    r.BX = paragraphs;
    Error e = CallForError(r);
    if (e == Ok) segment = r.AX;
    largest = r.BX;
    return e;
}

Error FreeBlock(u16 segment) {
    Registers r = Request(0x4900);
    r.ES = segment;
    return CallWithSegmentsForError(r);
}

u16 LargestFreeBlock() {
    // Asking for all of memory fails and reports the largest block instead.
    constexpr u16 AllOfMemory = 0xFFFF;
    u16 segment = 0;
    u16 largest = 0;
    Ignore(AllocateBlock(AllOfMemory, segment, largest));
    return largest;
}

AllocationStrategy GetAllocationStrategy() {
    Registers r = Request(0x5800);
    Call(r);
    return AllocationStrategy(r.AX);
}

void SetAllocationStrategy(AllocationStrategy strategy) {
    Registers r = Request(0x5801);
    r.BX = u16(strategy);
    Call(r);
}

bool UpperMemoryLinked() {
    Registers r = Request(0x5802);
    Call(r);
    return !r.Carry() && r.AL() != 0;
}

Error LinkUpperMemory(bool linked) {
    Registers r = Request(0x5803);
    r.BX = linked ? 1 : 0;
    return CallForError(r);
}

Error Execute(const char* program, const ExecParameterBlock& block) {
    Registers r = Request(0x4B00);
    r.DX = NearOffset(program);
    r.BX = NearOffset(&block);
    return CallWithSegmentsForError(r);
}

namespace {

constexpr u8 NoSuchDrive = 0xFF;
constexpr u16 NoSuchDriveWord = 0xFFFF;

Error Ioctl(u16 function, u16 handle, Registers& r) {
    r = Request(function);
    r.BX = handle;
    return CallForError(r);
}

}  // namespace

Error DeviceInformation(u16 handle, u16& info) {
    Registers r;
    Error e = Ioctl(0x4400, handle, r);
    if (e == Ok) info = r.DX;
    return e;
}

Error OutputStatus(u16 handle, u8& status) {
    Registers r;
    Error e = Ioctl(0x4407, handle, r);
    if (e == Ok) status = r.AL();
    return e;
}

Error DriveRemovable(u8 drive, bool& removable) {
    constexpr u16 Removable = 0;
    Registers r;
    Error e = Ioctl(0x4408, drive, r);
    if (e == Ok) removable = r.AX == Removable;
    return e;
}

Error DriveRemote(u8 drive, bool& remote) {
    constexpr u16 RemoteBit = 0x1000;
    Registers r;
    Error e = Ioctl(0x4409, drive, r);
    if (e == Ok) remote = (r.DX & RemoteBit) != 0;
    return e;
}

bool MediaByte(u8 drive, u8& media) {
    Registers r = Request(0x1C00);
    r.DX = drive;
    CallWithSegments(r);
    if (r.AL() == NoSuchDrive) return false;
    media = FarPeekByte(r.DS, r.BX);
    return true;
}

bool DriveParameterBlock(u8 drive, FarAddress& block) {
    Registers r = Request(0x3200);
    r.DX = drive;
    CallWithSegments(r);
    if (r.AL() == NoSuchDrive) return false;
    block = FarAddress{r.BX, r.DS};
    return true;
}

bool FreeDiskSpace(u8 drive, DiskSpace& space) {
    Registers r = Request(0x3600);
    r.DX = drive;
    Call(r);
    if (r.AX == NoSuchDriveWord) return false;
    space = DiskSpace{r.AX, r.BX, r.CX};
    return true;
}

ChildReturn LastChildReturn() {
    Registers r = Request(0x4D00);
    Call(r);
    return ChildReturn{r.AL(), Termination(r.AH())};
}

void Terminate(u8 exitCode) {
    Registers r = Request(u16(0x4C00 | exitCode));
    Call(r);
    for (;;) {
    }
}

}  // namespace Dos
