/*
 * Works out the swap file's drive, full path and alternative names, and the free space of a disk,
 * from its arguments alone. FullSwapPath fixes the place; SwapFileCandidate then varies the file
 * name within such a path.
 */
#include "executor/swap_file_name.h"

#include "runtime/drive_path.h"

namespace {

constexpr i32 LargestFree = 0x7FFFFFFF;

}  // namespace

i32 FreeBytes(u16 sectorsPerCluster, u16 freeClusters, u16 bytesPerSector) {
    u32 cluster = u32(sectorsPerCluster) * bytesPerSector;
    // Divides rather than multiplies, since the product may not fit. With 65,536 bytes a cluster
    // the bound is 32,767 clusters, so 40,000 free ones give LargestFree.
    if (cluster != 0 && freeClusters > u32(LargestFree) / cluster) return LargestFree;
    return i32(cluster * freeClusters);
}

char SwapDriveLetter(StringRef name, u8 currentDrive) {
    DrivePath split = SplitDrivePath(name);
    if (!split.NamesDrive) return DriveLetter(currentDrive);
    return split.DriveValid ? DriveLetter(split.Drive) : name[0];
}

void FullSwapPath(StringRef name, StringRef directory, DosPathName& path) {
    DrivePath split = SplitDrivePath(name);
    bool fromRoot = split.Rest.Length != 0 && split.Rest[0] == PathBackslash;
    constexpr u16 DriveLength = 2;  // "X:"
    path.Clear();
    if (fromRoot && split.NamesDrive) {
        path.Append(name);
        return;
    }
    // With directory "C:\WORK", "\A.SWP" becomes "C:\A.SWP" and "C:A.SWP" becomes "C:\WORK\A.SWP".
    path.Append(directory.Left(fromRoot ? DriveLength : directory.Length));
    if (!fromRoot) EnsureBackslash(path);
    path.Append(split.Rest);
}

void SwapFileCandidate(StringRef path, u8 n, DosPathText& candidate) {
    constexpr u16 BaseMax = 8;
    constexpr u8 Ten = 10;
    u16 file = u16(path.Length - LastPart(path).Length);
    u16 dot = u16(file + path.From(file).Find('.'));
    u16 digits = n == 0 ? 0 : n < Ten ? 1 : 2;
    u16 baseEnd = u16(file + BaseMax - digits);
    // For "C:\LONGNAME.SWP" and 12, file is 3, dot 11 and baseEnd 9, which gives
    // "C:\LONGNA12.SWP".
    u16 insert = digits != 0 && baseEnd < dot ? baseEnd : dot;
    candidate.Clear();
    // Runs one step past the end so that a name without an extension still gets its number.
    for (u16 i = 0; i <= path.Length; ++i) {
        if (i == insert && digits != 0) {
            if (digits == 2) candidate.Append(char('0' + n / Ten));
            candidate.Append(char('0' + n % Ten));
        }
        if (i < path.Length && (i < insert || i >= dot)) candidate.Append(path[i]);
    }
    candidate.Truncate(DosPathMax);
    candidate.Append('\0');
}
