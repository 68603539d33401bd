#pragma once

#include "shell/compiler_output/message_list.h"
#include "toolkit/keys.h"
#include "toolkit/status_row.h"
#include "toolkit/window.h"

// The captured output of a tool run, framed and titled with the tool's menu
// name: every line in order, cut to the width, messages marked and
// selectable, notes on what was not kept after the last line.
//   Up, Down    the previous or next message; with none that way, one line
//   PgUp, PgDn  a page
//   Home, End   the first or last page and message (PgDn onto the last page
//               with no message on it as End)
//   Left, Right the lines sideways, by SideStep columns
//   Enter       ends Run with Command::Choose on the highlighted message
//   Esc         ends Run with Command::Escape (Ctrl+Break and a right click as well)
//   a click     on a message highlights it, a double click ends Run as Enter;
//               on the top or bottom line of the frame it scrolls a page
// The highlight starts on the first message and stays from one Run to the
// next; after a scroll that hides it, it moves to the first message shown.
class MessagesWindow : public Window {
public:
    static constexpr u8 Left = 4;
    static constexpr u8 Top = 4;
    static constexpr u8 Right = 77;
    static constexpr u8 Bottom = 21;

    WindowStatus Init(const MessageList& list);
    // What the keys do, for row 25 while the window is open.
    static const StatusText& StatusRow();
    void Run();
    // The line index of the chosen message.
    u16 Chosen() const { return u16(highlight_); }

protected:
    void DrawContents() override;

private:
    static constexpr u8 NotesMax = 4;
    static constexpr i32 None = -1;

    u16 Total() const { return u16(list_->Count() + noteCount_); }
    u16 PageRows() const { return Height(); }
    u16 MaxTop() const { return Total() > PageRows() ? u16(Total() - PageRows()) : 0; }
    u16 TextColumns() const;
    u16 MaxLeft() const { return widest_ > TextColumns() ? u16(widest_ - TextColumns()) : 0; }
    bool Shows(i32 index) const { return index >= top_ && index < top_ + PageRows(); }
    i32 NextMessage(i32 from, i32 step) const;
    void AddNote(StringRef text);
    void DrawRow(u8 row);
    // Scrolls to top; a highlight that leaves the page moves to its first message.
    void ScrollTo(i32 top);
    void Highlight(i32 index);
    Command Click(const Input& in);
    void HighlightLast();
    void ScrollSideways(i32 left);

    const MessageList* list_ = nullptr;
    FixedString<72> notes_[NotesMax];
    u8 noteCount_ = 0;
    u16 top_ = 0;
    i32 highlight_ = None;
    DoubleClick doubleClick_;
    u16 left_ = 0;    // the first column of each line shown
    u16 widest_ = 0;  // the longest line's length
};
