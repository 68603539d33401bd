/*
 * Keeps a scrolling list of one directory's entries: it searches the directory, stores the names
 * in DirEntries, draws them in cells and reacts to the choosing keys. Run loads the listing on
 * first use and then leaves the key loop to ScrollList, which comes back through Take, EntryAt and
 * the drawing overrides. Choosing a directory goes through EnterHighlighted and Enter to Read,
 * which refills the store; choosing a file records its name and ends the loop. The first count_
 * records of the store are the listing, so count_, leftOut_ and the records have to change
 * together. Init must succeed before Run can list anything.
 */
#include "toolkit/dir_list.h"

#include "runtime/dos.h"
#include "runtime/dos_path.h"
#include "runtime/case_map.h"
#include "runtime/decimal.h"
#include "toolkit/dir_entries.h"
#include "toolkit/keys.h"

namespace {

constexpr StringRef AllFiles = "*.*";
constexpr StringRef CurrentName = ".";
constexpr StringRef ParentName = "..";
constexpr StringRef Ellipsis = "...";
constexpr u16 HeaderInFull = 12;   // longer header texts are shortened
constexpr u16 HeaderHead = 2;
constexpr u16 HeaderTail = 7;
// With a ten-digit count the notice takes 19 + 10 + 16 = 45 characters, within the 48 of Notice.
constexpr StringRef FullNoticeHead = " Too many entries: ";
constexpr StringRef OneLeftOut = " is not listed ";
constexpr StringRef SomeLeftOut = " are not listed ";
using Notice = FixedString<48>;

// A directory, a backslash and a mask.
using Pattern = FixedString<DosDirectoryMax + 1 + DirList::MaskMax>;

// A search that matches nothing reports FileNotFound, which counts as an empty result and not as a
// failure.
bool IsEnd(Dos::Result<void> found) {
    return found.ErrorCode() == Dos::Error::NoMoreFiles || found.ErrorCode() == Dos::Error::FileNotFound;
}

DirList::Name Shown(const DirEntries::Record& record) {
    DirList::Name name = StringRef(record.Key, record.Length);
    if (record.IsDirectory) name.Append(PathBackslash);
    return name;
}

// The result points into record, so the record must outlive it. Path building and the test for
// ".." need this form without the backslash.
StringRef Bare(const DirEntries::Record& record) { return StringRef(record.Key, record.Length); }

}  // namespace

// The longest result is a blank, 12 characters and a blank, which fills the 14. "C:\TOOLS\*.*" has
// exactly 12 and stays whole; "C:\TOOLS\SUB\*.*" has 16 and becomes "C:...SUB\*.*".
FixedString<14> DirListHeader(StringRef directory, StringRef mask) {
    Pattern full;
    JoinPath(directory, mask, full);
    FixedString<14> header;
    header.Append(' ');
    if (full.Length > HeaderInFull) {
        header.Append(full.Ref().Left(HeaderHead));
        header.Append(Ellipsis);
        header.Append(full.Ref().From(u16(full.Length - HeaderTail)));
    } else {
        header.Append(full);
    }
    header.Append(' ');
    return header;
}

WindowStatus DirList::Init(u8 c1, u8 r1, u8 c2, u8 r2, const ColourSet& colours, WindowOption options,
                           u16 maxEntries) {
    Dispose();
    SetPosition(0, 0);
    SetKeys(DirListKeys);
    mask_ = AllFiles;
    attributes_ = Dos::Attribute::Any;
    chosen_.Clear();
    order_ = DirOrder::AsRead;
    letterJump_ = false;
    titleIndex_ = NoTitle;
    titleColours_ = colours.Title;
    loaded_ = false;
    failed_ = false;
    leftOut_ = 0;

    WindowStatus status = ScrollList::Init(c1, r1, c2, r2, colours, options);
    if (status != WindowStatus::Ok) return status;
    SetCursorKind(CursorKind::Hidden);
    noticeIndex_ = AddBorderTitle(StringRef(), TitlePosition::BottomCentre, titleColours_.Colour, titleColours_.Mono);
    // The width is tested before the store is opened, so a failure here or in Open leaves no store
    // to close.
    if (Width() < CellWidth) status = WindowStatus::DoesNotFit;
    if (status == WindowStatus::Ok) capacity_ = DirEntries::Open(maxEntries);
    if (status == WindowStatus::Ok && capacity_ == 0) status = WindowStatus::NoMemory;
    if (status != WindowStatus::Ok) {
        capacity_ = 0;
        Window::Dispose();
        SetStatus(status);
        return status;
    }
    // An error here does not fail Init. It is kept in start_, and Load turns it into a failed
    // listing.
    start_ = DirSource::CurrentDirectory(directory_);
    return WindowStatus::Ok;
}

// A nonzero capacity_ means that the store is open. Clearing it makes a second call harmless and
// lets Init call this before anything was opened.
void DirList::Dispose() {
    Window::Dispose();
    if (capacity_ != 0) DirEntries::Close();
    capacity_ = 0;
    count_ = 0;
}

// Clearing loaded_ also gives a list whose last load failed another try. Until the next Run the
// old entries stay, although a path title already shows the new mask.
void DirList::SetFilter(StringRef mask, Dos::Attribute attributes) {
    mask_ = mask;
    attributes_ = attributes;
    loaded_ = false;
    UpdateTitle();
}

void DirList::AddPathTitle() {
    if (titleIndex_ != NoTitle) return;
    titleIndex_ = AddBorderTitle(DirListHeader(directory_, mask_), TitlePosition::TopCentre, titleColours_.Colour,
                                 titleColours_.Mono);
}

void DirList::UpdateTitle() {
    if (titleIndex_ != NoTitle) ReplaceBorderTitle(titleIndex_, DirListHeader(directory_, mask_));
    Notice notice;
    if (leftOut_ != 0) {
        notice.Append(FullNoticeHead);
        notice.Append(Decimal(leftOut_));
        notice.Append(leftOut_ == 1 ? OneLeftOut : SomeLeftOut);
    }
    // With nothing left out the notice is empty, which removes an earlier one.
    ReplaceBorderTitle(noticeIndex_, notice);
    RedrawBorder();
}

DirList::Name DirList::EntryName(u16 index) const { return Shown(DirEntries::Get(index)); }

// Names are kept upper case.
void DirList::Add(StringRef name, Dos::Attribute attribute) {
    // An entry beyond the capacity is only counted, so count_ never passes capacity_.
    if (count_ == capacity_) {
        ++leftOut_;
        return;
    }
    DirEntries::Record record{};
    u16 length = name.Length < DirEntries::KeyMax ? name.Length : DirEntries::KeyMax;
    for (u16 i = 0; i < length; ++i) record.Key[i] = name[i];
    UpperText(record.Key, length);
    record.Length = u8(length);
    record.IsDirectory = HasFlags(attribute, Dos::Attribute::Directory) ? 1 : 0;
    DirEntries::Put(count_++, record);
}

// Takes the entries of a search that started with found and entry, as far
// as they are kept and fit, and counts those that do not fit. Ok at the end
// of the search.
Dos::Result<void> DirList::Collect(Dos::Result<void> found, DirSource::Entry& entry, Keep keep) {
    // The skips below still advance the search, because Next is in the loop header. They come
    // before Add, so that a skipped entry is never counted as left out.
    for (; found.IsOk(); found = DirSource::Next(entry)) {
        bool isDirectory = HasFlags(entry.Attribute, Dos::Attribute::Directory);
        if (HasFlags(entry.Attribute, Dos::Attribute::VolumeLabel)) continue;
        if (entry.Name == CurrentName || entry.Name == ParentName) continue;
        if ((keep == Keep::Files && isDirectory) || (keep == Keep::Directories && !isDirectory)) continue;
        Add(entry.Name, entry.Attribute);
    }
    if (IsEnd(found)) return Dos::Ok;
    return found;
}

// Replaces the entries with those of directory. A failing first search leaves
// them as they were; a failure later on has changed them.
Dos::Result<void> DirList::Read(StringRef directory, bool& changed) {
    changed = false;
    Pattern pattern;
    if (!JoinPath(directory, mask_, pattern)) return Dos::Error::PathNotFound;
    DirSource::Entry entry;
    Dos::Result<void> found = DirSource::First(pattern, attributes_, entry);
    // An empty match goes on: Collect then returns Ok at once, and the listing may still get ".."
    // and the subdirectories.
    if (found.IsError() && !IsEnd(found)) return found;

    changed = true;
    count_ = 0;
    leftOut_ = 0;
    if (!IsDriveRoot(directory)) Add(ParentName, Dos::Attribute::Directory);
    // Subdirectories are listed whatever the mask, so that the list can move
    // into them.
    bool directoriesApart = !(mask_ == AllFiles) && HasFlags(attributes_, Dos::Attribute::Directory);
    found = Collect(found, entry, directoriesApart ? Keep::Files : Keep::All);
    if (found.IsOk() && directoriesApart) {
        JoinPath(directory, AllFiles, pattern);
        found = Collect(DirSource::First(pattern, attributes_, entry), entry, Keep::Directories);
    }
    if (found.IsError()) return found;
    // Only the entries that fit are sorted, so those left out are the last ones found, not the
    // last by name.
    if (order_ == DirOrder::ByName) DirEntries::Sort(count_);
    return Dos::Ok;
}

// loaded_ is set even when reading fails, so a later Run reports Failed without trying again until
// SetFilter or Init clears it.
void DirList::Load() {
    loaded_ = true;
    bool changed;
    failed_ = start_.IsError() || Read(directory_, changed).IsError();
    if (failed_) {
        count_ = 0;
        leftOut_ = 0;
        ErrorBeep();
    }
    SetPosition(0, 0);
    UpdateTitle();
}

void DirList::ShowListing() {
    SetPosition(0, 0);
    if (IsShown()) DrawContents();
}

// directory_ changes only after Read has succeeded, so the old directory is still known if the new
// one fails. If the failure came before the records were touched, the old listing stands;
// otherwise it is read again, and if that fails too the list is emptied and marked failed.
void DirList::Enter(StringRef directory) {
    DosDirectory target = directory;
    bool changed;
    if (Read(target, changed).IsOk()) {
        directory_ = target;
        ShowListing();
        UpdateTitle();
        return;
    }
    ErrorBeep();
    if (!changed) return;
    if (Read(directory_, changed).IsError()) {
        count_ = 0;
        leftOut_ = 0;
        failed_ = true;
    }
    ShowListing();
    UpdateTitle();
}

Command DirList::EnterHighlighted() {
    if (count_ == 0) return Command::None;
    // A local copy, since Bare points into it and Enter overwrites the stored records.
    DirEntries::Record entry = DirEntries::Get(Highlighted());
    if (!entry.IsDirectory) {
        chosen_ = Bare(entry);
        return Command::Choose;
    }
    StringRef name = Bare(entry);
    DosDirectory target;
    if (name == ParentName)
        target = ParentDirectory(directory_);
    else if (!JoinPath(directory_, name, target)) {
        ErrorBeep();
        return Command::None;
    }
    Enter(target);
    return failed_ ? Command::Failed : Command::None;
}

// Rows and columns count from 1 inside the window. With 3 cells per row and TopRow() 2, index 7
// lands in row 2 - 2 + 1 = 1, column 1 * 15 + 1 = 16. The index must not lie above the top row, or
// the row would wrap around. An index past the last entry draws a blank cell, which wipes what
// stood there.
void DirList::DrawCell(u16 index) {
    u8 perRow = CellsPerRow();
    u8 row = u8(index / perRow - TopRow() + 1);
    u8 col = u8(index % perRow * CellWidth + 1);
    FixedString<CellWidth> text;
    text.Append(' ');
    ColourPair pair = Colours().WindowText;
    if (index < count_) {
        DirEntries::Record entry = DirEntries::Get(index);
        bool highlighted = index == Highlighted();
        text.Append(Shown(entry));
        if (entry.IsDirectory)
            pair = highlighted ? Colours().ItemAlternateHighlight : Colours().ItemAlternate;
        else if (highlighted)
            pair = Colours().ItemHighlight;
    }
    while (!text.IsFull()) text.Append(' ');
    WriteAt(text, row, col, Attr(pair));
}

void DirList::DrawContents() {
    u8 perRow = CellsPerRow();
    u8 used = u8(perRow * CellWidth);
    // Blanks for the columns right of the last whole cell, at most 14: a width of 47 gives 3
    // cells, 45 columns used and 2 to clear.
    FixedString<80> rest;
    while (rest.Length < Width() - used) rest.Append(' ');
    for (u8 row = 1; row <= PageRows(); ++row) {
        u16 first = u16((TopRow() + row - 1) * perRow);
        for (u8 cell = 0; cell < perRow; ++cell) DrawCell(u16(first + cell));
        if (!rest.IsEmpty()) WriteAt(rest, row, u8(used + 1), Attr(Colours().WindowText));
    }
}

void DirList::HighlightMoved(i32 old) {
    if (old != NoEntry) DrawCell(u16(old));
    DrawCell(Highlighted());
}

void DirList::JumpToLetter(char letter) {
    letter = UpperChar(letter);
    // The search starts after the highlight and ends on it, so that repeating a letter steps
    // through its entries. From entry 3 of 5 it tries 4, 0, 1, 2, 3. An empty list never enters
    // the loop, which also avoids a division by zero.
    for (u16 n = 1; n <= count_; ++n) {
        u16 i = u16((Highlighted() + n) % count_);
        if (DirEntries::Get(i).Key[0] == letter) {
            MoveTo(i);
            return;
        }
    }
}

// The inverse of DrawCell: with 3 cells per row and TopRow() 2, row 1, column 16 gives cell 1 and
// index 2 * 3 + 1 = 7. The leftover columns at the right and blank cells after the last entry give
// NoEntry.
i32 DirList::EntryAt(u8 row, u8 column) const {
    u16 cell = u16((column - 1) / CellWidth);
    if (cell >= CellsPerRow()) return NoEntry;
    u32 index = u32(TopRow() + row - 1) * CellsPerRow() + cell;
    return index < count_ ? i32(index) : NoEntry;
}

Command DirList::Take(ListStep step, const Input& in) {
    switch (step) {
    case ListStep::Choose:
        return EnterHighlighted();
    // Letters end here whether or not jumping is enabled, and a space never jumps.
    case ListStep::Letter:
        if (letterJump_ && in.Char != ' ') JumpToLetter(char(in.Char));
        return Command::None;
    default:
        return ScrollList::Take(step, in);
    }
}

void DirList::Run() {
    if (Status() != WindowStatus::Ok) {
        SetLastCommand(Command::Failed);
        return;
    }
    if (!loaded_) Load();
    // Tested apart from loading, because failed_ may remain from an earlier Run.
    if (failed_) {
        SetLastCommand(Command::Failed);
        return;
    }
    ScrollList::Run();
}
