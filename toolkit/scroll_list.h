#pragma once

#include "runtime/fixed_string.h"
#include "toolkit/keys.h"
#include "toolkit/window.h"

// What a key does in a scrolling list.
enum class ListStep : u8 {
    Nothing,  // words alone: a key ReadInput takes itself (F1 with a topic)
    Up,       // the highlight a row up or down to the next entry that can be
    Down,     // chosen; without one that way (or any), the list a line
    Left,     // the highlight an entry back or on
    Right,
    PageUp,  // a page: the highlight and the list
    PageDown,
    First,  // the first or last entry (without a highlight: the first or last page)
    Last,
    Choose,  // ends Run with Command::Choose, as the list's Choose allows
    Close,   // ends Run with Command::Escape
    Letter,  // a typed character, for the owner
};

// One key of a list screen: the meaning ReadInput gives it, the step the
// list takes, and what row 25 says of it (StatusTextOf makes the row).
struct ListKey {
    Action On;
    ListStep Does;
    StringRef Words;
};

// A framed list of entries, EntriesPerRow() a row, that scrolls by rows,
// with a highlight on the entries that can be chosen (none: the list only
// scrolls). The owner gives the entries and draws them from TopRow() and
// HighlightedEntry(); the list takes the keys by the table its screen gives
// it and the mouse by one rule: a click on an entry that can be chosen
// highlights it, a second click on it within the double-click time is
// Choose, a click on the top or bottom line of the frame is PageUp or
// PageDown. An input the table does not name does nothing.
class ScrollList : public Window {
public:
    static constexpr i32 NoEntry = -1;

    // The table outlives the list.
    template <size_t N>
    void SetKeys(const ListKey (&keys)[N]) {
        keys_ = keys;
        keyCount_ = u16(N);
    }

    // Reads input until a step ends the run (Command::Choose or
    // Command::Escape); ends at once with Command::Failed when the window
    // could not be made.
    void Run();
    // The input that ended the last Run: Escape, Break, a right click...
    Action EndedBy() const { return endedBy_; }

    i32 HighlightedEntry() const { return highlight_; }
    u16 TopRow() const { return top_; }

protected:
    virtual u16 EntryCount() const = 0;
    virtual u8 EntriesPerRow() const { return 1; }
    // Rows to scroll through: the entries' by default.
    virtual u16 RowCount() const;
    virtual bool Selectable(u16 entry) const { return entry < EntryCount(); }
    // The entry at a window-relative cell, or NoEntry.
    virtual i32 EntryAt(u8 row, u8 column) const;
    // Carries out a step; the owner takes the steps it does its own way and
    // leaves the others to this one. Returns the command that ends Run, or None.
    virtual Command Take(ListStep step, const Input& in);
    // What Choose does: Command::Choose with a highlight in sight, else a beep.
    virtual Command Choose();
    // A click by the rule above; returns the command that ends Run, or None.
    virtual Command Click(const Input& in);
    // The highlight moved from old with the list where it was: the default
    // draws the contents again.
    virtual void HighlightMoved(i32 old);

    u16 PageRows() const { return Height(); }
    u16 MaxTop() const;
    bool Shows(i32 entry) const;
    // The next entry that can be chosen from `from`, by step entries; NoEntry.
    i32 NextSelectable(i32 from, i32 step) const;
    // Sets the position without drawing (for a list being made or read again).
    void SetPosition(i32 highlight, u16 top);
    // Scrolls to top, clamped; a highlight that leaves the page moves to the
    // first entry on it that can be chosen.
    void ScrollTo(i32 top);
    // Highlights entry, with the list scrolled to top or as little further as
    // shows it.
    void Place(i32 entry, i32 top);
    void MoveTo(i32 entry) { Place(entry, top_); }

private:
    void Move(ListStep step);
    void Page(bool down);

    const ListKey* keys_ = nullptr;
    u16 keyCount_ = 0;
    u16 top_ = 0;  // the first row shown
    i32 highlight_ = NoEntry;
    DoubleClick doubleClick_;
    Action endedBy_ = Action::Other;
};
