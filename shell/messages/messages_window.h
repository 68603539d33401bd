#pragma once

#include "shell/compiler_output/message_list.h"
#include "toolkit/scroll_list.h"
#include "toolkit/status_row.h"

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
//   Alt+F5      ends Run with Command::Escape, EndedBy() Action::UserScreen
//   a click     on a message highlights it, a double click ends Run as Enter;
//               on the top or bottom line of the frame it scrolls a page
// The highlight starts on the first message and stays from one Run to the
// next; after a scroll that hides it, it moves to the first message shown.
class MessagesWindow : public ScrollList {
public:
    static constexpr u8 Left = 4;
    static constexpr u8 Top = 4;
    static constexpr u8 Right = 77;
    static constexpr u8 Bottom = 21;

    static constexpr i32 NoMessage = NoEntry;
    // The highlight starts on the message at start, else on the first.
    WindowStatus Init(const MessageList& list, i32 start = NoMessage);
    // What the keys do, for row 25 while the window is open.
    static const StatusText& StatusRow();
    // The line index of the chosen message.
    u16 Chosen() const { return u16(HighlightedEntry()); }

protected:
    void DrawContents() override;
    // The lines are the entries, the messages among them the ones to choose;
    // the notes are rows after them.
    u16 EntryCount() const override { return list_->Count(); }
    u16 RowCount() const override { return u16(list_->Count() + noteCount_); }
    bool Selectable(u16 entry) const override { return entry < list_->Count() && list_->IsMessage(entry); }
    Command Take(ListStep step, const Input& in) override;

private:
    static constexpr u8 NotesMax = 4;

    u16 TextColumns() const;
    u16 MaxLeft() const { return widest_ > TextColumns() ? u16(widest_ - TextColumns()) : 0; }
    void AddNote(StringRef text);
    void DrawRow(u8 row);
    void HighlightLast();
    void ScrollSideways(i32 left);

    const MessageList* list_ = nullptr;
    FixedString<72> notes_[NotesMax];
    u8 noteCount_ = 0;
    u16 left_ = 0;    // the first column of each line shown
    u16 widest_ = 0;  // the longest line's length
};
