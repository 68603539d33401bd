/*
 * Sorts a drive into a class in two steps. ClassifyByBlock judges by the parameter block and media
 * byte alone; ClassifyDrive then lets the removable and remote answers overrule that. The order of
 * the tests matters in both, as the first match wins.
 */
#include "executor/drive_class.h"

#include "runtime/drive_path.h"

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

DriveClassResult ClassifyByBlock(char letter, const DriveFacts& facts, Dos::Version version) {
    DriveClassResult result{DriveClass::NoDrive, letter};
    u8 drive = DriveIndex(letter);
    // Without a block the answer is NoDrive for now; ClassifyDrive can still replace it for a
    // removable or remote drive.
    if (!facts.Known) return result;

    const DriveParameterBlock& block = facts.Block;
    u8 media = facts.Media;
    // From DOS 4 on the FAT size is a word, which moves the media byte one place further in the
    // block.
    if (version.Major == 4 && media == MediaUnknown) media = block.Dos4Media;

    if (block.Drive != drive) {
        result.Class = DriveClass::OtherDrive;
        result.RealLetter = DriveLetter(block.Drive);
        return result;
    }
    // Tested before the media byte: a drive with one FAT is SingleFat even when its media byte is
    // F8h.
    if (block.FatCount == 1) {
        result.Class = DriveClass::SingleFat;
    } else if (media == MediaFixedDisk) {
        result.Class = DriveClass::FixedDisk;
    } else if (media == MediaFd && block.SectorsPerFat != FdFatSectors) {
        // This class lies outside the diskette classes, so such a drive passes as no diskette
        // unless DOS calls it removable.
        result.Class = DriveClass::MediaFdLongFat;
    } else if (media >= MediaFirstDiskette) {
        switch (block.HighestCluster) {
        case Clusters360: result.Class = DriveClass::Diskette360; break;
        case Clusters720:
        case Clusters720Alternate: result.Class = DriveClass::Diskette720; break;
        case Clusters1200: result.Class = DriveClass::Diskette1200; break;
        default: result.Class = DriveClass::OtherDiskette; break;
        }
    } else if (media == Media1440 && block.HighestCluster == Clusters1440) {
        // F0h lies below the diskette range tested above and so needs its own test; with another
        // cluster count it ends as Other.
        result.Class = DriveClass::Diskette1440;
    } else {
        result.Class = DriveClass::Other;
    }
    return result;
}

}  // namespace

DriveClassResult ClassifyDrive(char letter, const DriveFacts& facts, Dos::Version version) {
    if (DriveIndex(letter) == NotADrive) return DriveClassResult{DriveClass::NoDrive, letter};
    DriveClassResult result = ClassifyByBlock(letter, facts, version);
    if (facts.Medium == DriveMedium::Removable) {
        // An exact diskette class is kept. Anything else, such as FixedDisk or OtherDrive, becomes
        // OtherDiskette under the letter asked for. Removable also wins over remote.
        if (!IsDisketteClass(result.Class)) result = DriveClassResult{DriveClass::OtherDiskette, letter};
    } else if (facts.Remote) {
        result = DriveClassResult{DriveClass::Other, letter};
    }
    return result;
}
