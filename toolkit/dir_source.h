#pragma once

#include "runtime/dos.h"
#include "runtime/dos_path.h"
#include "runtime/fixed_string.h"

// Where a directory list reads directories from: the DOS directory search in
// the programs, a scripted stand-in in host tests.
namespace DirSource {

struct Entry {
    FixedString<12> Name;
    Dos::Attribute Attribute;
};

// The current drive and its current directory: "C:\" or "C:\TOOLS\SUB".
[[nodiscard]] Dos::Result<void> CurrentDirectory(DosDirectory& path);

// One search at a time. First starts it over pattern, a directory path that
// ends in a mask ("C:\TOOLS\*.*"), for the entries the attribute set admits;
// Next continues it. The end of the search is NoMoreFiles (or FileNotFound
// when nothing matched at all).
[[nodiscard]] Dos::Result<void> First(StringRef pattern, Dos::Attribute attributes, Entry& entry);
[[nodiscard]] Dos::Result<void> Next(Entry& entry);

}  // namespace DirSource
