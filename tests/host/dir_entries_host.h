#pragma once

#include <cstdint>

// Control over the host stand-in of the directory list's entry store.
namespace HostDirEntries {

constexpr uint16_t Plenty = 0xFFFF;
// How many records free memory holds (Plenty until set).
void SetRoom(uint16_t records);
bool IsOpen();

}  // namespace HostDirEntries
