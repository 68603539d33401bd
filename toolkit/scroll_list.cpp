/*
 * Keeps a highlight and a first visible row for a list and moves both in answer to keys and
 * clicks. Run reads an input and either finds its step in the key table or hands a click to Click;
 * steps from both go through Take, which returns a command that ends the loop or passes the step
 * to Move. Movement ends in Place or ScrollTo, which set the position and draw only while the
 * window is shown.
 */
#include "toolkit/scroll_list.h"

u16 ScrollList::RowCount() const {
    u8 perRow = EntriesPerRow();
    // Rounds up: 10 entries, 3 a row, give (10 + 2) / 3 = 4 rows.
    return u16((u32(EntryCount()) + perRow - 1) / perRow);
}

i32 ScrollList::EntryAt(u8 row, u8 column) const {
    (void)column;
    // Takes each row as one entry, so a list with several a row needs its own version.
    u32 entry = u32(top_) + row - 1;
    return entry < EntryCount() ? i32(entry) : NoEntry;
}

u16 ScrollList::MaxTop() const { return RowCount() > PageRows() ? u16(RowCount() - PageRows()) : 0; }

bool ScrollList::Shows(i32 entry) const {
    if (entry < 0) return false;
    i32 row = entry / EntriesPerRow();
    return row >= top_ && row < top_ + PageRows();
}

i32 ScrollList::NextSelectable(i32 from, i32 step) const {
    // The entry at from is not tested, so -1 or EntryCount() starts a search at either end.
    for (i32 i = from + step; i >= 0 && i < EntryCount(); i += step)
        if (Selectable(u16(i))) return i;
    return NoEntry;
}

void ScrollList::SetPosition(i32 highlight, u16 top) {
    highlight_ = highlight;
    top_ = top;
}

void ScrollList::ScrollTo(i32 top) {
    if (top > MaxTop()) top = MaxTop();
    if (top < 0) top = 0;
    bool moved = u16(top) != top_;
    top_ = u16(top);
    // When nothing on the new page can be chosen, the highlight stays where it was, out of sight,
    // and Choose only beeps.
    if (highlight_ != NoEntry && !Shows(highlight_)) {
        i32 first = NextSelectable(top_ * EntriesPerRow() - 1, 1);
        if (Shows(first)) {
            highlight_ = first;
            moved = true;
        }
    }
    if (moved && IsShown()) DrawContents();
}

void ScrollList::Place(i32 entry, i32 top) {
    if (entry < 0 || entry >= EntryCount()) return;
    i32 old = highlight_;
    u16 oldTop = top_;
    i32 row = entry / EntriesPerRow();
    highlight_ = entry;
    if (top < 0) top = 0;
    if (row < top) top = row;
    // Row 12 on a page of 10 with top 0 gives 12 - 10 + 1 = 3, the smallest scroll that shows it.
    if (row >= top + PageRows()) top = row - PageRows() + 1;
    top_ = u16(top);
    if (!IsShown()) return;
    if (top_ != oldTop)
        DrawContents();
    else
        HighlightMoved(old);
}

void ScrollList::HighlightMoved(i32) { DrawContents(); }

void ScrollList::Page(bool down) {
    i32 rows = PageRows();
    if (highlight_ == NoEntry) {
        ScrollTo(down ? top_ + rows : top_ - rows);
        return;
    }
    i32 step = rows * EntriesPerRow();
    i32 last = EntryCount() - 1;
    // With 35 entries, one a row, and a page of 10, down from 28 stops at 34, not 38.
    i32 target = down ? (highlight_ + step < last ? highlight_ + step : last) : (highlight_ >= step ? highlight_ - step : 0);
    // Onto the nearest entry that can be chosen, on the way first.
    if (!Selectable(u16(target))) {
        i32 sign = down ? 1 : -1;
        i32 near = NextSelectable(target, sign);
        target = near != NoEntry ? near : NextSelectable(target, -sign);
        if (target == NoEntry) target = highlight_;
    }
    if (down)
        Place(target, top_ + rows < MaxTop() ? top_ + rows : MaxTop());
    else
        Place(target, top_ >= rows ? top_ - rows : 0);
}

void ScrollList::Move(ListStep step) {
    i32 perRow = EntriesPerRow();
    switch (step) {
    case ListStep::Up:
    case ListStep::Down: {
        i32 sign = step == ListStep::Down ? 1 : -1;
        // From the highlight, or from the edge of the page when it is out of sight.
        i32 from = Shows(highlight_) ? highlight_ : (sign > 0 ? top_ * perRow - 1 : (top_ + PageRows()) * perRow);
        i32 next = NextSelectable(from, sign > 0 ? perRow : -perRow);
        // Down from a row above the last onto a shorter last row.
        if (next == NoEntry && sign > 0 && Shows(highlight_)) {
            // With 10 entries, 3 a row, Down from 7 tries 10 and finds none; the last entry, 9, is
            // a row lower and is taken. Without the row test the highlight could slide sideways
            // along the last row.
            i32 lastEntry = NextSelectable(EntryCount(), -1);
            if (lastEntry > highlight_ && lastEntry / perRow > highlight_ / perRow) next = lastEntry;
        }
        // With nothing to choose that way the list still scrolls a row, so entries that cannot be
        // chosen come into view.
        if (next != NoEntry)
            MoveTo(next);
        else
            ScrollTo(top_ + sign);
        break;
    }
    case ListStep::Left:
        if (highlight_ > 0) MoveTo(highlight_ - 1);
        break;
    case ListStep::Right:
        if (highlight_ != NoEntry && highlight_ + 1 < EntryCount()) MoveTo(highlight_ + 1);
        break;
    case ListStep::PageUp:
    case ListStep::PageDown:
        Page(step == ListStep::PageDown);
        break;
    case ListStep::First:
        if (highlight_ == NoEntry)
            ScrollTo(0);
        else
            MoveTo(0);
        break;
    case ListStep::Last:
        if (highlight_ == NoEntry)
            ScrollTo(MaxTop());
        else
            MoveTo(EntryCount() - 1);
        break;
    default:
        break;
    }
}

Command ScrollList::Choose() {
    if (Shows(highlight_)) return Command::Choose;
    ErrorBeep();
    return Command::None;
}

Command ScrollList::Take(ListStep step, const Input&) {
    switch (step) {
    case ListStep::Choose:
        return Choose();
    case ListStep::Close:
        return Command::Escape;
    case ListStep::Nothing:
    case ListStep::Letter:
        break;
    default:
        Move(step);
        break;
    }
    return Command::None;
}

Command ScrollList::Click(const Input& in) {
    WindowSpot spot = Locate(in.Row, in.Column);
    switch (spot.Where) {
    case Spot::TopLine:
        return Take(ListStep::PageUp, in);
    case Spot::BottomLine:
        return Take(ListStep::PageDown, in);
    case Spot::Inside: {
        i32 entry = EntryAt(spot.Row, spot.Column);
        if (entry == NoEntry || !Selectable(u16(entry))) break;
        // The highlight moves before the second click is tested, so Choose finds the entry in
        // sight.
        MoveTo(entry);
        if (doubleClick_.Second(u16(entry), in.Ticks)) return Take(ListStep::Choose, in);
        break;
    }
    default:
        break;
    }
    return Command::None;
}

void ScrollList::Run() {
    if (Status() != WindowStatus::Ok) {
        SetLastCommand(Command::Failed);
        return;
    }
    ShowOrRedraw();
    Command command = Command::None;
    while (command == Command::None) {
        Input in = ReadInput(KeySet::List, HelpIndex());
        // Stored for each input, so after the loop it holds the one that ended it.
        endedBy_ = in.What;
        if (in.What == Action::Click) {
            command = Click(in);
            continue;
        }
        // The first table row for the input wins; without one, command stays None and the loop
        // reads on.
        for (u16 i = 0; i < keyCount_; ++i)
            if (keys_[i].On == in.What) {
                command = Take(keys_[i].Does, in);
                break;
            }
    }
    SetLastCommand(command);
}
