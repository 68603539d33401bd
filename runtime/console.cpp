/*
 * Writes text at the cursor by teletype rules, reads keys under the Ctrl+Break rule, and keeps
 * track of the display from start-up to exit. Init comes first: it records the display, cursor
 * shape and colour that later calls go back to. Written text goes through Teletype, which relies
 * on the size cached in video, so a change of mode has to be followed by DetectDisplay.
 * TakeDisplay replaces ownVideo and hooks the program's exit, where GiveBackDisplay then runs. A
 * pending break found by a key wait ends in BreakOff, which does not return.
 */
#include "runtime/console.h"

#include "runtime/decimal.h"
#include "runtime/machine.h"
#include "runtime/runtime.h"

namespace Console {
namespace {

constexpr u8 BlinkBit = 0x80;
constexpr u8 DefaultAttr = 0x07;
constexpr u8 BreakExitCode = 255;
constexpr u16 BellHz = 800;
constexpr u16 BellMs = 100;
constexpr u8 MaxColumns = 132;

constexpr u8 ShellColumns = 80;
constexpr u8 ShellRows = 25;
constexpr u8 FirstPage = 0;
constexpr StringRef LineEnd("\r\n");

Machine::VideoInfo video{0, 80, 25, false};
// As the program found it, and as it keeps it while it has the screen.
Machine::VideoInfo startVideo = video;
Machine::VideoInfo ownVideo = video;
Runtime::ExitProcedure exitProcBefore = nullptr;
u8 startAttr = DefaultAttr;
u16 startCursorShape = 0;
u8 pendingScan = 0;
bool havePendingScan = false;
bool breakKeysLeft = false;

// Rows move from the top down, so each one is read before a later copy overwrites it. Offsets
// count cells, not bytes: with 80 columns, row 1 starts at cell 80 and goes to cell 0.
void ScrollUp() {
    Machine::Cell row[MaxColumns];
    u16 cols = video.Columns;
    for (u16 r = 1; r < video.Rows; ++r) {
        Machine::ReadCells(u16(r * cols), row, cols);
        Machine::WriteCells(u16((r - 1) * cols), row, cols);
    }
    Machine::FillCells(u16((video.Rows - 1) * cols), Machine::Cell{' ', TextAttr}, cols);
}

// Page and blinking are left out: the callers set those separately, without a mode set that would
// clear the screen.
bool SameDisplay(const Machine::VideoInfo& a, const Machine::VideoInfo& b) {
    return a.Mode == b.Mode && a.VesaMode == b.VesaMode && a.Columns == b.Columns && a.Rows == b.Rows;
}

void GiveBackDisplayAtExit() {
    Runtime::ExitProc = exitProcBefore;
    GiveBackDisplay();
}

void CheckBreakAfterOutput() {
    if (BreakAfterOutput && Runtime::BreakPending) BreakOff();
}

// Text from the cursor on, as a teletype writes it, with the cursor read and
// set once: each run of characters that stays on one row is one write.
class Teletype {
public:
    Teletype() {
        Machine::CursorState cursor = Machine::GetCursor();
        row_ = cursor.Row;
        col_ = cursor.Column;
    }
    // The real cursor stays at its old place until here, so a Teletype has to be gone before
    // anything else reads or moves the cursor.
    ~Teletype() { Machine::SetCursorPosition(row_, col_); }

    void Put(StringRef text) {
        u16 i = 0;
        while (i < text.Length) {
            if (IsControl(text[i])) {
                Control(text[i++]);
                continue;
            }
            // A cursor left past the row's end takes one character, as at its end.
            u16 room = col_ < video.Columns ? u16(video.Columns - col_) : 1;
            // At column 78 of 80, counted from 0, the room is 2: of "abcde", "ab" is written, the
            // row wraps and "cde" follows on the next one.
            StringRef rest = text.From(i).Left(room);
            u16 n = 1;
            while (n < rest.Length && !IsControl(rest[n])) ++n;
            Machine::WriteChars(u16(row_ * video.Columns + col_), rest.Left(n), TextAttr);
            i = u16(i + n);
            col_ = u8(col_ + n);
            // The wrap comes as soon as the last column is filled, so 80 characters and a line end
            // on an 80-column row leave an empty row behind.
            if (col_ >= video.Columns) {
                col_ = 0;
                NextRow();
            }
        }
    }

private:
    static constexpr u16 ControlMask = 1u << '\r' | 1u << '\n' | 1u << '\b' | 1u << '\a';
    // The comparison comes first because the mask has bits for codes up to 13 only; a code such as
    // 200 would shift past the width of its type.
    static bool IsControl(char c) { return u8(c) <= '\r' && (ControlMask >> u8(c) & 1) != 0; }

    void Control(char c) {
        switch (c) {
        case '\r':
            col_ = 0;
            return;
        case '\n':
            NextRow();
            return;
        case '\b':
            if (col_ > 0) --col_;
            return;
        default:
            Machine::Beep(BellHz, BellMs);
            return;
        }
    }

    void NextRow() {
        if (++row_ < video.Rows) return;
        ScrollUp();
        row_ = u8(video.Rows - 1);
    }

    u8 row_;
    u8 col_;
};

}  // namespace

u8 TextAttr = DefaultAttr;
bool BreakAfterOutput = false;
void (*BeforeBreakOff)() = nullptr;

void DetectDisplay() { video = Machine::DetectVideo(); }

void FollowDisplay() {
    DetectDisplay();
    if (video.Page != FirstPage) Machine::ShowPage(FirstPage);
    if (!video.Text) RestoreStartDisplay();
}

bool RestoreStartDisplay() {
    DetectDisplay();
    bool set = !SameDisplay(video, ownVideo);
    if (set) Machine::SetDisplay(ownVideo);
    bool paged = video.Page != FirstPage;
    if (paged) Machine::ShowPage(FirstPage);
    Machine::SetBlink(false);
    if (set || paged) {
        DetectDisplay();
    } else {
        // Reads the blinking back instead of taking the request as carried out.
        video.Blink = Machine::Blinks();
    }
    return set;
}

void TakeDisplay() {
    if (!video.Text || video.Columns < ShellColumns) {
        Machine::VideoInfo text = video;
        text.Mode = Machine::HighestColourTextMode;
        text.VesaMode = 0;
        text.Rows = ShellRows;
        Machine::SetDisplay(text);
        DetectDisplay();
    }
    ownVideo = video;
    // This may run only once: a second call would save GiveBackDisplayAtExit as its own
    // predecessor.
    exitProcBefore = Runtime::ExitProc;
    Runtime::ExitProc = GiveBackDisplayAtExit;
    RestoreStartDisplay();
}

void GiveDisplayToChild() { Machine::SetBlink(startVideo.Blink); }

void GiveBackDisplay() {
    DetectDisplay();
    if (!SameDisplay(video, startVideo)) Machine::SetDisplay(startVideo);
    if (startVideo.Page != FirstPage) Machine::ShowPage(startVideo.Page);
    Machine::SetBlink(startVideo.Blink);
    // An end from inside a field or a box leaves the field's cursor shape.
    Machine::SetCursorShape(startCursorShape);
    DetectDisplay();
}

u16 StartVideoMode() { return startVideo.VesaMode != 0 ? startVideo.VesaMode : startVideo.Mode; }

bool StartBlink() { return startVideo.Blink; }

void Init() {
    DetectDisplay();
    startVideo = video;
    ownVideo = video;
    Machine::CursorState cursor = Machine::GetCursor();
    startCursorShape = cursor.Shape;
    Machine::Cell under{};
    Machine::ReadCells(u16(cursor.Row * video.Columns + cursor.Column), &under, 1);
    // An attribute of 9Eh under the cursor gives 1Eh.
    startAttr = u8(under.Attr & ~BlinkBit);
    TextAttr = startAttr;
}

u8 Columns() { return video.Columns; }
u8 Rows() { return video.Rows; }
bool Monochrome() { return video.Monochrome; }
void RestoreStartColour() { TextAttr = startAttr; }

void Write(StringRef text) {
    Teletype().Put(text);
    CheckBreakAfterOutput();
}

void Write(char c) { Write(StringRef(&c, 1)); }

void WriteDecimal(i32 value) { Write(Decimal(value)); }

void WriteLine() { Write(LineEnd); }

void WriteLine(StringRef text) { WriteLines(&text, 1); }

void WriteLines(const StringRef* lines, u16 count) {
    {
        // The inner block ends this Teletype before the break check, as BreakOff writes "^C"
        // through another one that reads the cursor afresh.
        Teletype teletype;
        for (u16 i = 0; i < count; ++i) {
            teletype.Put(lines[i]);
            teletype.Put(LineEnd);
        }
    }
    CheckBreakAfterOutput();
}

void WriteStatus(StringRef text, u16 status) {
    Write(text);
    WriteDecimal(status);
    WriteLine();
}

void GotoXY(u8 column, u8 row) {
    // A position off the screen is ignored and the cursor stays. Zero has to be caught here, as 0
    // - 1 would become 255 in a u8.
    if (column < 1 || row < 1 || column > video.Columns || row > video.Rows) return;
    Machine::SetCursorPosition(u8(row - 1), u8(column - 1));
}

void ClearScreen() {
    Machine::ClearCells(video.Rows, video.Columns, TextAttr);
    Machine::SetCursorPosition(0, 0);
}

void BreakOff() {
    // Cleared first: the "^C" below goes through Write, whose own check would otherwise call
    // BreakOff again and again while BreakAfterOutput is set.
    Runtime::BreakPending = 0;
    if (BeforeBreakOff != nullptr) {
        void (*before)() = BeforeBreakOff;
        // Cleared before the call, so a break acted on inside the hook does not run it a second
        // time.
        BeforeBreakOff = nullptr;
        before();
    }
    Write(StringRef("^C"));
    WriteLine();
    Runtime::Halt(BreakExitCode);
}

bool KeyPressed() {
    DropLeftBreakKeys();
    if (Runtime::BreakPending) BreakOff();
    if (havePendingScan) return true;
    u16 key;
    return Machine::KeyAvailable(key);
}

char ReadChar() {
    // The scan code of a key already begun is handed out before any break check, so the pair is
    // not split.
    if (havePendingScan) {
        havePendingScan = false;
        return char(pendingScan);
    }
    DropLeftBreakKeys();
    if (Runtime::BreakPending) BreakOff();
    u16 key = Machine::ReadKey();
    // The BIOS puts a zero word into the buffer for Ctrl+Break.
    if (key == 0 || Runtime::BreakPending) BreakOff();
    char c = char(key & 0xFF);
    // F1 arrives as 3B00h: this call returns 0 and the next one 3Bh.
    if (c == 0) {
        pendingScan = u8(key >> 8);
        havePendingScan = true;
    }
    return c;
}

void DropBreakKeysAtNextWait() { breakKeysLeft = true; }

void DropLeftBreakKeys() {
    if (!breakKeysLeft) return;
    // Cleared before the dropping: one request covers one pass, even if a new break cuts it short.
    breakKeysLeft = false;
    u16 key;
    // A break pressed now, not while the child ran, is the program's: it
    // stops the dropping and is acted on.
    while (!Runtime::BreakPending && Machine::KeyAvailable(key) && key == 0) Machine::ReadKey();
}

char ReadWholeChar() {
    char c = ReadChar();
    if (c == 0) ReadChar();
    return c;
}

bool WaitForKeyOrClick(Pointer::Event& click) {
    for (;;) {
        DropLeftBreakKeys();
        if (Runtime::BreakPending) BreakOff();
        if (Pointer::WaitForKey(click)) return true;
        if (click.What == Pointer::Kind::Release || click.What == Pointer::Kind::RightClick) return false;
    }
}

void WaitForAnyKey() {
    Pointer::Event click;
    if (!WaitForKeyOrClick(click)) return;
    while (!KeyPressed()) {
    }
    ReadWholeChar();
}

}  // namespace Console
