#pragma once

#include "runtime/dos.h"

// The DOS file services a save uses: DOS in the programs, a disk in memory
// that can misreport its writes in host tests (tests/host/file_store_host.cpp).
namespace FileStore {

using Error = Dos::Error;

[[nodiscard]] Error Create(const char* name, u16& handle);      // no attributes
[[nodiscard]] Error OpenToRead(const char* name, u16& handle);
[[nodiscard]] Error Write(u16 handle, const char* data, u16 count, u16& written);
[[nodiscard]] Error Read(u16 handle, char* data, u16 count, u16& read);
[[nodiscard]] Error Close(u16 handle);
[[nodiscard]] Error Delete(const char* name);
[[nodiscard]] Error Rename(const char* from, const char* to);
// Whether a directory entry of that name is there.
bool Exists(const char* name);
// False when the drive of name says it has too few free clusters for a new
// file of that many bytes; true when it has them or cannot tell.
bool HasRoomFor(const char* name, u16 bytes);

}  // namespace FileStore
