/*
 * Simulates the display, cursor, keyboard and mouse in memory. Keys and mouse events wait in one
 * script: ReadKey takes a key from its front and MouseNow a mouse event, so both kinds play in the
 * order they were queued, and an item at the front holds back those behind it until the matching
 * call takes it. A read that finds no key at the front throws KeysExhausted, so a test ends
 * instead of hanging.
 */
#include <deque>

#include "runtime/heap.h"
#include "runtime/pointer.h"
#include "tests/host/host_machine.h"

namespace {

struct ScriptItem {
    bool IsMouse;
    uint16_t Key;
    HostMachine::MouseOp Op;
    uint8_t Row, Column;  // 0-based
    uint16_t Ticks;
};

struct Clicks {
    uint16_t Count = 0;
    uint8_t Row = 0, Column = 0;
};

struct Mouse {
    bool attached = false;
    // The cursor starts hidden; one show brings the level to 0.
    int level = -1;
    int resets = 0;
    uint16_t buttons = 0;
    uint8_t row = 12, column = 40;
    // Indexed by button number; the script uses 0 for a plain click and 1 for a right click.
    Clicks presses[2], releases[2];
};

struct State {
    Machine::VideoInfo video{3, 80, 25, false};
    std::vector<Machine::Cell> cells = std::vector<Machine::Cell>(80 * 25, Machine::Cell{' ', 0x07});
    Machine::CursorState cursor{0, 0, 0x0607};
    std::deque<ScriptItem> keys;
    Mouse mouse;
    uint16_t ticks = 0;
    int beeps = 0;
    int modeSets = 0;
    // Goes up with each call that writes cells, changes the mode or shows a page, so a difference
    // between two readings means the screen was touched. It wraps at 65536.
    uint16_t screenChanges = 0;
    std::function<void()> keyHook;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

namespace HostMachine {

void Reset(uint8_t columns, uint8_t rows, bool monochrome) {
    // Drops the script, the key hook, the counters and the mouse driver along with the screen.
    S() = State{};
    S().video = Machine::VideoInfo{uint8_t(monochrome ? 7 : 3), columns, rows, monochrome};
    S().video.Blink = true;
    S().cells.assign(size_t(columns) * rows, Machine::Cell{' ', 0x07});
    // Static, as the heap goes on using it after the return. Each Reset starts the heap over in
    // the same bytes, so blocks allocated before it no longer hold.
    alignas(4) static u8 arena[60000];
    Runtime::ProgramHeap.Init(arena, arena + sizeof arena);
    Pointer::Start();  // no driver until a test attaches one
}

void PushKey(uint16_t key) { S().keys.push_back(ScriptItem{false, key, MouseOp::Move, 0, 0, 0}); }
void PushKeys(const std::vector<uint16_t>& keys) {
    for (uint16_t k : keys) PushKey(k);
}

void AttachMouse() {
    // The driver has to be there before the program's mouse starts and looks for it.
    S().mouse.attached = true;
    Pointer::Start();
}
void PushMouse(MouseOp op, int row, int col, uint16_t ticks) {
    S().keys.push_back(ScriptItem{true, 0, op, uint8_t(row - 1), uint8_t(col - 1), ticks});
}
int MouseCursorLevel() { return S().mouse.level; }
int MouseResets() { return S().mouse.resets; }
size_t KeysLeft() { return S().keys.size(); }

// Row 2, column 1 of an 80-column screen is cell 80. Both numbers must lie on the screen.
Machine::Cell At(int row, int col) { return S().cells[size_t(row - 1) * S().video.Columns + size_t(col - 1)]; }
uint8_t AttrAt(int row, int col) { return At(row, col).Attr; }

std::string Text(int row) {
    std::string text;
    for (int c = 1; c <= S().video.Columns; ++c) text += char(At(row, c).Char);
    return text;
}

void Fill(uint8_t ch, uint8_t attr) {
    ++S().screenChanges;
    for (auto& cell : S().cells) cell = Machine::Cell{ch, attr};
}

Machine::CursorState Cursor() { return S().cursor; }
void OnKeyRead(std::function<void()> hook) { S().keyHook = std::move(hook); }
int BeepCount() { return S().beeps; }

void SetVideo(uint8_t mode, uint8_t columns, uint8_t rows) {
    ++S().screenChanges;
    Machine::VideoInfo& video = S().video;
    video.Mode = mode;
    video.Columns = columns;
    video.Rows = rows;
    video.Monochrome = mode == Machine::MonochromeTextMode;
    video.Text = Machine::IsTextMode(mode);
    video.VesaMode = 0;
    video.Blink = true;
    // The buffer takes the new size and loses its text, so a saved screen has to be written after
    // the mode is set.
    S().cells.assign(size_t(columns) * rows, Machine::Cell{' ', 0x07});
}
int ModeSets() { return S().modeSets; }
void SetPage(uint8_t page) { S().video.Page = page; }
void SetBlinking(bool on) { S().video.Blink = on; }

}  // namespace HostMachine

namespace Machine {

VideoInfo DetectVideo() { return S().video; }
bool Blinks() { return S().video.Blink; }
void SetColourTextMode() {}
void SetDisplay(const VideoInfo& wanted) {
    constexpr uint8_t FortyColumnText = 1;
    constexpr uint8_t Graphics320 = 0x13;
    // The width follows from the mode alone: 40 for modes 0, 1 and 0x13, otherwise 80. The columns
    // in wanted are not looked at.
    bool forty = wanted.Mode <= FortyColumnText || wanted.Mode == Graphics320;
    HostMachine::SetVideo(wanted.Mode, forty ? 40 : 80, wanted.Rows);
    // SetVideo leaves the page as it was, so the return to page 0 is made here.
    S().video.Page = 0;
    ++S().modeSets;
}
void ShowPage(u8 page) {
    ++S().screenChanges;
    S().video.Page = page;
}
void SetBlink(bool on) { S().video.Blink = on; }
u16 ShownPageCell() { return 0; }

void WriteCells(u16 index, const Cell* cells, u16 count) {
    ++S().screenChanges;
    // Checked access: a cell beyond the screen throws and fails the test instead of writing past
    // the buffer.
    for (u16 i = 0; i < count; ++i) S().cells.at(size_t(index) + i) = cells[i];
}
void WriteChars(u16 index, StringRef text, u8 attr) {
    ++S().screenChanges;
    for (u16 i = 0; i < text.Length; ++i) S().cells.at(size_t(index) + i) = Cell{u8(text[i]), attr};
}
void ReadCells(u16 index, Cell* cells, u16 count) {
    for (u16 i = 0; i < count; ++i) cells[i] = S().cells.at(size_t(index) + i);
}
u16 ScreenChanges() { return S().screenChanges; }
void FillCells(u16 index, Cell cell, u16 count) {
    ++S().screenChanges;
    for (u16 i = 0; i < count; ++i) S().cells.at(size_t(index) + i) = cell;
}

void ClearCells(u8 rows, u8 columns, u8 attr) { FillCells(0, Cell{' ', attr}, u16(rows * columns)); }

CursorState GetCursor() { return S().cursor; }
void SetCursorPosition(u8 row, u8 column) {
    S().cursor.Row = row;
    S().cursor.Column = column;
}
void SetCursorShape(u16 shape) { S().cursor.Shape = shape; }

// Only looks: the key stays queued until ReadKey takes it. With a mouse event in front the answer
// is no, even if keys wait behind it.
bool KeyAvailable(u16& key) {
    if (S().keys.empty()) {
        // a wait with the mouse polls until a key comes: none ever will
        if (S().mouse.attached) throw HostMachine::KeysExhausted{};
        return false;
    }
    if (S().keys.front().IsMouse) return false;
    key = S().keys.front().Key;
    return true;
}

u16 ReadKey() {
    // The hook runs before the script is checked, so it can still push the key that this read
    // takes.
    if (S().keyHook) S().keyHook();
    if (S().keys.empty() || S().keys.front().IsMouse) throw HostMachine::KeysExhausted{};
    u16 key = S().keys.front().Key;
    S().keys.pop_front();
    return key;
}

// Puts the cursor level, buttons, position and click counts back to their start values; only the
// attachment and the number of resets live on.
bool ResetMouse() {
    Mouse& m = S().mouse;
    if (!m.attached) return false;
    int resets = m.resets;
    m = Mouse{};
    m.attached = true;
    m.resets = resets + 1;
    return true;
}
void ShowMouseCursor() {
    // The level stops at 0, so one hide undoes any number of shows, but two hides need two shows.
    if (S().mouse.level < 0) ++S().mouse.level;
}
void HideMouseCursor() { --S().mouse.level; }

MouseReport MouseNow() {
    Mouse& m = S().mouse;
    // Plays at most one event per call, so the program sees the state between two events.
    if (!S().keys.empty() && S().keys.front().IsMouse) {
        if (S().keyHook) S().keyHook();
        ScriptItem item = S().keys.front();
        S().keys.pop_front();
        m.row = item.Row;
        m.column = item.Column;
        // An event with ticks 0 leaves the clock as it was.
        if (item.Ticks != 0) S().ticks = item.Ticks;
        // Presses add up until MousePresses takes them, while the position is that of the last
        // one.
        auto press = [&](int b) {
            m.buttons |= uint16_t(1 << b);
            m.presses[b] = Clicks{uint16_t(m.presses[b].Count + 1), m.row, m.column};
        };
        auto release = [&](int b) {
            m.buttons &= uint16_t(~(1 << b));
            m.releases[b] = Clicks{uint16_t(m.releases[b].Count + 1), m.row, m.column};
        };
        switch (item.Op) {
        case HostMachine::MouseOp::Press: press(0); break;
        case HostMachine::MouseOp::Release: release(0); break;
        // The report below already shows the button up again; only the press and release counts
        // tell of the click.
        case HostMachine::MouseOp::Click: press(0); release(0); break;
        case HostMachine::MouseOp::RightClick: press(1); release(1); break;
        // The button reads as held before and after, so only the counts give the change away.
        case HostMachine::MouseOp::Repress: release(0); press(0); break;
        case HostMachine::MouseOp::Move: break;
        }
    }
    return MouseReport{m.buttons, 0, m.column, m.row};
}

namespace {
// Taking the count clears it but keeps the position: after three presses the first call reports 3
// and the next 0.
MouseReport Take(Clicks& c) {
    MouseReport r{S().mouse.buttons, c.Count, c.Column, c.Row};
    c.Count = 0;
    return r;
}
}  // namespace

MouseReport MousePresses(MouseButton button) { return Take(S().mouse.presses[u16(button)]); }
MouseReport MouseReleases(MouseButton button) { return Take(S().mouse.releases[u16(button)]); }
u16 TimerTicks() { return S().ticks; }

// Returns at once, so tests do not spend the time.
void DelayMilliseconds(u16) {}
void Beep(u16, u16) { ++S().beeps; }

}  // namespace Machine
