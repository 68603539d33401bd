#pragma once

#include "runtime/dos.h"
#include "runtime/dos_path.h"
#include "runtime/fixed_string.h"

// The last source files chosen, full paths in upper case, most recent first,
// as the file DUVRECNT.LST in the start directory keeps them: one path a
// line, each line ended by CR LF. Reading takes what it can: CR LF, LF or CR
// ends a line, Ctrl-Z ends the data, and a line that is empty, longer than a
// path, holds a control character or a wildcard, repeats an earlier one or
// comes after the eighth entry is skipped.
class RecentFiles {
public:
    static constexpr u8 Max = 8;
    static constexpr u16 FileMaxSize = Max * (DosPathMax + 2);

    u8 Count() const { return count_; }
    StringRef At(u8 index) const { return paths_[index]; }
    // To the front, in upper case; the same path further down goes, and the
    // ninth drops off. A name that no entry may be is not added: empty,
    // longer than a path, with a control character or a wildcard.
    void Add(StringRef path);
    // To the end, as Add takes it, unless the list holds it or is full.
    void Append(StringRef path);

    // Reads the file fed in pieces of any size. With qualify, each line is
    // taken as qualify gives it back (as written when that is empty), before
    // it is compared with the entries before it.
    using Qualifier = DosPathName (*)(StringRef line);
    class Reader {
    public:
        explicit Reader(RecentFiles& list, Qualifier qualify = nullptr) : list_(list), qualify_(qualify) {
            list_ = RecentFiles{};
        }
        void Feed(const char* data, u16 count);
        // Takes a last line that no line end closed.
        void Finish();

    private:
        void EndLine();

        RecentFiles& list_;
        Qualifier qualify_;
        DosPathName line_;
        bool tooLong_ = false;
        bool ended_ = false;
    };

    static RecentFiles Parse(StringRef bytes);
    u16 Format(char (&image)[FileMaxSize]) const;

private:
    // The index of path (in upper case), or Count() when the list lacks it.
    u8 Find(const DosPathName& path) const;

    DosPathName paths_[Max];
    u8 count_ = 0;
};

constexpr StringRef RecentFilesName("DUVRECNT.LST");

// The list in the start directory (HomeDir), every entry qualified as DOS
// qualifies it from the current directory; empty when the file is missing.
RecentFiles LoadRecentFiles();
// Puts the full path of SourceFile, in the current directory, at the front
// of the list and saves it whole or not at all (a device is not put there,
// and an unchanged list is not saved again). Ok, or the DOS error of a save
// that failed; the list on disk then stays as it was.
[[nodiscard]] Dos::Result<void> RememberSourceFile();
