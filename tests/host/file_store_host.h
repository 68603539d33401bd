#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "runtime/dos_result.h"

// Control over the host stand-in of the file store: a disk in memory, names
// as given, that can run out of room and then answer a write as DOS does
// (a short count) or as a DOS that misreports it.
namespace HostFileStore {

enum class FullDisk : uint8_t {
    ShortCount,    // the write takes what fits and says so
    FullCount,     // it says it took everything, the file keeps its size and reads back zeros
    FullCountNoData,  // it says it took everything, and the file reads back empty
};

struct Disk {
    std::map<std::string, std::string> Files;
    // Bytes the disk takes before it is full.
    uint32_t Free = 0xFFFFFFFF;
    // Whether the disk's free space is told as it is (else it says there is
    // room whatever is left, as a DOS that cannot tell).
    bool TellsFree = true;
    FullDisk WhenFull = FullDisk::ShortCount;
    // false: a create leaves the bytes of a file already there, and writes
    // overwrite them from the start.
    bool CreateEmpties = true;
    // A step that fails with that DOS error: "create", "write", "close",
    // "open", "read", "delete", "rename" (the first call of it only).
    std::map<std::string, Dos::Error> Fails;
    // The steps in order, with their names: "create C:\X.$$$".
    std::vector<std::string> Log;
};

Disk& Get();
void Reset();

}  // namespace HostFileStore
