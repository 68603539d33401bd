/*
 * Turns typed calls into INT 21h requests, and the registers that come back into values. Request
 * clears a register set and enters the function number, the wrapper adds its arguments, and Call
 * or CallWithSegments runs it. Where DOS reports failure in the carry flag, the wrapper makes an
 * error Result from AX; some drive functions flag it by a special value in AL or AX instead, which
 * is tested there. Interrupt vectors are read and written in memory, with no DOS call.
 * AllocateWith and AllocateUpperBlock change DOS-wide settings for one allocation and put them
 * back before they return.
 */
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

// Keeps the offset alone. DOS pairs it with DS or ES, so what p points to has to lie in the
// segment those hold, locals such as info in GetUpperCaseTable included.
u16 NearOffset(const void* p) { return u16(uintptr_t(p)); }

// Most functions take and give no segment; the others go through the gate.
[[gnu::always_inline]] inline void Call(Registers& r) { Interrupt<DosInterrupt>(r); }
void CallWithSegments(Registers& r) { CallInterrupt(DosInterrupt, &r); }

// For the functions that report failure in the carry flag, the code in AX.
Result<void> StatusOf(const Registers& r) {
    if (r.Carry()) return Error(r.AX);
    return Ok;
}

// The same functions' result in AX when they succeed.
Result<u16> AxOf(const Registers& r) {
    if (r.Carry()) return Error(r.AX);
    return r.AX;
}

[[gnu::always_inline]] inline Result<void> CallForStatus(Registers& r) {
    Call(r);
    return StatusOf(r);
}

[[gnu::always_inline]] inline Result<u16> CallForAx(Registers& r) {
    Call(r);
    return AxOf(r);
}

Result<void> CallWithSegmentsForStatus(Registers& r) {
    CallWithSegments(r);
    return StatusOf(r);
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

Result<FarAddress> GetUpperCaseTable() {
    CountryTableInfo info{};
    Registers r = Request(0x6502);
    r.BX = ActiveCodePage;
    r.DX = CurrentCountry;
    r.CX = sizeof info;
    r.DI = NearOffset(&info);
    Result<void> status = CallForStatus(r);
    if (status.IsError()) return status.ErrorCode();
    // info starts out zeroed, so a call that reports success but fills nothing in is refused here
    // too.
    if (info.InfoId != UpperCaseTableId) return Error::InvalidFunction;
    return info.Table;
}

// A full disk is no error to DOS: the call succeeds with a smaller count, which the caller has to
// compare with the one asked for. A count of 0 writes no data but cuts or extends the file to the
// current position.
Result<u16> Write(u16 handle, const void* data, u16 count) {
    Registers r = Request(0x4000);
    r.BX = handle;
    r.CX = count;
    r.DX = NearOffset(data);
    return CallForAx(r);
}

Result<u16> Read(u16 handle, void* data, u16 count) {
    Registers r = Request(0x3F00);
    r.BX = handle;
    r.CX = count;
    r.DX = NearOffset(data);
    return CallForAx(r);
}

Result<void> SeekFromStart(u16 handle, u32 offset) {
    Registers r = Request(0x4200);
    r.BX = handle;
    // The offset goes in two halves: 12345h becomes 1 in CX and 2345h in DX.
    r.CX = u16(offset >> 16);
    r.DX = u16(offset);
    return CallForStatus(r);
}

Result<u16> Open(const char* name, OpenMode mode) {
    // The mode fills the low byte: Read, DenyAll and NoInherit together give 3D90h.
    Registers r = Request(u16(0x3D00 | u8(mode)));
    r.DX = NearOffset(name);
    return CallForAx(r);
}

Result<u16> Create(const char* name, Attribute attributes) {
    Registers r = Request(0x3C00);
    r.CX = u8(attributes);
    r.DX = NearOffset(name);
    return CallForAx(r);
}

Result<void> Close(u16 handle) {
    Registers r = Request(0x3E00);
    r.BX = handle;
    return CallForStatus(r);
}

Result<void> Delete(const char* name) {
    Registers r = Request(0x4100);
    r.DX = NearOffset(name);
    return CallForStatus(r);
}

Result<void> Rename(const char* from, const char* to) {
    Registers r = Request(0x5600);
    r.DX = NearOffset(from);
    r.DI = NearOffset(to);
    return CallForStatus(r);
}

Result<Attribute> GetAttributes(const char* name) {
    Registers r = Request(0x4300);
    r.DX = NearOffset(name);
    Result<void> status = CallForStatus(r);
    if (status.IsError()) return status.ErrorCode();
    // The attributes come back in CX, so CallForAx would not do here.
    return Attribute(r.CX);
}

Result<void> SetAttributes(const char* name, Attribute attributes) {
    Registers r = Request(0x4301);
    r.CX = u8(attributes);
    r.DX = NearOffset(name);
    return CallForStatus(r);
}

Result<u16> DuplicateHandle(u16 handle) {
    Registers r = Request(0x4500);
    r.BX = handle;
    return CallForAx(r);
}

Result<void> ForceDuplicate(u16 handle, u16 target) {
    Registers r = Request(0x4600);
    r.BX = handle;
    r.CX = target;
    return CallForStatus(r);
}

Result<u16> CreateNew(const char* name, Attribute attributes) {
    Registers r = Request(0x5B00);
    r.CX = u8(attributes);
    r.DX = NearOffset(name);
    return CallForAx(r);
}

Result<void> FullName(const char* name, char (&full)[128]) {
    Registers r = Request(0x6000);
    r.SI = NearOffset(name);
    r.DI = NearOffset(full);
    return CallForStatus(r);
}

namespace {

// The search record lives wherever the caller keeps it, and DOS keeps a
// search's state in it: each call points the DTA at it. Nothing else in the
// programs uses the DTA, so it stays there (EXEC gives a child its own).
Result<void> Search(Registers& r, SearchRecord& record) {
    // A register set of its own keeps the prepared request in r intact. Since the DTA is set again
    // for each call, two searches with separate records can take turns.
    Registers set = Request(0x1A00);
    set.DX = NearOffset(&record);
    Call(set);
    return CallForStatus(r);
}

}  // namespace

Result<void> FindFirst(const char* pattern, Attribute attributes, SearchRecord& record) {
    Registers r = Request(0x4E00);
    r.CX = u8(attributes);
    r.DX = NearOffset(pattern);
    return Search(r, record);
}

// record has to be the one FindFirst filled, its reserved bytes unchanged. Running out of entries
// comes back as an error too.
Result<void> FindNext(SearchRecord& record) {
    Registers r = Request(0x4F00);
    return Search(r, record);
}

u8 CurrentDrive() {
    Registers r = Request(0x1900);
    Call(r);
    return r.AL();
}

void SelectDrive(u8 drive) {
    // A bad drive is not reported here; asking CurrentDrive afterwards tells whether the change
    // took place.
    Registers r = Request(0x0E00);
    r.DX = drive;
    Call(r);
}

// Drives count from 1 here but from 0 in CurrentDrive, so C is 3 here and 2 there.
Result<void> GetCurrentDirectory(u8 drive, char (&path)[65]) {
    Registers r = Request(0x4700);
    r.DX = drive;
    r.SI = NearOffset(path);
    path[0] = 0;
    Result<void> status = CallForStatus(r);
    path[64] = 0;
    return status;
}

Result<void> ChangeDirectory(const char* path) {
    Registers r = Request(0x3B00);
    r.DX = NearOffset(path);
    return CallForStatus(r);
}

Result<void> MakeDirectory(const char* path) {
    Registers r = Request(0x3900);
    r.DX = NearOffset(path);
    return CallForStatus(r);
}

Result<void> RemoveDirectory(const char* path) {
    Registers r = Request(0x3A00);
    r.DX = NearOffset(path);
    return CallForStatus(r);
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

Result<void> ResizeBlock(u16 segment, u16 paragraphs) {
    Registers r = Request(0x4A00);
    r.ES = segment;
    r.BX = paragraphs;
    return CallWithSegmentsForStatus(r);
}

Result<u16> AllocateBlock(u16 paragraphs) {
    Registers r = Request(0x4800);
    r.BX = paragraphs;
    return CallForAx(r);
}

Result<void> FreeBlock(u16 segment) {
    Registers r = Request(0x4900);
    r.ES = segment;
    return CallWithSegmentsForStatus(r);
}

u16 LargestFreeBlock() {
    // Asking for all of memory fails and reports the largest block in BX.
    constexpr u16 AllOfMemory = 0xFFFF;
    Registers r = Request(0x4800);
    r.BX = AllOfMemory;
    Call(r);
    return r.BX;
}

AllocationStrategy GetAllocationStrategy() {
    Registers r = Request(0x5800);
    Call(r);
    return AllocationStrategy(r.AX);
}

void SetAllocationStrategy(AllocationStrategy strategy) {
    // A refusal goes unreported, so a caller that depends on the strategy has to check what it
    // got, as AllocateUpperBlock does with the segment.
    Registers r = Request(0x5801);
    r.BX = u16(strategy);
    Call(r);
}

bool UpperMemoryLinked() {
    Registers r = Request(0x5802);
    Call(r);
    return !r.Carry() && r.AL() != 0;
}

Result<void> LinkUpperMemory(bool linked) {
    Registers r = Request(0x5803);
    r.BX = linked ? 1 : 0;
    return CallForStatus(r);
}

u16 AllocateUpperBlock(u16 paragraphs) {
    constexpr u8 UpperMemoryDos = 5;
    constexpr u16 UpperMemoryStart = 0xA000;
    if (GetVersion().Major < UpperMemoryDos) return 0;
    // Read before the link is changed, so that the chain can go back to how it was even if the
    // allocation fails.
    bool linked = UpperMemoryLinked();
    u16 segment = 0;
    if (LinkUpperMemory(true).IsOk()) {
        segment = AllocateWith(AllocationStrategy::UpperOnly, paragraphs);
        Ignore(LinkUpperMemory(linked));
    }
    // A block below A000h is conventional memory, so one at 9000h is freed again and 0 returned.
    if (segment != 0 && segment < UpperMemoryStart) {
        Ignore(FreeBlock(segment));
        segment = 0;
    }
    return segment;
}

u16 AllocateWith(AllocationStrategy strategy, u16 paragraphs) {
    AllocationStrategy previous = GetAllocationStrategy();
    SetAllocationStrategy(strategy);
    // A failure becomes 0, a segment DOS does not give out, instead of an early return, so the
    // strategy is put back either way.
    u16 segment = AllocateBlock(paragraphs).ValueOr(0);
    SetAllocationStrategy(previous);
    return segment;
}

u16 AllocateBelow(u16 paragraphs, u16 limit) {
    u16 segment = AllocateWith(AllocationStrategy::BestFit, paragraphs);
    // Only the block's start is compared: with a limit of 5000h, a block at 4FFFh stays and one at
    // 5000h is freed.
    if (segment != 0 && segment >= limit) {
        Ignore(FreeBlock(segment));
        segment = 0;
    }
    return segment;
}

// DOS comes back here only after the child has ended. Success says that it was loaded and run; its
// exit code comes from LastChildReturn.
Result<void> Execute(const char* program, const ExecParameterBlock& block) {
    Registers r = Request(0x4B00);
    r.DX = NearOffset(program);
    r.BX = NearOffset(&block);
    return CallWithSegmentsForStatus(r);
}

namespace {

constexpr u8 NoSuchDrive = 0xFF;
constexpr u16 NoSuchDriveWord = 0xFFFF;

// BX takes a file handle or a drive number, whichever the function wants. The whole register set
// goes back because the answers sit in different registers: DX, AL or AX.
Registers Ioctl(u16 function, u16 handle) {
    Registers r = Request(function);
    r.BX = handle;
    Call(r);
    return r;
}

}  // namespace

Result<u16> DeviceInformation(u16 handle) {
    Registers r = Ioctl(0x4400, handle);
    if (r.Carry()) return Error(r.AX);
    return r.DX;
}

Result<u8> OutputStatus(u16 handle) {
    Registers r = Ioctl(0x4407, handle);
    if (r.Carry()) return Error(r.AX);
    return r.AL();
}

Result<bool> DriveRemovable(u8 drive) {
    constexpr u16 Removable = 0;
    Registers r = Ioctl(0x4408, drive);
    if (r.Carry()) return Error(r.AX);
    // DOS answers 0 for removable and 1 for fixed, the reverse of what the name of this function
    // suggests.
    return r.AX == Removable;
}

Result<bool> DriveRemote(u8 drive) {
    constexpr u16 RemoteBit = 0x1000;
    Registers r = Ioctl(0x4409, drive);
    if (r.Carry()) return Error(r.AX);
    return (r.DX & RemoteBit) != 0;
}

Result<u8> MediaByte(u8 drive) {
    Registers r = Request(0x1C00);
    r.DX = drive;
    // DOS gives the byte's address in DS:BX, so the call changes DS and has to go through the
    // gate.
    CallWithSegments(r);
    if (r.AL() == NoSuchDrive) return Error::InvalidDrive;
    return FarPeekByte(r.DS, r.BX);
}

Result<FarAddress> DriveParameterBlock(u8 drive) {
    Registers r = Request(0x3200);
    r.DX = drive;
    CallWithSegments(r);
    if (r.AL() == NoSuchDrive) return Error::InvalidDrive;
    return FarAddress{r.BX, r.DS};
}

Result<DiskSpace> FreeDiskSpace(u8 drive) {
    Registers r = Request(0x3600);
    r.DX = drive;
    Call(r);
    if (r.AX == NoSuchDriveWord) return Error::InvalidDrive;
    // The free bytes are the product of all three and need 32 bits: 4 sectors of 512 bytes and
    // 10000 clusters make 20480000.
    return DiskSpace{r.AX, r.BX, r.CX};
}

ChildReturn LastChildReturn() {
    Registers r = Request(0x4D00);
    Call(r);
    return ChildReturn{r.AL(), Termination(r.AH())};
}

void Terminate(u8 exitCode) {
    Registers r = Request(u16(0x4C00 | exitCode));
    Call(r);
    // Function 4Ch does not come back; the loop keeps this function from returning, as its
    // declaration promises.
    for (;;) {
    }
}

}  // namespace Dos
