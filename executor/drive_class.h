#pragma once

#include "runtime/dos.h"
#include "runtime/types.h"

// What kind of drive a letter names, from what DOS tells about it: the swap
// file goes on no diskette.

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

// What IOCTL 4408h says of a drive's medium.
enum class DriveMedium : u8 { Unknown, Removable, Fixed };

// What DOS tells about a drive: IOCTL 4408h and 4409h, the media byte of
// function 1Ch and, when function 32h knows the drive, its parameter block.
struct DriveFacts {
    DriveMedium Medium = DriveMedium::Unknown;
    bool Remote = false;
    u8 Media = 0;
    bool Known = false;
    DriveParameterBlock Block = {};
};

// The diskette classes come first, up to OtherDiskette.
enum class DriveClass : u8 {
    Diskette360,
    Diskette720,
    Diskette1200,
    Diskette1440,
    OtherDiskette,
    MediaFdLongFat,
    FixedDisk,
    SingleFat,
    OtherDrive,  // the letter stands for another drive: RealLetter
    Other,
    NoDrive,
};

struct DriveClassResult {
    DriveClass Class;
    char RealLetter;
};

// The class of the drive of a letter from what DOS said about it. DOS's own
// answers come first: a removable medium is a diskette whatever its
// parameter block says (emulators invent one), a remote drive is Other; the
// block's media byte and clusters tell the rest, and which diskette.
DriveClassResult ClassifyDrive(char letter, const DriveFacts& facts, Dos::Version version);
constexpr bool IsDisketteClass(DriveClass driveClass) { return driveClass <= DriveClass::OtherDiskette; }
