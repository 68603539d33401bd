#pragma once

#include "runtime/fixed_string.h"
#include "toolkit/dir_source.h"
#include "toolkit/keys.h"
#include "toolkit/scroll_list.h"

enum class DirOrder : u8 {
    AsRead,  // as the directory search returns them
    ByName,  // ascending byte order of the names, a directory's without its backslash
};

// The header of a list in directory (no trailing backslash except at a root)
// with mask: " C:\TOOLS\*.* ", a text of more than 12 characters shortened to
// its first two characters, "..." and its last seven.
FixedString<14> DirListHeader(StringRef directory, StringRef mask);

// The directory list's keys, and what row 25 says of them.
inline constexpr ListKey DirListKeys[] = {
    {Action::Help, ListStep::Nothing, "F1 Help"},
    {Action::Up, ListStep::Up, "Arrows, PgUp, PgDn move"},
    {Action::Down, ListStep::Down, {}},
    {Action::Left, ListStep::Left, {}},
    {Action::Right, ListStep::Right, {}},
    {Action::PageUp, ListStep::PageUp, {}},
    {Action::PageDown, ListStep::PageDown, {}},
    {Action::Home, ListStep::First, {}},
    {Action::End, ListStep::Last, {}},
    {Action::Char, ListStep::Letter, "a letter jumps"},
    {Action::Enter, ListStep::Choose, "Enter picks or opens"},
    {Action::Escape, ListStep::Close, "Esc back"},
    {Action::RightClick, ListStep::Close, {}},
};

// A list of the entries of one directory in cells of 15 columns, filled row by
// row. Subdirectories end in a backslash and carry the alternate colours;
// below a root ".." comes first in a listing, "." and volume labels never.
// A directory with more entries than memory holds is listed as far as they
// fit, and the bottom line of the frame says how many are missing.
// Enter on a directory moves the list into it; Enter on a file ends Run with
// Command::Choose.
class DirList : public ScrollList {
public:
    static constexpr u8 CellWidth = 15;
    static constexpr u8 MaskMax = 12;  // an 8.3 name
    using Name = FixedString<13>;      // as shown: a directory's ends in a backslash

    // The list starts in the current directory and holds at most maxEntries
    // entries, outside the data segment (toolkit/dir_entries.h), as far as
    // free memory has room. Returns the construction status; NoMemory when not
    // even one entry fits. A list made again first gives back what the last
    // Init took.
    WindowStatus Init(u8 c1, u8 r1, u8 c2, u8 r2, const ColourSet& colours, WindowOption options, u16 maxEntries);
    void Dispose();

    // Takes effect at the next Run, which reads the directory again.
    void SetFilter(StringRef mask, Dos::Attribute attributes);
    void SetOrder(DirOrder order) { order_ = order; }
    // The directory and mask in the top line of the frame.
    void AddPathTitle();
    // A letter moves the highlight to the next entry that starts with it.
    void EnableLetterJump() { letterJump_ = true; }

    // Reads keys until a file is chosen (Command::Choose) or Esc (Command::Escape); ends
    // at once with Command::Failed when nothing could be read. The mouse: a click
    // highlights the entry under the pointer and a double click chooses it
    // as Enter does; a click on the top or bottom line of the frame scrolls a
    // page; a right click is Esc.
    void Run();

    StringRef ChosenName() const { return chosen_; }
    // No trailing backslash except at a root: "C:\" or "C:\TOOLS".
    StringRef ChosenDirectory() const { return directory_; }

    u16 EntryCount() const override { return count_; }
    Name EntryName(u16 index) const;
    // Entries of the directory that did not fit.
    u32 LeftOut() const { return leftOut_; }
    u16 Highlighted() const { return HighlightedEntry() == NoEntry ? 0 : u16(HighlightedEntry()); }

protected:
    void DrawContents() override;
    u8 EntriesPerRow() const override { return CellsPerRow(); }
    i32 EntryAt(u8 row, u8 column) const override;
    Command Take(ListStep step, const Input& in) override;
    void HighlightMoved(i32 old) override;

private:
    enum class Keep : u8 { All, Files, Directories };

    u8 CellsPerRow() const { return u8(Width() / CellWidth); }

    void Add(StringRef name, Dos::Attribute attribute);
    Dos::Result<void> Collect(Dos::Result<void> found, DirSource::Entry& entry, Keep keep);
    Dos::Result<void> Read(StringRef directory, bool& changed);
    void Load();
    void Enter(StringRef directory);
    Command EnterHighlighted();
    void ShowListing();
    void UpdateTitle();

    void DrawCell(u16 index);
    void JumpToLetter(char letter);

    u16 capacity_ = 0;
    u16 count_ = 0;
    DosDirectory directory_;
    FixedString<MaskMax> mask_;
    Dos::Attribute attributes_ = Dos::Attribute::None;
    FixedString<12> chosen_;
    DirOrder order_ = DirOrder::AsRead;
    bool letterJump_ = false;
    u16 titleIndex_ = NoTitle;
    u16 noticeIndex_ = NoTitle;  // in the bottom line of the frame, while full
    ColourPair titleColours_{};
    Dos::Result<void> start_;  // of finding the current directory
    bool loaded_ = false;
    bool failed_ = false;  // nothing valid is listed
    u32 leftOut_ = 0;      // entries of the listing that did not fit
};
