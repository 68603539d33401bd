#pragma once

#include "runtime/dos_path.h"
#include "runtime/fixed_string.h"

// The last source files chosen, full paths, most recent first, as the file
// DUVRECNT.LST in the start directory keeps them: one path a line, each
// line ended by CR LF. A damaged file is an empty list, never an error.
class RecentFiles {
public:
    static constexpr u8 Max = 8;
    static constexpr u16 FileMaxSize = Max * (DosPathMax + 2);

    u8 Count() const { return count_; }
    StringRef At(u8 index) const { return paths_[index]; }
    // To the front; the same path further down goes, and the ninth drops off.
    void Add(StringRef path);

    // The file's bytes: a line not ended by CR LF, an empty or too long one,
    // a control character or more than Max lines make it damaged.
    static RecentFiles Parse(StringRef bytes);
    u16 Format(char (&image)[FileMaxSize]) const;

private:
    DosPathName paths_[Max];
    u8 count_ = 0;
};

constexpr StringRef RecentFilesName("DUVRECNT.LST");

// The list in the start directory (HomeDir); empty when it is missing or damaged.
RecentFiles LoadRecentFiles();
// Puts the full path of SourceFile, in the current directory, at the front
// of the list and saves it whole or not at all; a list that cannot be
// saved stays as it was.
void RememberSourceFile();
