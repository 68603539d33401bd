#pragma once

#include "runtime/dos.h"
#include "runtime/drive_path.h"
#include "runtime/fixed_string.h"
#include "runtime/types.h"

// The executor's rules that depend on nothing but their inputs.

// (High's linear address) - (Low's linear address).
i32 LinearDistance(FarAddress high, FarAddress low);
// The segment whose offset 0 is the boundary, which starts a paragraph (tools/dos.ld).
constexpr u16 RegionSegment(FarAddress boundary) { return u16(boundary.Linear() >> 4); }

constexpr u16 EmsPageBytes = 16384;
// EMS pages that hold swapSize bytes; the low 16 bits of the count.
u16 EmsPageCount(i32 swapSize);

constexpr u16 XmsKbBytes = 1024;
// The KB of an XMS block that holds swapSize bytes.
u16 XmsKilobytes(i32 swapSize);

// EMS 4.0's move-region descriptor (function 57h). Each end is a type (0
// conventional memory at Segment:Offset, 1 expanded memory: Handle's logical
// page Segment, at Offset within it).
struct EmsMoveRegion {
    u32 Length;
    u8 FromType;
    u16 FromHandle;
    u16 FromOffset;
    u16 FromSegment;
    u8 ToType;
    u16 ToHandle;
    u16 ToOffset;
    u16 ToSegment;
} __attribute__((packed));
static_assert(sizeof(EmsMoveRegion) == 18);

// XMS's move structure (function 0Bh). Handle 0 is conventional memory, its
// offset a far address (offset in the low word).
struct XmsMoveBlock {
    u32 Length;
    u16 FromHandle;
    u32 FromOffset;
    u16 ToHandle;
    u32 ToOffset;
} __attribute__((packed));
static_assert(sizeof(XmsMoveBlock) == 16);

// The core turns a move round for the swap-in by exchanging its two ends,
// whose layout it shares through executor/swap_core.def.
#define MOVE_LAYOUT(name, value) constexpr u16 name = value;
#include "executor/swap_core_lines.h"
static_assert(offsetof(EmsMoveRegion, FromType) == MoveFrom && offsetof(XmsMoveBlock, FromHandle) == MoveFrom);
static_assert(offsetof(EmsMoveRegion, ToType) == MoveFrom + EmsMoveEnd && sizeof(EmsMoveRegion) == MoveFrom + 2 * EmsMoveEnd);
static_assert(offsetof(XmsMoveBlock, ToHandle) == MoveFrom + XmsMoveEnd && sizeof(XmsMoveBlock) == MoveFrom + 2 * XmsMoveEnd);

union SwapMove {
    EmsMoveRegion Ems;
    XmsMoveBlock Xms;
};
static_assert(sizeof(SwapMove) == 18);

constexpr u8 EmsConventional = 0;
constexpr u8 EmsExpanded = 1;
// Moves of swapSize bytes from segment:0 to the start of the store's handle.
EmsMoveRegion EmsMoveOut(i32 swapSize, u16 segment, u16 handle);
XmsMoveBlock XmsMoveOut(i32 swapSize, u16 segment, u16 handle);

// Free bytes from a DOS free-space answer, kept below 2 GB: a larger disk
// would otherwise come out negative and refuse the swap file.
i32 FreeBytes(u16 sectorsPerCluster, u16 freeClusters, u16 bytesPerSector);

// The drive a swap file name lands on: the letter before a leading "X:"
// (upper-cased when it is one), else the current drive (0 for A).
char SwapDriveLetter(StringRef name, u8 currentDrive);

constexpr u8 SwapFileNameMax = 79;
using SwapFilePath = FixedString<SwapFileNameMax>;
// The swap file's name with its drive and directory fixed, so that a child
// that changes directory cannot make it another file: a name from a drive's
// root stays as it is, any other is put in directory, the current directory
// of its drive as "X:\DIR".
void FullSwapPath(StringRef name, StringRef directory, SwapFilePath& path);
// The names tried in turn when a swap file of the name exists already (the
// swap file of a shell that started this one): 0 is the path itself, 1 to
// SwapFileCandidates - 1 put the number before the file's extension, its
// base cut to keep eight characters. The candidate ends in a NUL, so that
// its Text is the name DOS takes.
constexpr u8 SwapFileCandidates = 100;
using SwapPathText = FixedString<SwapFileNameMax + 1>;
void SwapFileCandidate(StringRef path, u8 n, SwapPathText& candidate);

// The drive parameter block as function 32h hands it out; only the fields the
// drive classes look at are named.
struct DriveParameterBlock {
    u8 Drive;  // 0 for A
    u8 Unit;
    u16 BytesPerSector;
    u8 ClusterMask;
    u8 ClusterShift;
    u16 ReservedSectors;
    u8 FatCount;
    u16 RootEntries;
    u16 FirstDataSector;
    u16 HighestCluster;
    u8 SectorsPerFat;  // low byte of a word from DOS 4 on
    u8 Other[7];
    u8 Dos4Media;
} __attribute__((packed));
static_assert(sizeof(DriveParameterBlock) == 0x18);

// What DOS tells about a drive: the media byte of function 1Ch and, when
// function 32h knows the drive, its parameter block.
struct DriveFacts {
    u8 Media = 0;
    bool Known = false;
    DriveParameterBlock Block = {};
};

namespace DriveClasses {
constexpr u8 Diskette360 = 0;
constexpr u8 Diskette720 = 1;
constexpr u8 Diskette1200 = 2;
constexpr u8 Diskette1440 = 3;
constexpr u8 OtherDiskette = 4;
constexpr u8 MediaFdLongFat = 5;
constexpr u8 FixedDisk = 6;
constexpr u8 SingleFat = 7;
constexpr u8 OtherDrive = 8;
constexpr u8 Other = 9;
constexpr u8 NoDrive = 10;
}  // namespace DriveClasses

struct DriveClassResult {
    u8 Class;
    char RealLetter;
};

// The class of the drive of a letter from what DOS said about it.
DriveClassResult ClassifyDrive(char letter, const DriveFacts& facts, Dos::Version version);
constexpr bool IsDisketteClass(u8 driveClass) { return driveClass <= DriveClasses::OtherDiskette; }

// What DOS is to load and the text of its command tail.
struct ChildCommand {
    FixedString<127> Program;
    FixedString<127> Params;
};

// True for a program file with the extension BAT, in either case.
bool IsBatchFile(StringRef program);

// An empty command or shell: the interpreter comspec, with "/C command" for a
// command. Otherwise the command's first word is the program, exactly as
// written, and the rest from the first space on is the tail; a batch file
// cannot be loaded as a program and goes through the interpreter as well.
void SplitCommand(StringRef command, bool shell, StringRef comspec, ChildCommand& child);
// True when SplitCommand hands the command to the interpreter.
bool RunsThroughInterpreter(StringRef command, bool shell);

// The two strings the core hands DOS, cut to what DOS takes.
struct ExecStrings {
    char ProgramPath[64];   // up to 63 characters and a NUL
    u8 CommandTail[128];    // length byte (0 to 126), the characters, CR
};
static_assert(sizeof(ExecStrings) == 192);
constexpr u8 CommandTailEnd = 0x0D;

void BuildExecStrings(StringRef program, StringRef params, ExecStrings& strings);
// Whether DOS takes them whole.
bool ProgramPathFits(StringRef program);
bool CommandTailFits(StringRef params);

// The memory an interactive interpreter will find, in KB, from the bytes
// between the swap boundary and the heap limit.
u16 InterpreterMemoryKb(i32 distance);
