/*
 * Runs a menu of choices inside a Window. The caller uses Init, then AddDivider and AddChoice,
 * then Seal to place the highlight, and Run, which shows the menu if needed and turns keys and
 * mouse actions into a command. Items are held by index, and highlight_ is the index that the
 * drawing, the movement and the final choice share. On return the last command tells how the menu
 * ended and chosenKey_ holds the key of the highlighted item.
 */
#include "toolkit/choice_menu.h"

#include "runtime/case_map.h"
#include "toolkit/keys.h"

// Clears the menu's own state first, so a menu made again starts without old items, flags or hot
// keys even when Window::Init fails.
WindowStatus ChoiceMenu::Init(u8 c1, u8 r1, u8 c2, u8 r2, const ColourSet& colours, WindowOption options) {
    count_ = 0;
    dividerCount_ = 0;
    highlight_ = 0;
    flags_ = MenuFlag::None;
    margin_ = 0;
    chosenKey_ = -1;
    hotKeys_.Clear();
    hotKey_ = 0;
    return Window::Init(c1, r1, c2, r2, colours, options);
}

void ChoiceMenu::AddDivider(u8 left, u8 middle, u8 right, u8 row) {
    if (dividerCount_ < MaxDividers) dividers_[dividerCount_++] = Divider{left, middle, right, row};
}

// row counts from 1 inside the window, and letterPos from 1 within text, with 0 for no letter. One
// choice too many sets NoMemory, and Run then ends with Command::Failed.
void ChoiceMenu::AddChoice(StringRef text, u8 row, u8 letterPos, u32 key) {
    if (count_ == MaxItems) {
        SetStatus(WindowStatus::NoMemory);
        return;
    }
    Item& item = items_[count_++];
    item.Text = text;
    item.Row = row;
    item.LetterPos = letterPos;
    item.Key = key;
    item.Enabled = true;
}

// Call it after the choices are added and any of them disabled, since Init leaves the highlight on
// index 0 whatever its state.
void ChoiceMenu::Seal() { highlight_ = FirstEnabled(); }

// Returns -1 for an unknown key; with duplicate keys the first item added wins.
i16 ChoiceMenu::IndexOf(u32 key) const {
    for (u16 i = 0; i < count_; ++i)
        if (items_[i].Key == key) return i16(i);
    return -1;
}

char ChoiceMenu::LetterOf(const Item& item) const {
    if (item.LetterPos == 0 || item.LetterPos > item.Text.Length) return 0;
    return UpperChar(item.Text[u16(item.LetterPos - 1)]);
}

// Adding count_ before step keeps the sum from going below zero: from 0 with step -1 and 5 items
// gives (0 + 5 - 1) % 5 = 4. The last of the count_ steps lands on from again, so a sole enabled
// item finds itself, and from is also the answer when none is enabled.
u16 ChoiceMenu::NextEnabled(u16 from, i16 step) const {
    u16 i = from;
    for (u16 n = 0; n < count_; ++n) {
        i = u16((i + count_ + step) % count_);
        if (items_[i].Enabled) return i;
    }
    return from;
}

// Starts on the last item so that the first step wraps to index 0; LastEnabled does the reverse
// from index 0.
u16 ChoiceMenu::FirstEnabled() const { return count_ == 0 ? 0 : NextEnabled(u16(count_ - 1), 1); }
u16 ChoiceMenu::LastEnabled() const { return count_ == 0 ? 0 : NextEnabled(0, -1); }

// A change shows at once on a menu on the screen, which Run does not draw again.
void ChoiceMenu::EnableItem(u32 key) {
    i16 i = IndexOf(key);
    if (i < 0 || items_[i].Enabled) return;
    items_[i].Enabled = true;
    if (IsShown()) DrawItem(u16(i));
}

void ChoiceMenu::DisableItem(u32 key) {
    i16 i = IndexOf(key);
    if (i < 0) return;
    bool was = items_[i].Enabled;
    items_[i].Enabled = false;
    if (was && IsShown()) DrawItem(u16(i));
    // A highlighted item that is disabled hands the highlight to the nearest enabled one above,
    // wrapping at the top. With none left, NextEnabled returns the same index and the highlight
    // stays.
    if (u16(i) == highlight_) MoveHighlight(NextEnabled(highlight_, -1));
}

void ChoiceMenu::DrawItem(u16 index) {
    const Item& item = items_[index];
    FixedString<80> line;
    for (u8 i = 0; i < margin_; ++i) line.Append(' ');
    line.Append(item.Text);
    while (line.Length < Width()) line.Append(' ');
    // Disabled is tested first, so a disabled item keeps that colour even under the highlight.
    ColourPair pair = !item.Enabled ? Colours().ItemDisabled
                     : index == highlight_ ? Colours().ItemHighlight
                                           : Colours().WindowText;
    WriteAt(line, item.Row, 1, Attr(pair));
    if (item.Enabled && index != highlight_ && item.LetterPos != 0 && item.LetterPos <= item.Text.Length) {
        // The text follows margin_ blanks, so with a margin of 2 the letter at position 1 is
        // rewritten in column 3.
        u8 col = u8(margin_ + item.LetterPos);
        WriteAt(StringRef(&item.Text.Text[item.LetterPos - 1], 1), item.Row, col, Attr(Colours().ItemLetter));
    }
}

void ChoiceMenu::DrawContents() {
    u8 border = Attr(Colours().Border);
    for (u16 d = 0; d < dividerCount_; ++d) {
        const Divider& div = dividers_[d];
        // Divider rows count from 1 at the window's top row: Top 5 and Row 3 give screen row 7.
        // The end characters go one column outside the contents on each side, where they meet the
        // border.
        u8 row = u8(Top() + div.Row - 1);
        Screen::FillArea(u8(Left() - 1), row, u8(Left() - 1), row, div.Left, border);
        Screen::FillArea(Left(), row, Right(), row, div.Middle, border);
        Screen::FillArea(u8(Right() + 1), row, u8(Right() + 1), row, div.Right, border);
    }
    for (u16 i = 0; i < count_; ++i) DrawItem(i);
}

void ChoiceMenu::MoveHighlight(u16 index) {
    u16 old = highlight_;
    // Must change before the redraw, because DrawItem compares with highlight_ to pick the colours
    // of both the old and the new item.
    highlight_ = index;
    if (IsShown() && index != old) {
        DrawItem(old);
        DrawItem(highlight_);
    }
}

bool ChoiceMenu::ChooseByLetter(char letter) {
    if (count_ == 0) return false;
    letter = UpperChar(letter);
    u16 i = highlight_;
    for (u16 n = 0; n < count_; ++n) {
        // The search starts behind the highlight, so pressing a letter again moves on to the next
        // item with it; the highlighted item itself is looked at last.
        i = u16((i + 1) % count_);
        if (LetterOf(items_[i]) == letter) {
            if (!items_[i].Enabled) return false;
            MoveHighlight(i);
            return true;
        }
    }
    return false;
}

// The whole width of an item's row counts as the item, not just its text; dividers, the border and
// disabled items give -1.
i16 ChoiceMenu::EnabledItemAt(u8 row, u8 column) const {
    WindowSpot spot = Locate(row, column);
    if (spot.Where != Spot::Inside) return -1;
    for (u16 i = 0; i < count_; ++i)
        if (items_[i].Row == spot.Row && items_[i].Enabled) return i16(i);
    return -1;
}

void ChoiceMenu::Run() {
    if (Status() != WindowStatus::Ok) {
        SetLastCommand(Command::Failed);
        return;
    }
    if (!IsShown()) Show();
    Screen::HideCursor();
    Command command = Command::None;
    i16 pressed = -1;  // the item the left button went down on
    while (command == Command::None) {
        // Help topics follow the items in order: index 20 with the fourth item highlighted asks
        // for topic 23. NoHelpTopic is a marker and must not be added to.
        Input in = ReadInput(KeySet::Menu, HelpIndex() == NoHelpTopic ? NoHelpTopic : u16(HelpIndex() + highlight_));
        i16 under = EnabledItemAt(in.Row, in.Column);
        // Hot keys come before the menu's own handling, so one of them wins over a movement or
        // letter with the same key. The continue ends the loop, as command is no longer None.
        if (u16 hot = hotKeys_.Match(in); hot != HandBackKeys::None) {
            hotKey_ = hot;
            command = Command::HotKey;
            continue;
        }
        switch (in.What) {
        case Action::Press:
            pressed = under;
            if (under >= 0) MoveHighlight(u16(under));
            break;
        case Action::Drag:
            if (under >= 0) MoveHighlight(u16(under));
            break;
        case Action::Click:
            // The button must come up on the item it went down on. Dragging to another item moves
            // the highlight there, but letting go does not choose it.
            if (under >= 0 && under == pressed) {
                MoveHighlight(u16(under));
                command = Command::Choose;
            }
            pressed = -1;
            break;
        case Action::Up:
            MoveHighlight(NextEnabled(highlight_, -1));
            break;
        case Action::Down:
            MoveHighlight(NextEnabled(highlight_, 1));
            break;
        case Action::Home:
        case Action::First:
            MoveHighlight(FirstEnabled());
            break;
        case Action::End:
        case Action::Last:
            MoveHighlight(LastEnabled());
            break;
        case Action::Enter:
            // The highlight can rest on a disabled item when none is enabled; Enter then does
            // nothing.
            if (count_ != 0 && items_[highlight_].Enabled) command = Command::Choose;
            break;
        case Action::Escape:
            command = Command::Escape;
            break;
        case Action::Char:
            // The order matters: ChooseByLetter moves the highlight as it matches, and
            // LetterChooses then decides whether that also ends the menu.
            if (HasFlags(flags_, MenuFlag::SelectByLetter) && ChooseByLetter(char(in.Char)) &&
                HasFlags(flags_, MenuFlag::LetterChooses)) {
                command = Command::Choose;
            }
            break;
        default:
            break;
        }
    }
    // Set after Escape and hot keys too, so the key counts as a choice only when the last command
    // is Choose. An empty menu gives -1.
    chosenKey_ = count_ == 0 ? -1 : i32(items_[highlight_].Key);
    SetLastCommand(command);
}
