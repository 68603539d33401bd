/*
 * Keeps one directory's entries in a heap array and lets the user walk it in a window of
 * fixed-width cells. Run loads the listing when it is stale and then turns input into commands
 * until a file is chosen, Esc is pressed or reading fails. Entering a directory refills the same
 * array, so a failed move may have to read the old directory again. Moves of the highlight go
 * through Place, which scrolls and redraws as little as it can. Init has to succeed before Run
 * shows anything, and Dispose gives the array back.
 */
#include "toolkit/dir_list.h"

#include "runtime/dos.h"
#include "runtime/dos_path.h"
#include "runtime/heap.h"
#include "runtime/case_map.h"
#include "toolkit/keys.h"

namespace {

constexpr StringRef AllFiles = "*.*";
constexpr StringRef CurrentName = ".";
constexpr StringRef ParentName = "..";
constexpr StringRef Ellipsis = "...";
constexpr u16 HeaderInFull = 12;   // longer header texts are shortened
constexpr u16 HeaderHead = 2;
constexpr u16 HeaderTail = 7;
constexpr StringRef FullNotice = " Too many entries: some are not listed ";

// A directory, a backslash and a mask.
using Pattern = FixedString<DosDirectoryMax + 1 + DirList::MaskMax>;

// FileNotFound counts as an end too: a mask that matches nothing is an empty result, not a
// failure.
bool IsEnd(Dos::Error error) { return error == Dos::NoMoreFiles || error == Dos::FileNotFound; }

template <typename T>
void Swap(T& a, T& b) {
    T t = a;
    a = b;
    b = t;
}

// Bytes compare as unsigned, so characters above 127 sort after the ASCII ones even where char is
// signed. When one name is the start of the other, the shorter comes first.
bool Before(StringRef a, StringRef b) {
    u16 n = a.Length < b.Length ? a.Length : b.Length;
    for (u16 i = 0; i < n; ++i)
        if (a[i] != b[i]) return u8(a[i]) < u8(b[i]);
    return a.Length < b.Length;
}

}  // namespace

// The longest text is 12 characters plus a blank on either side, which fills the 14.
// "C:\TOOLS\*.*" has exactly 12 and stays whole; "C:\TOOLS\SUB\*.*" has 16 and becomes
// "C:...SUB\*.*", 2 + 3 + 7 characters.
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
                           u16 memoryLimit) {
    // Gives back the array of an earlier Init before entries_ is set again, and leaves entries_
    // null and capacity_ 0 for the early returns below.
    Dispose();
    highlight_ = 0;
    top_ = 0;
    mask_ = AllFiles;
    attributes_ = Dos::Attribute::Any;
    chosen_.Clear();
    order_ = DirOrder::AsRead;
    letterJump_ = false;
    titleIndex_ = NoTitle;
    titleColours_ = colours.Title;
    loaded_ = false;
    failed_ = false;
    full_ = false;

    WindowStatus status = Window::Init(c1, r1, c2, r2, colours, options);
    if (status != WindowStatus::Ok) return status;
    // The notice title is made empty here so that UpdateTitle can fill and clear it by its index
    // later.
    noticeIndex_ = AddBorderTitle(StringRef(), TitlePosition::BottomCentre, titleColours_.Colour, titleColours_.Mono);
    // A window narrower than one cell would make CellsPerRow 0, and the drawing and moving code
    // divides by it.
    if (Width() < CellWidth) status = WindowStatus::DoesNotFit;
    u16 bytes = Runtime::ProgramHeap.LargestFree();
    if (memoryLimit < bytes) bytes = memoryLimit;
    // Rounds down to whole entries: 1000 bytes give 71 entries in 994 bytes. A 16-bit byte count
    // allows at most 4681 entries, so indexes and their sums fit in 16 bits.
    capacity_ = u16(bytes / BytesPerEntry);
    if (status == WindowStatus::Ok && capacity_ != 0)
        entries_ = static_cast<Entry*>(Runtime::ProgramHeap.Allocate(u16(capacity_ * BytesPerEntry)));
    // Covers both a failed allocation and a capacity of 0, for which nothing was allocated.
    if (status == WindowStatus::Ok && entries_ == nullptr) status = WindowStatus::NoMemory;
    if (status != WindowStatus::Ok) {
        capacity_ = 0;
        Window::Dispose();
        SetStatus(status);
        return status;
    }
    // An error here does not fail Init. Load picks it up, and the first Run then ends with
    // Command::Failed.
    startError_ = DirSource::CurrentDirectory(directory_);
    return WindowStatus::Ok;
}

void DirList::Dispose() {
    Window::Dispose();
    Runtime::ProgramHeap.Release(entries_);
    entries_ = nullptr;
    capacity_ = 0;
    count_ = 0;
}

// The title changes at once, but the old entries stay until the next Run sees loaded_ cleared and
// reads again.
void DirList::SetFilter(StringRef mask, Dos::Attribute attributes) {
    mask_ = mask;
    attributes_ = attributes;
    loaded_ = false;
    UpdateTitle();
}

void DirList::AddPathTitle() {
    // A second call keeps the title already made.
    if (titleIndex_ != NoTitle) return;
    titleIndex_ = AddBorderTitle(DirListHeader(directory_, mask_), TitlePosition::TopCentre, titleColours_.Colour,
                                 titleColours_.Mono);
}

void DirList::UpdateTitle() {
    if (titleIndex_ != NoTitle) ReplaceBorderTitle(titleIndex_, DirListHeader(directory_, mask_));
    ReplaceBorderTitle(noticeIndex_, full_ ? FullNotice : StringRef());
    RedrawBorder();
}

// Names are kept as shown: upper case, a directory with its backslash.
void DirList::Add(StringRef name, Dos::Attribute attribute) {
    // Drops the entry silently. Collect tests for room first in order to set full_, and the ".."
    // that Read adds always fits, as a successful Init leaves room for at least one entry.
    if (count_ == capacity_) return;
    FixedString<13>& shown = entries_[count_++].Name;
    shown.Clear();
    for (u16 i = 0; i < name.Length; ++i) shown.Append(UpperChar(name[i]));
    // The backslash is also what IsDirectory tests, so it marks the type as well as showing it. A
    // 12-character name plus the backslash just fills the 13.
    if (HasFlags(attribute, Dos::Attribute::Directory)) shown.Append(PathBackslash);
}

// Takes the entries of a search that started with error and entry, as far
// as they are kept and fit; an entry that does not fit marks the list full.
// Returns 0 at the end of the search.
Dos::Error DirList::Collect(Dos::Error error, DirSource::Entry& entry, Keep keep) {
    for (; error == Dos::Ok; error = DirSource::Next(entry)) {
        bool isDirectory = HasFlags(entry.Attribute, Dos::Attribute::Directory);
        if (HasFlags(entry.Attribute, Dos::Attribute::VolumeLabel)) continue;
        // Read adds the parent entry itself, so the search's own one would be a duplicate.
        if (entry.Name == CurrentName || entry.Name == ParentName) continue;
        if ((keep == Keep::Files && isDirectory) || (keep == Keep::Directories && !isDirectory)) continue;
        if (count_ == capacity_) {
            full_ = true;
            // A full list is not an error: what was gathered stays usable and full_ carries the
            // news to the frame.
            return Dos::Ok;
        }
        Add(entry.Name, entry.Attribute);
    }
    return IsEnd(error) ? Dos::Ok : error;
}

// Replaces the entries with those of directory. A failing first search leaves
// them as they were; a failure later on has changed them.
Dos::Error DirList::Read(StringRef directory, bool& changed) {
    changed = false;
    Pattern pattern;
    if (!JoinPath(directory, mask_, pattern)) return Dos::PathNotFound;
    DirSource::Entry entry;
    Dos::Error error = DirSource::First(pattern, attributes_, entry);
    // An empty result goes on: below a root the list still gets "..", and subdirectories may turn
    // up in the second search.
    if (error != Dos::Ok && !IsEnd(error)) return error;

    changed = true;
    count_ = 0;
    full_ = false;
    if (!IsDriveRoot(directory)) Add(ParentName, Dos::Attribute::Directory);
    // Subdirectories are listed whatever the mask, so that the list can move
    // into them.
    bool directoriesApart = !(mask_ == AllFiles) && HasFlags(attributes_, Dos::Attribute::Directory);
    // With "*.PAS" the first search keeps only files and the second, over "*.*", only directories.
    // Without that split a directory named OLD.PAS would be listed twice.
    error = Collect(error, entry, directoriesApart ? Keep::Files : Keep::All);
    if (error == Dos::Ok && directoriesApart) {
        JoinPath(directory, AllFiles, pattern);
        error = Collect(DirSource::First(pattern, attributes_, entry), entry, Keep::Directories);
    }
    if (error != Dos::Ok) return error;
    if (order_ == DirOrder::ByName) Sort(entries_, count_);
    return Dos::Ok;
}

// Sets loaded_ even on failure, so a later Run fails at once instead of reading again until
// SetFilter or Init clears the flag. It draws no cells, because Run shows the window right
// afterwards.
void DirList::Load() {
    loaded_ = true;
    bool changed;
    Dos::Error error = startError_ != Dos::Ok ? startError_ : Read(directory_, changed);
    failed_ = error != Dos::Ok;
    if (failed_) {
        count_ = 0;
        full_ = false;
        ErrorBeep();
    }
    highlight_ = 0;
    top_ = 0;
    UpdateTitle();
}

void DirList::ShowListing() {
    highlight_ = 0;
    top_ = 0;
    if (IsShown()) DrawContents();
}

// directory_ changes only once the target has been read, so on failure it still names the old
// directory. If the failed read had already overwritten the entries, the old directory is read
// again; if that fails too, the list is emptied and failed_ makes EnterHighlighted end Run.
void DirList::Enter(StringRef directory) {
    DosDirectory target = directory;
    bool changed;
    if (Read(target, changed) == Dos::Ok) {
        directory_ = target;
        ShowListing();
        UpdateTitle();
        return;
    }
    ErrorBeep();
    if (!changed) return;
    if (Read(directory_, changed) != Dos::Ok) {
        count_ = 0;
        full_ = false;
        failed_ = true;
    }
    ShowListing();
    UpdateTitle();
}

Command DirList::EnterHighlighted() {
    if (count_ == 0) return Command::None;
    const Entry& entry = entries_[highlight_];
    if (!entry.IsDirectory()) {
        chosen_ = entry.Name;
        return Command::Choose;
    }
    // This refers to text inside the entry array, which Enter overwrites, so the target path is
    // built in a buffer of its own first.
    StringRef name = entry.BareName();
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

// The cell's row must be in view. With 5 cells per row and top_ 1, index 12 lands on window row 2,
// column 31. An index past the last entry draws blanks, which wipes what a longer listing left
// there.
void DirList::DrawCell(u16 index) {
    u8 perRow = CellsPerRow();
    u8 row = u8(index / perRow - top_ + 1);
    u8 col = u8(index % perRow * CellWidth + 1);
    FixedString<CellWidth> text;
    text.Append(' ');
    ColourPair pair = Colours().WindowText;
    if (index < count_) {
        const Entry& entry = entries_[index];
        bool highlighted = index == highlight_;
        text.Append(entry.Name);
        if (entry.IsDirectory())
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
    // Fills the strip right of the last whole cell: at width 78, five cells take 75 columns and 3
    // blanks remain.
    FixedString<80> rest;
    while (rest.Length < Width() - used) rest.Append(' ');
    for (u8 row = 1; row <= PageRows(); ++row) {
        u16 first = u16((top_ + row - 1) * perRow);
        for (u8 cell = 0; cell < perRow; ++cell) DrawCell(u16(first + cell));
        if (!rest.IsEmpty()) WriteAt(rest, row, u8(used + 1), Attr(Colours().WindowText));
    }
}

// Highlights index with the list scrolled to top, or as little further as
// shows the highlight.
void DirList::Place(u16 index, u16 top) {
    if (count_ == 0) return;
    u16 old = highlight_;
    u16 oldTop = top_;
    u16 row = u16(index / CellsPerRow());
    highlight_ = index;
    top_ = top;
    if (row < top_) top_ = row;
    // Puts the highlight on the bottom line: with 10 rows shown, row 12 gives a top of 3.
    if (row >= top_ + PageRows()) top_ = u16(row - PageRows() + 1);
    if (!IsShown()) return;
    if (top_ != oldTop) {
        DrawContents();
    } else {
        DrawCell(old);
        DrawCell(highlight_);
    }
}

// Moves highlight and top by a page together, so the highlight keeps its line until an end is
// reached. With 10 rows of 5 cells and 123 entries, the last row is 24 and maxTop 15; from index 7
// at top 0, paging down gives 57 at top 10, then 107 at top 15.
void DirList::Page(bool down) {
    if (count_ == 0) return;
    u16 rows = PageRows();
    u32 step = u32(rows) * CellsPerRow();
    u16 lastRow = u16((count_ - 1) / CellsPerRow());
    u16 maxTop = lastRow >= rows ? u16(lastRow - rows + 1) : 0;
    if (down) {
        u32 index = highlight_ + step;
        u32 top = u32(top_) + rows;
        Place(index < count_ ? u16(index) : u16(count_ - 1), top < maxTop ? u16(top) : maxTop);
    } else {
        Place(highlight_ >= step ? u16(highlight_ - step) : 0, top_ >= rows ? u16(top_ - rows) : 0);
    }
}

void DirList::JumpToLetter(char letter) {
    letter = UpperChar(letter);
    // Starts after the highlight and wraps round to it last, so repeating a letter cycles through
    // its entries. An empty list never reaches the modulo.
    for (u16 n = 1; n <= count_; ++n) {
        u16 i = u16((highlight_ + n) % count_);
        if (entries_[i].Name[0] == letter) {
            MoveTo(i);
            return;
        }
    }
}

u16 DirList::EntryAt(u8 row, u8 column) const {
    u16 cell = u16((column - 1) / CellWidth);
    // The blank strip beside the last cell belongs to no entry; without this test it would count
    // as the first cell of the next row.
    if (cell >= CellsPerRow()) return count_;
    u32 index = u32(top_ + row - 1) * CellsPerRow() + cell;
    return index < count_ ? u16(index) : count_;
}

Command DirList::Click(const Input& in) {
    WindowSpot spot = Locate(in.Row, in.Column);
    switch (spot.Where) {
    case Spot::TopLine:
        Page(false);
        break;
    case Spot::BottomLine:
        Page(true);
        break;
    case Spot::Inside: {
        u16 index = EntryAt(spot.Row, spot.Column);
        if (index == count_) break;
        // The clicked entry is already in view, so this does not scroll and a second click at the
        // same spot meets the same entry.
        MoveTo(index);
        if (doubleClick_.Second(index, in.Ticks)) return EnterHighlighted();
        break;
    }
    default:
        break;
    }
    return Command::None;
}

void DirList::Run() {
    if (Status() != WindowStatus::Ok) {
        SetLastCommand(Command::Failed);
        return;
    }
    if (!loaded_) Load();
    if (failed_) {
        SetLastCommand(Command::Failed);
        return;
    }
    ShowOrRedraw();
    Screen::HideCursor();
    u8 perRow = CellsPerRow();
    Command command = Command::None;
    while (command == Command::None) {
        Input in = ReadInput(KeySet::List, HelpIndex());
        switch (in.What) {
        case Action::Left:
            if (highlight_ > 0) MoveTo(u16(highlight_ - 1));
            break;
        case Action::Right:
            if (highlight_ + 1 < count_) MoveTo(u16(highlight_ + 1));
            break;
        case Action::Up:
            if (highlight_ >= perRow) MoveTo(u16(highlight_ - perRow));
            break;
        case Action::Down:
            // Above a short last row, Down goes to the last entry: with 12 entries, 5 per row,
            // index 8 moves to 11. On the last row it stays put.
            if (highlight_ + perRow < count_)
                MoveTo(u16(highlight_ + perRow));
            else if (count_ != 0 && highlight_ / perRow < (count_ - 1) / perRow)
                MoveTo(u16(count_ - 1));
            break;
        case Action::Home:
            MoveTo(0);
            break;
        case Action::End:
            if (count_ != 0) MoveTo(u16(count_ - 1));
            break;
        case Action::PageDown:
            Page(true);
            break;
        case Action::PageUp:
            Page(false);
            break;
        case Action::Enter:
            command = EnterHighlighted();
            break;
        case Action::Escape:
        case Action::RightClick:
            command = Command::Escape;
            break;
        case Action::Click:
            command = Click(in);
            break;
        case Action::Char:
            if (letterJump_ && in.Char != ' ') JumpToLetter(char(in.Char));
            break;
        default:
            break;
        }
    }
    SetLastCommand(command);
}

// Heapsort: in place and n log n, for as many entries as the heap holds. A
// directory sorts by its bare name, so A\ comes before A.PAS.
void DirList::Sort(Entry* entries, u16 count) {
    // Sinks the entry at root below its larger child until neither child is larger, within the
    // entries before end. Both subtrees must already be heaps.
    auto siftDown = [entries](u16 root, u16 end) {
        for (;;) {
            u32 child = u32(root) * 2 + 1;
            if (child >= end) return;
            if (child + 1 < end && Before(entries[child].BareName(), entries[child + 1].BareName())) ++child;
            if (!Before(entries[root].BareName(), entries[child].BareName())) return;
            Swap(entries[root], entries[child]);
            root = u16(child);
        }
    };
    // Also keeps count - 1 below from wrapping when the list is empty.
    if (count < 2) return;
    for (u16 i = u16(count / 2); i-- > 0;) siftDown(i, count);
    // The largest remaining entry is at 0; it goes to the end of the shrinking heap, which leaves
    // the array ascending.
    for (u16 end = u16(count - 1); end > 0; --end) {
        Swap(entries[0], entries[end]);
        siftDown(0, end);
    }
}
