/*
 * Keeps a short list of distinct paths, newest first, and converts it to and from lines of text.
 * Add and Append pass each path through EntryOf, so entries compare equal whatever case they were
 * given in. The reader gathers a line across pieces and hands it to Append, which keeps the file's
 * order.
 */
#include "config/recent_files.h"

#include "runtime/case_map.h"

namespace {

constexpr char Cr = '\r';
constexpr char Lf = '\n';
constexpr char EndOfFile = 0x1A;
constexpr char FirstPrintable = ' ';

// The path in upper case; empty when no entry may be that name.
DosPathName EntryOf(StringRef path) {
    DosPathName entry;
    if (path.Length > DosPathMax || HasWildcard(path)) return entry;
    for (u16 i = 0; i < path.Length; ++i) {
        // Compared unsigned, so that characters from 80h up are not taken for control characters.
        if (u8(path[i]) < u8(FirstPrintable)) return DosPathName{};
        entry.Append(UpperChar(path[i]));
    }
    return entry;
}

}  // namespace

u8 RecentFiles::Find(const DosPathName& path) const {
    u8 i = 0;
    while (i < count_ && !(paths_[i] == path)) ++i;
    return i;
}

void RecentFiles::Add(StringRef path) {
    DosPathName added = EntryOf(path);
    if (added.IsEmpty()) return;
    u8 last = Find(added);
    // A new path gets a fresh slot, or the last one when the list is full. With 8 entries last is
    // 7 and the oldest is overwritten; a path found at 3 moves only entries 0 to 2 down.
    if (last == count_) last = count_ < Max ? count_++ : u8(Max - 1);
    for (u8 i = last; i > 0; --i) paths_[i] = paths_[i - 1];
    paths_[0] = added;
}

void RecentFiles::Append(StringRef path) {
    DosPathName appended = EntryOf(path);
    if (appended.IsEmpty() || count_ == Max || Find(appended) != count_) return;
    paths_[count_++] = appended;
}

void RecentFiles::Reader::EndLine() {
    // An empty or overlong line never reaches qualify_.
    DosPathName qualified = qualify_ != nullptr && !tooLong_ && !line_.IsEmpty() ? qualify_(line_) : DosPathName{};
    if (!tooLong_) list_.Append(qualified.IsEmpty() ? StringRef(line_) : StringRef(qualified));
    line_.Clear();
    tooLong_ = false;
}

void RecentFiles::Reader::Feed(const char* data, u16 count) {
    for (u16 i = 0; i < count && !ended_; ++i) {
        // CR LF ends a line and then an empty one, which is skipped.
        char c = data[i];
        if (c == EndOfFile) {
            ended_ = true;
        } else if (c == Cr || c == Lf) {
            EndLine();
        } else if (line_.Length == DosPathMax) {
            // A line of exactly DosPathMax characters still counts; one more drops the whole line
            // rather than cutting it to another path.
            tooLong_ = true;
        } else {
            line_.Append(c);
        }
    }
}

void RecentFiles::Reader::Finish() {
    // A line cut off by Ctrl-Z is also taken here, since Feed stops without ending it.
    EndLine();
    ended_ = true;
}

RecentFiles RecentFiles::Parse(StringRef bytes) {
    RecentFiles list;
    Reader reader(list);
    reader.Feed(bytes.Data, bytes.Length);
    reader.Finish();
    return list;
}

u16 RecentFiles::Format(char (&image)[FileMaxSize]) const {
    u16 length = 0;
    for (u8 i = 0; i < count_; ++i) {
        for (u16 k = 0; k < paths_[i].Length; ++k) image[length++] = paths_[i].Text[k];
        image[length++] = Cr;
        image[length++] = Lf;
    }
    return length;
}
