#pragma once

#include "runtime/fixed_string.h"
#include "toolkit/scroll_list.h"

// The entries a PickList shows, asked for as they are drawn.
class PickEntries {
public:
    virtual u16 Count() const = 0;
    virtual StringRef Text(u16 index) const = 0;
    // 1-based position of the entry's select letter in its text; 0 for none.
    virtual u8 LetterPos(u16 index) const = 0;

protected:
    ~PickEntries() = default;
};

// A framed list of entries to pick one from, centred on the screen and as
// wide as its widest entry or title; longer than MaxRows, it scrolls. The
// keys and the mouse are the scrolling list's, and:
//   a letter     picks the entry whose select letter it is (shown bright)
//   Enter        ends Run with Command::Choose (a double click as well)
//   Esc          ends Run with Command::Escape (Ctrl+Break, a right click and,
//                with no help topic given, Shift+F1 as well: see EndedBy)
// F1 shows the help topic given.
class PickList : public ScrollList {
public:
    static constexpr u8 MaxRows = 16;

    // entries must hold at least one entry and outlive the list.
    WindowStatus Init(const PickEntries& entries, StringRef title, StringRef keyHelp, u16 helpTopic);
    u16 Chosen() const { return u16(HighlightedEntry()); }
    bool Broken() const { return EndedBy() == Action::Break; }
    void Highlight(u16 index) { Place(index, TopRow()); }

protected:
    void DrawContents() override;
    u16 EntryCount() const override { return entries_->Count(); }
    Command Take(ListStep step, const Input& in) override;

private:
    const PickEntries* entries_ = nullptr;
};
