#pragma once

#include "config/recent_files.h"
#include "toolkit/keys.h"
#include "toolkit/status_row.h"
#include "toolkit/window.h"

// The recent source files, framed over the screen, most recent first.
//   Up, Down, Home, End  move the highlight
//   Enter                ends Run with Command::Choose (a double click as well)
//   Esc                  ends Run with Command::Escape (Ctrl+Break and a right click as well)
class RecentWindow : public Window {
public:
    static constexpr u8 Left = 10;
    static constexpr u8 Top = 7;
    static constexpr u8 Right = 70;

    // list must hold at least one path and outlive the window.
    WindowStatus Init(const RecentFiles& list);
    // What the keys do, for row 25 while the list is open.
    static const StatusText& StatusRow();
    void Run();
    StringRef Chosen() const { return list_->At(highlight_); }

protected:
    void DrawContents() override;

private:
    void Highlight(u8 index);

    const RecentFiles* list_ = nullptr;
    u8 highlight_ = 0;
    DoubleClick doubleClick_;
};
