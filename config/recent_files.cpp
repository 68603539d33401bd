/*
 * Keeps the list in order of use and converts it to and from its file text. Parsing is all or
 * nothing: one bad line also discards the good ones before it.
 */
#include "config/recent_files.h"

namespace {

constexpr char Cr = '\r';
constexpr char Lf = '\n';
constexpr char FirstPrintable = ' ';

}  // namespace

void RecentFiles::Add(StringRef path) {
    if (path.IsEmpty() || path.Length > DosPathMax) return;
    DosPathName added(path);
    u8 kept = 0;
    DosPathName rest[Max];
    // At most Max - 1 old paths are kept, leaving room for the new one: adding C to A, B, C gives
    // C, A, B.
    for (u8 i = 0; i < count_; ++i)
        if (!(paths_[i] == added) && kept < Max - 1) rest[kept++] = paths_[i];
    paths_[0] = added;
    for (u8 i = 0; i < kept; ++i) paths_[i + 1] = rest[i];
    count_ = u8(kept + 1);
}

RecentFiles RecentFiles::Parse(StringRef bytes) {
    RecentFiles list;
    RecentFiles empty;
    u16 i = 0;
    while (i < bytes.Length) {
        u16 start = i;
        while (i < bytes.Length && u8(bytes[i]) >= u8(FirstPrintable)) ++i;
        u16 length = u16(i - start);
        if (length == 0 || length > DosPathMax || list.count_ == Max) return empty;
        // The scan stopped at a control character or at the end, so both bytes must exist before
        // they are compared with CR and LF.
        if (i + 1 >= bytes.Length || bytes[i] != Cr || bytes[i + 1] != Lf) return empty;
        list.paths_[list.count_++] = StringRef(bytes.Data + start, length);
        i = u16(i + 2);
    }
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
