/*
 * Holds the calculations behind a swapped run: the size and moves of the region, the swap file's
 * name and space, the class of a drive, the strings for the child and the memory an interpreter
 * gets. The functions work from their arguments and fixed constants and keep no state between
 * calls, so their order is free except where one's result feeds another. Those that fill a
 * reference parameter overwrite what it held.
 */
#include "executor/swap_rules.h"

#include "runtime/case_map.h"

namespace {

constexpr u8 MediaFixedDisk = 0xF8;
constexpr u8 MediaFirstDiskette = 0xF9;
constexpr u8 MediaFd = 0xFD;
constexpr u8 MediaUnknown = 0xFF;
constexpr u8 Media1440 = 0xF0;

constexpr u16 Clusters360 = 355;
constexpr u16 Clusters720 = 714;
constexpr u16 Clusters720Alternate = 1423;
constexpr u16 Clusters1200 = 2372;
constexpr u16 Clusters1440 = 2848;

constexpr u8 FdFatSectors = 2;
constexpr i32 LargestFree = 0x7FFFFFFF;

constexpr u16 ParagraphBytesShift = 4;
// 64 paragraphs of 16 bytes make one KB.
constexpr u16 KbShiftFromParagraphs = 6;
// One paragraph for the child's memory control block and 240 for the
// interpreter's own needs: 3,856 bytes in all.
constexpr u16 InterpreterReserveParagraphs = 240;

constexpr u16 ProgramPathMax = sizeof(ExecStrings::ProgramPath) - 1;
// Two bytes are set aside, the count in front and the end mark behind.
constexpr u16 CommandTailMax = sizeof(ExecStrings::CommandTail) - 2;

}  // namespace

// Compares linear addresses, so two segment and offset pairs for the same byte are 0 apart. The
// result is negative when high lies below low.
i32 LinearDistance(FarAddress high, FarAddress low) { return i32(high.Linear() - low.Linear()); }

// A part of a page takes a whole one: 40,000 bytes need 3 pages.
u16 EmsPageCount(i32 swapSize) { return u16((swapSize + (EmsPageBytes - 1)) / EmsPageBytes); }

// Rounds up in the same way, so 1,025 bytes need 2 KB.
u16 XmsKilobytes(i32 swapSize) { return u16((swapSize + (XmsKbBytes - 1)) / XmsKbBytes); }

EmsMoveRegion EmsMoveOut(i32 swapSize, u16 segment, u16 handle) {
    // Starts as all zeros, which leaves both offsets, the logical page and the conventional side's
    // handle at 0.
    EmsMoveRegion move{};
    move.Length = u32(swapSize);
    move.FromType = EmsConventional;
    move.FromSegment = segment;
    move.ToType = EmsExpanded;
    move.ToHandle = handle;
    return move;
}

XmsMoveBlock XmsMoveOut(i32 swapSize, u16 segment, u16 handle) {
    XmsMoveBlock move{};
    move.Length = u32(swapSize);
    // A far address with its offset in the low word, here 0; FromHandle stays 0 and so marks
    // conventional memory.
    move.FromOffset = u32(segment) << 16;
    move.ToHandle = handle;
    return move;
}

i32 FreeBytes(u16 sectorsPerCluster, u16 freeClusters, u16 bytesPerSector) {
    u32 cluster = u32(sectorsPerCluster) * bytesPerSector;
    // The bound is found by division because the full product could overflow 32 bits. The test for
    // zero keeps a drive that reports no cluster size from dividing by zero; it comes out with 0
    // bytes free.
    if (cluster != 0 && freeClusters > u32(LargestFree) / cluster) return LargestFree;
    return i32(cluster * freeClusters);
}

char SwapDriveLetter(StringRef name, u8 currentDrive) {
    DrivePath split = SplitDrivePath(name);
    if (!split.NamesDrive) return DriveLetter(currentDrive);
    // A character before the colon that is no valid drive is handed back as it stands, so the
    // caller sees what was written.
    return split.DriveValid ? DriveLetter(split.Drive) : name[0];
}

void FullSwapPath(StringRef name, StringRef directory, SwapFilePath& path) {
    DrivePath split = SplitDrivePath(name);
    bool fromRoot = split.Rest.Length != 0 && split.Rest[0] == PathBackslash;
    constexpr u16 DriveLength = 2;  // "X:"
    path.Clear();
    // A name with both a drive and a leading backslash is already complete; the directory is not
    // used.
    if (fromRoot && split.NamesDrive) {
        path.Append(name);
        return;
    }
    path.Append(directory.Left(fromRoot ? DriveLength : directory.Length));
    // A root directory such as "C:\" ends in a backslash already and must not get a second one.
    if (!fromRoot && path.Last() != PathBackslash) path.Append(PathBackslash);
    path.Append(split.Rest);
}

void SwapFileCandidate(StringRef path, u8 n, SwapPathText& candidate) {
    constexpr u16 BaseMax = 8;
    constexpr u8 Ten = 10;
    u16 file = path.Length;
    while (file > 0 && path[u16(file - 1)] != PathBackslash && path[u16(file - 1)] != DriveColon) --file;
    // Searched from the file part on, so a dot in a directory name does not count: in
    // "C:\A.B\SWAP" the number goes at the end.
    u16 dot = u16(file + path.From(file).Find('.'));
    u16 digits = n == 0 ? 0 : n < Ten ? 1 : 2;
    u16 baseEnd = u16(file + BaseMax - digits);
    // A short base keeps all its letters: "DUV.SWP" with 5 gives "DUV5.SWP". A long one loses just
    // enough at its end to make room for the digits.
    u16 insert = digits != 0 && baseEnd < dot ? baseEnd : dot;
    candidate.Clear();
    for (u16 i = 0; i <= path.Length; ++i) {
        if (i == insert && digits != 0) {
            if (digits == 2) candidate.Append(char('0' + n / Ten));
            candidate.Append(char('0' + n % Ten));
        }
        // Leaves out the characters between the insertion point and the extension, which are those
        // the number replaces.
        if (i < path.Length && (i < insert || i >= dot)) candidate.Append(path[i]);
    }
    // Cut before the NUL is added, so the terminator cannot be the part that is lost.
    candidate.Truncate(SwapFileNameMax);
    candidate.Append('\0');
}

DriveClassResult ClassifyDrive(char letter, const DriveFacts& facts, Dos::Version version) {
    using namespace DriveClasses;
    DriveClassResult result{NoDrive, letter};
    u8 drive = DriveIndex(letter);
    if (drive == NotADrive) return result;
    // Nothing below may read the block unless it was filled in.
    if (!facts.Known) return result;

    const DriveParameterBlock& block = facts.Block;
    u8 media = facts.Media;
    // On DOS 4 an unknown media byte is replaced by the one in the block, which sits a byte later
    // there than the older layout has it.
    if (version.Major == 4 && media == MediaUnknown) media = block.Dos4Media;

    // A block that belongs to another drive says nothing about this letter's own medium, so the
    // real drive's letter is returned and the tests below are skipped.
    if (block.Drive != drive) {
        result.Class = OtherDrive;
        result.RealLetter = DriveLetter(block.Drive);
        return result;
    }
    // Goes before the media tests, which would otherwise class a drive with one FAT by its media
    // byte.
    if (block.FatCount == 1) {
        result.Class = SingleFat;
    } else if (media == MediaFixedDisk) {
        result.Class = FixedDisk;
    } else if (media == MediaFd && block.SectorsPerFat != FdFatSectors) {
        // Must be caught before the general diskette range, which includes FDh as well.
        result.Class = MediaFdLongFat;
    } else if (media >= MediaFirstDiskette) {
        switch (block.HighestCluster) {
        case Clusters360: result.Class = Diskette360; break;
        case Clusters720:
        // Two cluster counts lead to the same class, 714 and 1,423.
        case Clusters720Alternate: result.Class = Diskette720; break;
        case Clusters1200: result.Class = Diskette1200; break;
        default: result.Class = OtherDiskette; break;
        }
    } else if (media == Media1440 && block.HighestCluster == Clusters1440) {
        // Needs both the media byte and the cluster count, since F0h alone does not settle the
        // class.
        result.Class = Diskette1440;
    } else {
        result.Class = Other;
    }
    return result;
}

bool IsBatchFile(StringRef program) {
    constexpr char BatchExtension[] = ".BAT";
    constexpr u16 ExtensionLength = sizeof BatchExtension - 1;
    // A shorter name would make the start of the tail wrap round.
    if (program.Length < ExtensionLength) return false;
    StringRef tail = program.From(u16(program.Length - ExtensionLength));
    for (u16 i = 0; i < ExtensionLength; ++i)
        if (UpperChar(tail[i]) != BatchExtension[i]) return false;
    return true;
}

bool RunsThroughInterpreter(StringRef command, bool shell) {
    // Just the first word is tested, so "EDIT GO.BAT" is loaded directly while "go.bat x" goes to
    // the interpreter.
    return shell || command.IsEmpty() || IsBatchFile(command.Left(command.Find(' ')));
}

void SplitCommand(StringRef command, bool shell, StringRef comspec, ChildCommand& child) {
    child.Program.Clear();
    child.Params.Clear();
    if (RunsThroughInterpreter(command, shell)) {
        // An empty comspec leaves the program empty too; the caller has to deal with that.
        child.Program = comspec;
        if (!command.IsEmpty()) {
            child.Params = StringRef("/C ");
            child.Params.Append(command);
        }
        return;
    }
    u16 space = command.Find(' ');
    child.Program = command.Left(space);
    // Starts at the space itself: "EDIT A.TXT" gives the tail " A.TXT".
    child.Params = command.From(space);
}

void BuildExecStrings(StringRef program, StringRef params, ExecStrings& strings) {
    u16 n = program.Length < ProgramPathMax ? program.Length : ProgramPathMax;
    // Fills the whole array, so nothing of an earlier command is left and at least one NUL follows
    // the name.
    for (u16 i = 0; i < sizeof strings.ProgramPath; ++i) strings.ProgramPath[i] = i < n ? program[i] : 0;

    n = params.Length < CommandTailMax ? params.Length : CommandTailMax;
    // The count leaves out the end mark: " A.TXT" stores 6 here and its end mark at index 7.
    strings.CommandTail[0] = u8(n);
    for (u16 i = 1; i < sizeof strings.CommandTail; ++i) strings.CommandTail[i] = 0;
    for (u16 i = 0; i < n; ++i) strings.CommandTail[1 + i] = u8(params[i]);
    // With the longest tail this is the last byte of the array, which is why CommandTailMax is two
    // less than its size.
    strings.CommandTail[1 + n] = CommandTailEnd;
}

bool ProgramPathFits(StringRef program) { return program.Length <= ProgramPathMax; }

bool CommandTailFits(StringRef params) { return params.Length <= CommandTailMax; }

u16 InterpreterMemoryKb(i32 distance) {
    // The distance must cover at least the 3,856 reserved bytes, as the unsigned subtractions
    // below would wrap round. For 400,000 bytes there are 25,000 paragraphs; taking off 1 and 240
    // leaves 24,759, or 386 whole KB.
    u32 paragraphs = u32(distance) >> ParagraphBytesShift;
    u16 n = u16(paragraphs - 1);
    return u16(u16(n - InterpreterReserveParagraphs) >> KbShiftFromParagraphs);
}
