#include "executor/swap_services.h"

#include "runtime/dos.h"
#include "runtime/far_memory.h"
#include "runtime/interrupt.h"
#include "runtime/runtime.h"

extern "C" {
extern u8 __swap_boundary[];
i16 ExecSwapped(const char* programPath, const u8* commandTail, ExecutorState* state);
void SetSwapMessages(u8 value);
}

namespace SwapServices {
namespace {

constexpr u8 DosInterrupt = 0x21;
constexpr u8 EmsInterrupt = 0x67;
constexpr u8 IretOpcode = 0xCF;
constexpr u8 NoSuchDrive = 0xFF;
constexpr u16 NoFreeSpace = 0xFFFF;

constexpr char EmsDeviceName[] = "EMMXXXX0";
constexpr u16 DeviceBit = 0x0080;
constexpr u16 RemoteBit = 0x8000;
constexpr u16 RemoteIoctlVersion = 0x030A;

namespace Ioctl {
constexpr u16 DeviceInformation = 0x4400;
constexpr u16 OutputStatus = 0x4407;
constexpr u16 HandleRemote = 0x440A;
}  // namespace Ioctl

namespace Ems {
constexpr u8 PageFrame = 0x41;
constexpr u8 Allocate = 0x43;
constexpr u8 Free = 0x45;
}  // namespace Ems

// Read and write, deny all, not inherited by child processes.
constexpr u8 SwapFileOpenMode = 0x92;
constexpr u8 SwapFileAttributes = HiddenSwapFile ? Dos::Attribute::Hidden | Dos::Attribute::System : 0;

constexpr u16 EnvironmentLimit = 0x8000;

Registers DeviceIoctl(u16 function, u16 handle) {
    Registers r{};
    r.AX = function;
    r.BX = handle;
    CallInterrupt(DosInterrupt, &r);
    return r;
}

Registers Emm(u8 function, u16 bx = 0, u16 dx = 0) {
    Registers r{};
    r.AX = u16(function << 8);
    r.BX = bx;
    r.DX = dx;
    CallInterrupt(EmsInterrupt, &r);
    return r;
}

bool DeviceAnswersAsEms(u16 handle) {
    Registers info = DeviceIoctl(Ioctl::DeviceInformation, handle);
    if (info.Carry() || (info.DX & DeviceBit) == 0) return false;
    Registers status = DeviceIoctl(Ioctl::OutputStatus, handle);
    if (status.Carry() || status.AL() == 0) return false;
    if (DosVersion().Combined() >= RemoteIoctlVersion) {
        Registers remote = DeviceIoctl(Ioctl::HandleRemote, handle);
        if (!remote.Carry() && (remote.DX & RemoteBit) != 0) return false;
    }
    return true;
}

}  // namespace

FarAddress SwapBoundary() { return FarAddress{u16(uintptr_t(__swap_boundary)), CodeSegment()}; }

FarAddress DataAddress(const void* p) { return FarAddress{u16(uintptr_t(p)), DataSegment()}; }

Dos::Version DosVersion() { return Dos::GetVersion(); }

bool EmsPresent() {
    FarAddress vector = Dos::GetVector(EmsInterrupt);
    if (vector.IsNull() || FarPeekByte(vector.Segment, vector.Offset) == IretOpcode) return false;
    u16 handle = 0;
    if (Dos::Open(EmsDeviceName, Dos::OpenMode::ReadWrite, handle) != Dos::Ok) return false;
    bool present = DeviceAnswersAsEms(handle);
    Dos::Close(handle);
    return present;
}

u16 EmsPageFrame() {
    Registers r = Emm(Ems::PageFrame);
    return r.AH() == 0 ? r.BX : 0;
}

u16 EmsAllocate(u16 pages) {
    Registers r = Emm(Ems::Allocate, pages);
    return r.AH() == 0 ? r.DX : EmsAllocationFailed;
}

void EmsFree(u16 handle) { Emm(Ems::Free, 0, handle); }

DriveFacts ReadDrive(u8 drive) {
    DriveFacts facts;
    Registers r{};
    r.AX = 0x1C00;
    r.DX = drive;
    CallInterrupt(DosInterrupt, &r);
    if (r.AL() != NoSuchDrive) facts.Media = FarPeekByte(r.DS, r.BX);

    r = Registers{};
    r.AX = 0x3200;
    r.DX = drive;
    CallInterrupt(DosInterrupt, &r);
    if (r.AL() == NoSuchDrive) return facts;
    facts.Known = true;
    FarRead(&facts.Block, r.DS, r.BX, sizeof facts.Block);
    return facts;
}

u8 CurrentDrive() { return Dos::CurrentDrive(); }

i32 FreeSpace(u8 drive) {
    Registers r{};
    r.AX = 0x3600;
    r.DX = drive;
    CallInterrupt(DosInterrupt, &r);
    if (r.AX == NoFreeSpace) return -1;
    return FreeBytes(r.AX, r.BX, r.CX);
}

bool CreateSwapFile(const char* path, u16& handle) {
    Dos::SetAttributes(path, 0);
    u16 created = 0;
    if (Dos::Create(path, SwapFileAttributes, created) != Dos::Ok) return false;
    if (DosVersion().Major >= 3) {
        if (Dos::Close(created) != Dos::Ok) return false;
        if (Dos::Open(path, SwapFileOpenMode, created) != Dos::Ok) {
            // Nothing will delete the new file once the store is refused.
            Dos::SetAttributes(path, 0);
            Dos::Delete(path);
            return false;
        }
    }
    handle = created;
    return true;
}

void DeleteSwapFile(const char* path, u16 handle) {
    Dos::Close(handle);
    Dos::SetAttributes(path, 0);
    Dos::Delete(path);
}

void SetSwapMessages(u8 value) { ::SetSwapMessages(value); }

i16 ExecSwapped(const ExecStrings& strings, ExecutorState& state) {
    return ::ExecSwapped(strings.ProgramPath, strings.CommandTail, &state);
}

void EnvironmentValue(StringRef name, FixedString<255>& value) {
    value.Clear();
    u16 segment = FarPeekWord(Runtime::PspSegment, Dos::PspEnvironmentOffset);
    u16 offset = 0;
    while (offset < EnvironmentLimit && FarPeekByte(segment, offset) != 0) {
        u16 i = 0;
        bool match = true;
        for (; i < name.Length; ++i)
            if (UpperCase(char(FarPeekByte(segment, u16(offset + i)))) != UpperCase(name[i])) {
                match = false;
                break;
            }
        if (match && FarPeekByte(segment, u16(offset + i)) == '=') {
            for (u16 at = u16(offset + i + 1); value.Length < value.MaxLength; ++at) {
                char c = char(FarPeekByte(segment, at));
                if (c == 0) break;
                value.Append(c);
            }
            return;
        }
        while (offset < EnvironmentLimit && FarPeekByte(segment, offset) != 0) ++offset;
        ++offset;
    }
}

}  // namespace SwapServices
