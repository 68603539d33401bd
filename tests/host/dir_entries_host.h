#pragma once

#include <cstdint>

// Control over the host stand-in of the directory list's entry store.
namespace HostDirEntries {

// How many records free memory holds (default: plenty).
void SetRoom(uint16_t records);
bool IsOpen();

}  // namespace HostDirEntries
