#pragma once

#include "runtime/dos.h"

// The DOS file services a save uses: DOS in the programs, a disk in memory
// that can misreport its writes in host tests (tests/host/file_store_host.cpp).
namespace FileStore {

// Create and OpenToRead give the handle (Create with no attributes), Write
// and Read the bytes they moved.
[[nodiscard]] Dos::Result<u16> Create(const char* name);
[[nodiscard]] Dos::Result<u16> OpenToRead(const char* name);
[[nodiscard]] Dos::Result<u16> Write(u16 handle, const char* data, u16 count);
[[nodiscard]] Dos::Result<u16> Read(u16 handle, char* data, u16 count);
[[nodiscard]] Dos::Result<void> Close(u16 handle);
[[nodiscard]] Dos::Result<void> Delete(const char* name);
[[nodiscard]] Dos::Result<void> Rename(const char* from, const char* to);
// Whether a directory entry of that name is there.
bool Exists(const char* name);
// False when the drive of name says it has too few free clusters for a new
// file of that many bytes; true when it has them or cannot tell.
bool HasRoomFor(const char* name, u16 bytes);

}  // namespace FileStore
