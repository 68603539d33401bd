/*
 * Runs a screen of text entry fields inside a window. Run loads the current field's text into an
 * edit buffer, then loops: place the cursor and redraw, read one input, edit the buffer or change
 * field. The caller's strings change only in Store, which runs on accept and before a move to
 * another field. Init resets the field count, so fields are added after it, and the strings must
 * outlive the screen because the fields keep pointers to them.
 */
#include "toolkit/form_screen.h"

#include "runtime/machine.h"
#include "runtime/case_map.h"
#include "toolkit/keys.h"

namespace {
constexpr u16 InsertCursorShape = 0x0607;
constexpr u16 OvertypeCursorShape = 0x0007;
}  // namespace

WindowStatus FormScreen::Init(u8 c1, u8 r1, u8 c2, u8 r2, const ColourSet& colours, WindowOption options) {
    count_ = 0;
    fieldFlags_ = FieldFlag::None;
    edgeMode_ = EdgeMode::Wrap;
    current_ = 0;
    editing_ = false;
    insert_ = true;
    hotKeys_.Clear();
    hotKey_ = 0;
    return Window::Init(c1, r1, c2, r2, colours, options | WindowOption::Exploding);
}

void FormScreen::AddField(StringRef prompt, u8 promptRow, u8 promptCol, StringRef picture, u8 fieldRow,
                          u8 fieldCol, u8 width, u16 helpIndex, u8* length, char* text, u8 capacity) {
    if (Status() != WindowStatus::Ok) return;
    // The picture must fit both the caller's string and the field's own copy. A field of width 10
    // at column 5 ends at column 14, which must lie inside the window. A refusal stays in the
    // status: later fields are ignored and Run fails, so one check after the last field is enough.
    if (count_ == MaxFields || picture.Length == 0 || picture.Length > capacity ||
        picture.Length > FixedString<80>::MaxLength || fieldCol + width - 1 > Width() || fieldRow > Height()) {
        SetStatus(count_ == MaxFields ? WindowStatus::NoMemory : WindowStatus::DoesNotFit);
        return;
    }
    Field& f = fields_[count_++];
    f.Prompt = prompt;
    f.Picture = picture;
    f.PromptRow = promptRow;
    f.PromptCol = promptCol;
    f.FieldRow = fieldRow;
    f.FieldCol = fieldCol;
    f.Width = width;
    f.HelpIndex = helpIndex;
    f.Flags = fieldFlags_;
    f.Length = length;
    f.Text = text;
}

void FormScreen::DrawField(u16 index) {
    const Field& f = fields_[index];
    bool current = editing_ && index == current_;
    // The current field shows the edit buffer from scroll_; the others show their stored text from
    // its start.
    StringRef text = current ? edit_.Ref() : StringRef(f.Text, *f.Length);
    u16 from = current ? scroll_ : 0;
    FixedString<80> shown;
    shown = text.From(from).Left(f.Width);
    while (shown.Length < f.Width) shown.Append(' ');
    WriteAt(f.Prompt, f.PromptRow, f.PromptCol, Attr(current ? Colours().PromptCurrent : Colours().Prompt));
    WriteAt(shown, f.FieldRow, f.FieldCol, Attr(current ? Colours().FieldCurrent : Colours().FieldText));
}

void FormScreen::DrawContents() {
    for (u16 i = 0; i < count_; ++i) DrawField(i);
}

void FormScreen::Enter(u16 index) {
    // Set first, because MaxLength reads the picture of current_.
    current_ = index;
    const Field& f = fields_[index];
    edit_ = StringRef(f.Text, *f.Length);
    // Cuts the buffer only; the caller's longer string stays as it is until the next Store.
    edit_.Truncate(MaxLength());
    cursor_ = HasFlags(f.Flags, FieldFlag::CursorAtEnd) ? edit_.Length : 0;
    scroll_ = 0;
    editing_ = true;
}

void FormScreen::Store() {
    Field& f = fields_[current_];
    *f.Length = edit_.Length;
    // Needs no capacity check: Enter and Type keep the buffer within the picture's length, and
    // AddField refused pictures longer than the string.
    for (u16 i = 0; i < edit_.Length; ++i) f.Text[i] = edit_[i];
}

void FormScreen::PlaceCursor() {
    const Field& f = fields_[current_];
    // The cursor behind a full field's last character may stand in the cell
    // after the field, when the window has one, rather than scroll the text.
    u16 span = f.Width;
    if (cursor_ == MaxLength() && f.FieldCol + f.Width <= Width()) ++span;
    if (cursor_ < scroll_) scroll_ = cursor_;
    // Scrolls just far enough to show the cursor. In a field of width 10 with a longer picture,
    // cursor 10 gives scroll 1. If the picture is also 10 long and a cell follows the field, span
    // is 11 and the scroll stays 0.
    if (cursor_ >= scroll_ + span) scroll_ = u16(cursor_ - span + 1);
    DrawField(current_);
    Screen::MoveCursor(u8(Top() + f.FieldRow - 1), u8(Left() + f.FieldCol - 1 + cursor_ - scroll_));
    Machine::SetCursorShape(insert_ ? InsertCursorShape : OvertypeCursorShape);
}

void FormScreen::Type(char c) {
    u16 max = MaxLength();
    if (cursor_ >= max) {
        ErrorBeep();
        return;
    }
    // The picture character at the cursor decides: picture !X turns only what is typed at the
    // first position into upper case.
    if (fields_[current_].Picture[cursor_] == Picture::UpperCase) c = UpperChar(c);
    // Overtyping at the end of the text must lengthen it too, so it takes the same path as
    // inserting.
    if (insert_ || cursor_ >= edit_.Length) {
        if (edit_.Length >= max) {
            ErrorBeep();
            return;
        }
        // Works from the end backwards, so that each character is copied before its cell is
        // overwritten.
        for (u16 i = edit_.Length; i > cursor_; --i) edit_[i] = edit_[u16(i - 1)];
        edit_.Length++;
    }
    edit_[cursor_] = c;
    ++cursor_;
}

void FormScreen::Erase(u16 index) {
    if (index >= edit_.Length) return;
    for (u16 i = index; i + 1 < edit_.Length; ++i) edit_[i] = edit_[u16(i + 1)];
    edit_.Length--;
}

void FormScreen::ClickAt(u8 row, u8 column) {
    WindowSpot spot = Locate(row, column);
    if (spot.Where != Spot::Inside) return;
    for (u16 i = 0; i < count_; ++i) {
        const Field& f = fields_[i];
        if (f.FieldRow != spot.Row || spot.Column < f.FieldCol || spot.Column >= f.FieldCol + f.Width) continue;
        if (i != current_) {
            // Must come before Enter, which replaces the edit buffer with the new field's text.
            Store();
            u16 old = current_;
            Enter(i);
            // Drawn after Enter has changed current_, so the old field gets its stored text and
            // normal colours. Run draws the new field through PlaceCursor.
            DrawField(old);
        }
        // With scroll 5 and a field at column 10, a click in column 12 means character 7.
        u16 at = u16(scroll_ + spot.Column - f.FieldCol);
        cursor_ = at < edit_.Length ? at : edit_.Length;
        return;
    }
}

Command FormScreen::Move(i16 step) {
    // Stores even when the move then ends the screen, so PastLast and BeforeFirst keep the edit.
    Store();
    i16 next = i16(current_ + step);
    if (next < 0 || next >= i16(count_)) {
        if (edgeMode_ == EdgeMode::Leave) return next < 0 ? Command::BeforeFirst : Command::PastLast;
        // With three fields, a step forward from index 2 goes to 0 and a step back from 0 goes to
        // 2.
        next = next < 0 ? i16(count_ - 1) : 0;
    }
    u16 old = current_;
    Enter(u16(next));
    DrawField(old);
    return Command::None;
}

void FormScreen::Run() {
    if (Status() != WindowStatus::Ok || count_ == 0) {
        SetLastCommand(Command::Failed);
        return;
    }
    // A further Run without Init resumes at the field where the last one ended. Enter precedes the
    // drawing, so the field already appears as current.
    Enter(current_ < count_ ? current_ : 0);
    ShowOrRedraw();
    Command command = Command::None;
    while (command == Command::None) {
        PlaceCursor();
        Input in = ReadInput(KeySet::Form, fields_[current_].HelpIndex);
        // Tested before the switch, whose default case would swallow an extended key that has no
        // other meaning here.
        if (u16 hot = hotKeys_.Match(in); hot != HandBackKeys::None) {
            hotKey_ = hot;
            command = Command::HotKey;
            continue;
        }
        switch (in.What) {
        case Action::Break:
        case Action::Escape:
        case Action::RightClick:
            command = Command::Escape;
            break;
        case Action::Click:
            ClickAt(in.Row, in.Column);
            break;
        case Action::Accept:
            Store();
            command = Command::Accept;
            break;
        case Action::Enter:
        case Action::Tab:
        case Action::Down:
            command = Move(1);
            break;
        case Action::BackTab:
        case Action::Up:
            command = Move(-1);
            break;
        case Action::Left:
            if (cursor_ > 0) --cursor_;
            break;
        case Action::Right:
            if (cursor_ < edit_.Length) ++cursor_;
            break;
        case Action::Home:
            cursor_ = 0;
            break;
        case Action::End:
            cursor_ = edit_.Length;
            break;
        case Action::Insert:
            insert_ = !insert_;
            break;
        case Action::Delete:
            Erase(cursor_);
            break;
        case Action::Backspace:
            if (cursor_ > 0) Erase(--cursor_);
            break;
        case Action::ClearField:
            edit_.Clear();
            cursor_ = 0;
            break;
        case Action::Char:
            Type(char(in.Char));
            break;
        default:
            break;
        }
    }
    // Cleared before the redraw, so that DrawField shows the stored string: after Escape the old
    // value reappears.
    editing_ = false;
    DrawField(current_);
    SetLastCommand(command);
}
