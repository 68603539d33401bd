#pragma once

#include "runtime/dos_result.h"
#include "runtime/flags.h"
#include "runtime/types.h"

// Thin typed wrappers over the DOS services (INT 21h). Names are
// zero-terminated. A function that can fail returns a Result: its value, or
// DOS's error code; no result may be dropped unseen.
namespace Dos {

constexpr u16 StandardInput = 0;
constexpr u16 StandardOutput = 1;
constexpr u16 StandardError = 2;

// The bits of a directory entry's attribute byte; as a search's mask, the
// kinds of entry it lists besides plain files.
enum class Attribute : u8 {
    None = 0x00,
    ReadOnly = 0x01,
    Hidden = 0x02,
    System = 0x04,
    VolumeLabel = 0x08,
    Directory = 0x10,
    Archive = 0x20,
    Any = 0x3F,
};

// An access mode, with a sharing mode and the inheritance bit added to it.
enum class OpenMode : u8 {
    Read = 0x00,
    Write = 0x01,
    ReadWrite = 0x02,
    DenyAll = 0x10,
    NoInherit = 0x80,  // child processes do not get the handle
};

}  // namespace Dos

template <>
inline constexpr bool IsFlagEnum<Dos::Attribute> = true;
template <>
inline constexpr bool IsFlagEnum<Dos::OpenMode> = true;

namespace Dos {

// The program segment prefix that DOS builds in front of every program.
struct Psp {
    u8 Int20[2];
    u16 MemoryTop;
    u8 Reserved1;
    u8 FarCall[5];
    FarAddress TerminateVector;
    FarAddress BreakVector;
    FarAddress CriticalErrorVector;
    u16 ParentPsp;
    u8 HandleTable[20];
    u16 EnvironmentSegment;
    u8 Reserved2[34];
    u8 DosCall[3];
    u8 Reserved3[9];
    u8 Fcb1[16];
    u8 Fcb2[20];
    u8 CommandTailLength;
    char CommandTail[127];
};
static_assert(sizeof(Psp) == 256);
constexpr u16 PspEnvironmentOffset = 0x2C;

// The paragraph in front of every memory block.
struct MemoryControlBlock {
    u8 Mark;
    u16 Owner;
    u16 Paragraphs;
    u8 Reserved[3];
    char Name[8];
} __attribute__((packed));
static_assert(sizeof(MemoryControlBlock) == 16);
constexpr u8 McbMarkMiddle = 0x4D;  // 'M'
constexpr u8 McbMarkLast = 0x5A;    // 'Z'
constexpr u16 McbOwnerOffset = 1;
constexpr u16 McbSizeOffset = 3;

// The disk transfer area as a directory search fills it.
struct SearchRecord {
    u8 Reserved[21];
    Dos::Attribute Attribute;
    u16 Time;
    u16 Date;
    u32 Size;
    char Name[13];
} __attribute__((packed));
static_assert(sizeof(SearchRecord) == 43);

// The load-and-execute parameter block of function 4B00h.
struct ExecParameterBlock {
    u16 EnvironmentSegment;
    FarAddress CommandTail;
    FarAddress Fcb1;
    FarAddress Fcb2;
} __attribute__((packed));
static_assert(sizeof(ExecParameterBlock) == 14);

struct Version {
    u8 Major;
    u8 Minor;
    constexpr u16 Combined() const { return u16(Major) << 8 | Minor; }
};

[[nodiscard]] Version GetVersion();

// The current country's upper-case table (function 6502h, DOS 3.3 and later):
// a length word, then one byte for each character from 80h up.
[[nodiscard]] Result<FarAddress> GetUpperCaseTable();

// The bytes written or read.
[[nodiscard]] Result<u16> Write(u16 handle, const void* data, u16 count);
[[nodiscard]] Result<u16> Read(u16 handle, void* data, u16 count);
// Each gives the new handle.
[[nodiscard]] Result<u16> Open(const char* name, OpenMode mode);
[[nodiscard]] Result<u16> Create(const char* name, Attribute attributes);
// Creates a file that must not exist yet (5Bh): FileExists when it does.
[[nodiscard]] Result<u16> CreateNew(const char* name, Attribute attributes);
[[nodiscard]] Result<u16> DuplicateHandle(u16 handle);
[[nodiscard]] Result<void> Close(u16 handle);
// Moves the file pointer to offset bytes from the file's start (4200h).
[[nodiscard]] Result<void> SeekFromStart(u16 handle, u32 offset);
[[nodiscard]] Result<void> Delete(const char* name);
// Gives a file another name in the same drive (56h).
[[nodiscard]] Result<void> Rename(const char* from, const char* to);
[[nodiscard]] Result<Attribute> GetAttributes(const char* name);
[[nodiscard]] Result<void> SetAttributes(const char* name, Attribute attributes);
// Makes target refer to what handle refers to, closing target first (46h).
[[nodiscard]] Result<void> ForceDuplicate(u16 handle, u16 target);
// The full name DOS gives a name, drive and directory included (60h).
[[nodiscard]] Result<void> FullName(const char* name, char (&full)[128]);

// Searches with the given attribute mask; fills record.
[[nodiscard]] Result<void> FindFirst(const char* pattern, Attribute attributes, SearchRecord& record);
[[nodiscard]] Result<void> FindNext(SearchRecord& record);

[[nodiscard]] u8 CurrentDrive();  // 0 for A
// Selects a drive; one that does not exist leaves the current drive.
void SelectDrive(u8 drive);
// Current directory of a drive (0 default, 1 for A) without drive or leading
// backslash, at most 64 characters plus the zero.
[[nodiscard]] Result<void> GetCurrentDirectory(u8 drive, char (&path)[65]);
[[nodiscard]] Result<void> ChangeDirectory(const char* path);
[[nodiscard]] Result<void> MakeDirectory(const char* path);
[[nodiscard]] Result<void> RemoveDirectory(const char* path);  // 3Ah: an empty one, not current

// Read and written in the vector table, as functions 35h and 25h do, with no
// DOS call: also right where INT 21h itself may be a child's hook.
[[nodiscard]] FarAddress GetVector(u8 number);
void SetVector(u8 number, FarAddress handler);

[[nodiscard]] Result<void> ResizeBlock(u16 segment, u16 paragraphs);
// The new block's segment.
[[nodiscard]] Result<u16> AllocateBlock(u16 paragraphs);
[[nodiscard]] Result<void> FreeBlock(u16 segment);
// The paragraphs of the largest block DOS could give now.
[[nodiscard]] u16 LargestFreeBlock();
// The segment of the first memory control block of the chain.
[[nodiscard]] u16 FirstMemoryBlock();

// Which free block DOS takes for an allocation; what Get returns may carry
// more bits (DOS 5's upper memory), and Set takes it back as it was.
enum class AllocationStrategy : u16 {
    FirstFit = 0,
    BestFit = 1,  // the smallest free block that is large enough
    LastFit = 2,  // the block at the top of memory
    UpperOnly = 0x40,  // DOS 5: first fit among the upper memory blocks alone
};
[[nodiscard]] AllocationStrategy GetAllocationStrategy();
void SetAllocationStrategy(AllocationStrategy strategy);
// A block of paragraphs taken with strategy, the strategy given back as it
// was at once; 0 when DOS has no room.
[[nodiscard]] u16 AllocateWith(AllocationStrategy strategy, u16 paragraphs);
// DOS 5's upper memory link (functions 5802h and 5803h): whether the upper
// memory blocks are part of the chain allocations search. Linking fails
// where DOS offers none.
[[nodiscard]] bool UpperMemoryLinked();
[[nodiscard]] Result<void> LinkUpperMemory(bool linked);
// A block of paragraphs in upper memory, through the link with the strategy
// at upper memory only, both given back as they were at once; 0 where DOS
// (5 or later) offers none, or none so large.
[[nodiscard]] u16 AllocateUpperBlock(u16 paragraphs);
// A block of paragraphs in the smallest free block that holds them, with the
// strategy given back at once, when that block lies below segment limit (where
// it splits no memory above); 0 otherwise.
[[nodiscard]] u16 AllocateBelow(u16 paragraphs, u16 limit);

// Loads and runs a program; the tail is a length byte, the text and CR.
[[nodiscard]] Result<void> Execute(const char* program, const ExecParameterBlock& block);

// Device IOCTL (function 44h) on a handle.
[[nodiscard]] Result<u16> DeviceInformation(u16 handle);  // 4400h: bit 7 set for a device
[[nodiscard]] Result<u8> OutputStatus(u16 handle);        // 4407h: 0 when not ready
// Drive IOCTL, drives numbered 1 for A; an error for a drive that does not
// answer (a network drive answers no 4408h).
[[nodiscard]] Result<bool> DriveRemovable(u8 drive);  // 4408h
[[nodiscard]] Result<bool> DriveRemote(u8 drive);     // 4409h

// Drives are numbered 1 for A, 0 for the default drive. Each gives
// InvalidDrive when DOS knows no such drive.
[[nodiscard]] Result<u8> MediaByte(u8 drive);                   // 1Ch
[[nodiscard]] Result<FarAddress> DriveParameterBlock(u8 drive);  // 32h

struct DiskSpace {
    u16 SectorsPerCluster;
    u16 AvailableClusters;
    u16 BytesPerSector;
};
[[nodiscard]] Result<DiskSpace> FreeDiskSpace(u8 drive);  // 36h

// How the last child ended (4Dh, which DOS answers once per child).
enum class Termination : u8 { Normal = 0, ControlC = 1, CriticalError = 2, StayedResident = 3 };
struct ChildReturn {
    u8 ExitCode;
    Termination How;
};
[[nodiscard]] ChildReturn LastChildReturn();

[[noreturn]] void Terminate(u8 exitCode);

}  // namespace Dos
