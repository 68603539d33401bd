#pragma once

#include "config/recent_files.h"
#include "toolkit/scroll_list.h"
#include "toolkit/status_row.h"

// The recent source files, framed over the screen, most recent first.
//   Up, Down             move the highlight
//   PgUp, PgDn, Home, End  the first or last file
//   Enter                ends Run with Command::Choose (a double click as well)
//   Esc                  ends Run with Command::Escape (Ctrl+Break and a right click as well)
//   F1                   its help
class RecentWindow : public ScrollList {
public:
    static constexpr u8 Left = 10;
    static constexpr u8 Top = 7;
    static constexpr u8 Right = 70;

    // list must hold at least one path and outlive the window.
    WindowStatus Init(const RecentFiles& list);
    // What the keys do, for row 25 while the list is open.
    static const StatusText& StatusRow();
    StringRef Chosen() const { return list_->At(u8(HighlightedEntry())); }

protected:
    void DrawContents() override;
    u16 EntryCount() const override { return list_->Count(); }

private:
    const RecentFiles* list_ = nullptr;
};
