/*
 * Puts framed windows on the text screen and takes them off again by saving and restoring the
 * cells beneath. Init checks the place and allocates the save buffer, Show fills it before drawing
 * anything, and Hide puts cells and cursor back. The window's coordinates describe its inside;
 * border and shadow lie around it. A window restores what it covered when it was shown, so
 * overlapping windows must be hidden in the reverse order.
 */
#include "toolkit/window.h"

#include "runtime/heap.h"
#include "runtime/machine.h"

namespace {
constexpr u8 ShadowColumns = 2;
constexpr u8 ShadowRows = 1;
constexpr u16 EffectStages = 4;
}  // namespace

WindowStatus Window::Init(u8 c1, u8 r1, u8 c2, u8 r2, const ColourSet& colours, WindowOption options) {
    // Comes first because hiding a window that is still shown needs its old place, options and
    // buffer.
    Dispose();
    colours_ = colours;
    options_ = options;
    frame_ = DefaultFrame;
    shown_ = false;
    shadow_ = false;
    effectMs_ = 0;
    cursorKind_ = CursorKind::Keep;
    titleCount_ = 0;
    lastCommand_ = Command::None;
    c1_ = c1;
    r1_ = r1;
    c2_ = c2;
    r2_ = r2;
    if (c1 > c2 || r1 > r2 || !Fits(c1, r1, c2, r2)) {
        status_ = WindowStatus::DoesNotFit;
        return status_;
    }
    u8 a1, b1, a2, b2;
    CoveredArea(c1, r1, c2, r2, a1, b1, a2, b2);
    u16 bytes = Screen::AreaBytes(a1, b1, a2, b2);
    saved_ = static_cast<Screen::Cell*>(Runtime::ProgramHeap.Allocate(bytes));
    if (saved_ == nullptr) {
        status_ = WindowStatus::NoMemory;
        return status_;
    }
    savedCapacity_ = bytes;
    status_ = WindowStatus::Ok;
    return status_;
}

void Window::Dispose() {
    // Must precede the release, since Hide restores the screen from saved_.
    Hide();
    Runtime::ProgramHeap.Release(saved_);
    saved_ = nullptr;
    savedCapacity_ = 0;
}

WindowSpot Window::Locate(u8 row, u8 column) const {
    u8 m = Margin();
    if (row + m < r1_ || row > r2_ + m || column + m < c1_ || column > c2_ + m) return WindowSpot{Spot::Outside, 0, 0};
    // Rows are tested before columns, so the corners of the border count as top or bottom line,
    // not as side.
    if (row < r1_) return WindowSpot{Spot::TopLine, 0, 0};
    if (row > r2_) return WindowSpot{Spot::BottomLine, 0, 0};
    if (column < c1_ || column > c2_) return WindowSpot{Spot::Side, 0, 0};
    // Counts from 1 at the window's own corner: with c1_ at 10, screen column 12 is window column
    // 3.
    return WindowSpot{Spot::Inside, u8(row - r1_ + 1), u8(column - c1_ + 1)};
}

bool Window::Fits(u8 c1, u8 r1, u8 c2, u8 r2) const {
    u8 m = Margin();
    // The border must fit but the shadow need not: with a margin of 1 on 80 columns, c2 may be at
    // most 79.
    return c1 > m && r1 > m && c2 + m <= Screen::Cols() && r2 + m <= Screen::Rows();
}

// The shadow is always reserved, so AddDropShadow needs no second buffer; it
// is clipped where it would leave the screen.
void Window::CoveredArea(u8 c1, u8 r1, u8 c2, u8 r2, u8& a1, u8& b1, u8& a2, u8& b2) const {
    u8 m = Margin();
    a1 = u8(c1 - m);
    b1 = u8(r1 - m);
    // With a margin of 1, c2 at 76 reserves up to column 79; c2 at 79 would reach 82 and is cut to
    // 80.
    a2 = u8(c2 + m + ShadowColumns);
    b2 = u8(r2 + m + ShadowRows);
    if (a2 > Screen::Cols()) a2 = Screen::Cols();
    if (b2 > Screen::Rows()) b2 = Screen::Rows();
}

bool Window::Relocate(u8 c1, u8 r1, u8 c2, u8 r2) {
    // Refused while shown, because the buffer then holds the cells of the old place.
    if (shown_ || c1 > c2 || r1 > r2 || !Fits(c1, r1, c2, r2)) return false;
    u8 a1, b1, a2, b2;
    CoveredArea(c1, r1, c2, r2, a1, b1, a2, b2);
    u16 bytes = Screen::AreaBytes(a1, b1, a2, b2);
    if (bytes > savedCapacity_) {
        // Allocated before the old buffer is released, so a failure leaves the window usable where
        // it was. Nothing is copied over, as a hidden window's saved cells are no longer needed.
        auto* bigger = static_cast<Screen::Cell*>(Runtime::ProgramHeap.Allocate(bytes));
        if (bigger == nullptr) return false;
        Runtime::ProgramHeap.Release(saved_);
        saved_ = bigger;
        savedCapacity_ = bytes;
    }
    c1_ = c1;
    r1_ = r1;
    c2_ = c2;
    r2_ = r2;
    return true;
}

u16 Window::AddBorderTitle(StringRef text, TitlePosition position, u8 colour, u8 mono) {
    if (titleCount_ == MaxTitles) return NoTitle;
    Title& t = titles_[titleCount_];
    t.Text = text;
    t.Position = position;
    t.Colour = colour;
    t.Mono = mono;
    return titleCount_++;
}

void Window::ReplaceBorderTitle(u16 index, StringRef text) {
    // Changes the stored text only; a shown window needs RedrawBorder to display it.
    if (index < titleCount_) titles_[index].Text = text;
}

u16 Window::EffectSteps() const {
    // Either an effect time or the Exploding option turns the stages on.
    return (effectMs_ != 0 || HasFlags(options_, WindowOption::Exploding)) ? EffectStages : 0;
}

void Window::Show() {
    if (status_ != WindowStatus::Ok || shown_) return;
    savedCursor_ = Screen::SaveCursor();
    CoveredArea(c1_, r1_, c2_, r2_, savedC1_, savedR1_, savedC2_, savedR2_);
    // Must happen before the first stage is drawn, or the window's own cells would be saved as
    // background.
    Screen::SaveArea(savedC1_, savedR1_, savedC2_, savedR2_, saved_);
    u16 steps = EffectSteps();
    // Four steps draw boxes 1 to 3; Draw then supplies the full size. With no steps the loop is
    // skipped.
    for (u16 step = 1; step < steps; ++step) {
        Stage(step, steps);
        Machine::DelayMilliseconds(effectMs_);
    }
    // Set before Draw, since RedrawBorder does nothing while the window counts as hidden and a
    // DrawContents override may call it.
    shown_ = true;
    Draw();
    if (cursorKind_ == CursorKind::Hidden) Screen::HideCursor();
}

// On a window already shown only the contents are drawn again; border, titles and shadow are left
// alone.
void Window::ShowOrRedraw() {
    if (!shown_)
        Show();
    else
        DrawContents();
}

void Window::Hide() {
    if (!shown_) return;
    u16 steps = EffectSteps();
    for (u16 step = steps; step > 1; --step) {
        // The next box is smaller, so the background around it has to come back first.
        Screen::RestoreArea(savedC1_, savedR1_, savedC2_, savedR2_, saved_);
        Stage(u16(step - 1), steps);
        Machine::DelayMilliseconds(effectMs_);
    }
    Screen::RestoreArea(savedC1_, savedR1_, savedC2_, savedR2_, saved_);
    Screen::RestoreCursor(savedCursor_);
    shown_ = false;
}

// One stage of the opening or closing effect: an empty framed box between the
// centre and the full size.
void Window::Stage(u16 step, u16 steps) {
    u8 m = Margin();
    u8 fc1 = u8(c1_ - m), fr1 = u8(r1_ - m), fc2 = u8(c2_ + m), fr2 = u8(r2_ + m);
    u8 halfWidth = u8((fc2 - fc1) / 2 * step / steps);
    u8 halfHeight = u8((fr2 - fr1) / 2 * step / steps);
    u8 cx = u8((fc1 + fc2) / 2), cy = u8((fr1 + fr2) / 2);
    // The odd cell goes to the right. For a frame over columns 10 to 29 the centre is 19; step 2
    // of 4 has half width 9 * 2 / 4 = 4 and covers 15 to 24, while a full step would give exactly
    // 10 to 29.
    u8 a1 = u8(cx - halfWidth), a2 = u8(cx + halfWidth + ((fc2 - fc1) & 1));
    u8 b1 = u8(cy - halfHeight), b2 = u8(cy + halfHeight + ((fr2 - fr1) & 1));
    Screen::FillArea(a1, b1, a2, b2, ' ', Attr(Colours().WindowText));
    // A frame needs two cells each way to keep its corners apart.
    if (m != 0 && a2 > a1 && b2 > b1) DrawFrame(a1, b1, a2, b2);
}

void Window::DrawFrame(u8 c1, u8 r1, u8 c2, u8 r2) {
    u8 border = Attr(Colours().Border);
    Screen::FillArea(c1, r1, c1, r1, frame_.TopLeft, border);
    Screen::FillArea(c2, r1, c2, r1, frame_.TopRight, border);
    Screen::FillArea(c1, r2, c1, r2, frame_.BottomLeft, border);
    Screen::FillArea(c2, r2, c2, r2, frame_.BottomRight, border);
    if (c2 > c1 + 1) {
        Screen::FillArea(u8(c1 + 1), r1, u8(c2 - 1), r1, frame_.Top, border);
        Screen::FillArea(u8(c1 + 1), r2, u8(c2 - 1), r2, frame_.Bottom, border);
    }
    if (r2 > r1 + 1) {
        Screen::FillArea(c1, u8(r1 + 1), c1, u8(r2 - 1), frame_.Left, border);
        Screen::FillArea(c2, u8(r1 + 1), c2, u8(r2 - 1), frame_.Right, border);
    }
}

// The order matters: titles overwrite parts of the frame, and the contents must follow the
// clearing of the inside.
void Window::Draw() {
    u8 m = Margin();
    if (m != 0) DrawFrame(u8(c1_ - 1), u8(r1_ - 1), u8(c2_ + 1), u8(r2_ + 1));
    if (HasFlags(options_, WindowOption::ClearOnShow))
        Screen::FillArea(c1_, r1_, c2_, r2_, ' ', Attr(Colours().WindowText));
    if (m != 0) DrawTitles();
    DrawShadow();
    DrawContents();
}

void Window::RedrawBorder() {
    if (!shown_ || Margin() == 0) return;
    DrawFrame(u8(c1_ - 1), u8(r1_ - 1), u8(c2_ + 1), u8(r2_ + 1));
    DrawTitles();
}

void Window::DrawTitles() {
    u8 width = Width();
    for (u16 i = 0; i < titleCount_; ++i) {
        const Title& t = titles_[i];
        u8 row = t.Position == TitlePosition::BottomCentre ? u8(r2_ + 1) : u8(r1_ - 1);
        StringRef text = t.Text.Ref().Left(width);
        // Centres the title: 5 characters in a width of 20 start at window column 15 / 2 + 1 = 8.
        i16 offset = i16((width - text.Length) / 2 + 1);
        if (offset < 1) offset = 1;
        Screen::WriteText(text, row, u8(c1_ - 1 + offset), Screen::AttrForDisplay(t.Colour, t.Mono));
    }
}

void Window::DrawShadow() {
    if (!shadow_) return;
    u8 m = Margin();
    u8 fc1 = u8(c1_ - m), fr1 = u8(r1_ - m), fc2 = u8(c2_ + m), fr2 = u8(r2_ + m);
    u8 attr = Attr(Colours().Shadow);
    // Only attributes change, so the characters underneath remain. For a frame over columns 10 to
    // 30 and rows 5 to 10, this strip covers columns 31 to 32 in rows 6 to 10, and the next one
    // columns 12 to 32 in row 11.
    Screen::SetAttributes(u8(fc2 + 1), u8(fr1 + 1), u8(fc2 + ShadowColumns), fr2, attr);
    Screen::SetAttributes(u8(fc1 + 2), u8(fr2 + 1), u8(fc2 + ShadowColumns), u8(fr2 + ShadowRows), attr);
}

void Window::WriteAt(StringRef text, u8 row, u8 col, u8 attr) {
    if (row < 1 || row > Height() || col < 1 || col > Width()) return;
    // Cuts the text at the inner edge so that it cannot run over the border: at column 18 of 20
    // three characters are left.
    Screen::WriteText(text.Left(u16(Width() - col + 1)), u8(r1_ + row - 1), u8(c1_ + col - 1), attr);
}
