#pragma once

#include "runtime/dos_path.h"
#include "runtime/fixed_string.h"

// Where a directory list reads directories from: the DOS directory search in
// the programs, a scripted stand-in in host tests. Errors are DOS error codes,
// 0 for success.
namespace DirSource {

using Error = u16;

struct Entry {
    FixedString<12> Name;
    u8 Attribute;
};

// The current drive and its current directory: "C:\" or "C:\TOOLS\SUB".
Error CurrentDirectory(DosDirectory& path);

// One search at a time. First starts it over pattern, a directory path that
// ends in a mask ("C:\TOOLS\*.*"), for the entries the attribute set admits;
// Next continues it. The end of the search is NoMoreFiles (or FileNotFound
// when nothing matched at all).
Error First(StringRef pattern, u8 attributes, Entry& entry);
Error Next(Entry& entry);

}  // namespace DirSource
