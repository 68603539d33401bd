#pragma once

#include "runtime/types.h"

// Keys as the BIOS reports them: scan code high, character low. Widgets get
// them through ReadKey, the one input function that host tests script.
namespace Key {
constexpr u16 Break = 0x0000;  // Ctrl+Break: what the BIOS puts in the buffer
constexpr u16 Enter = 0x1C0D;
constexpr u16 CtrlEnter = 0x1C0A;
constexpr u16 Escape = 0x011B;
constexpr u16 Tab = 0x0F09;
constexpr u16 ShiftTab = 0x0F00;
constexpr u16 Backspace = 0x0E08;
constexpr u16 Up = 0x4800;
constexpr u16 Down = 0x5000;
constexpr u16 Left = 0x4B00;
constexpr u16 Right = 0x4D00;
constexpr u16 Home = 0x4700;
constexpr u16 End = 0x4F00;
constexpr u16 PageUp = 0x4900;
constexpr u16 PageDown = 0x5100;
constexpr u16 Insert = 0x5200;
constexpr u16 Delete = 0x5300;
constexpr u16 CtrlLeft = 0x7300;
constexpr u16 CtrlRight = 0x7400;
constexpr u16 F1 = 0x3B00;
constexpr u16 ShiftF1 = 0x5400;
constexpr u16 F3 = 0x3D00;
constexpr u16 F9 = 0x4300;
constexpr u16 CtrlF9 = 0x6600;
constexpr u16 AltX = 0x2D00;
constexpr u16 AltT = 0x1400;
constexpr u16 AltF5 = 0x6C00;
constexpr u16 AltF7 = 0x6E00;
constexpr u16 AltF8 = 0x6F00;

constexpr u8 Char(u16 key) { return u8(key & 0xFF); }
constexpr u8 Scan(u16 key) { return u8(key >> 8); }
constexpr bool IsExtended(u16 key) { return Char(key) == 0 || (Char(key) == 0xE0 && Scan(key) != 0); }
// Control characters, as typed with Ctrl and a letter.
constexpr u8 Ctrl(char letter) { return u8(letter & 0x1F); }
}  // namespace Key

// Next key for a widget; a pending Ctrl+Break comes back as Key::Break.
u16 ReadKey();

// What a key means to a widget, whichever of its synonyms was pressed.
enum class Action : u8 {
    Other,  // nothing this kind of widget knows
    Char,   // a character to type or a letter to choose by: Input::Char
    Enter,
    Escape,
    Break,  // Ctrl+Break, once however the BIOS reported it
    Accept,
    Up,
    Down,
    Left,
    Right,
    Home,
    End,
    PageUp,
    PageDown,
    Tab,
    BackTab,
    Insert,
    Delete,
    Backspace,
    Help,        // F1, when no help is shown for it
    Contents,    // Shift+F1, when no help is shown for it
    UserScreen,  // Alt+F5, in a list
    ClearField,
    First,
    Last,
    // The mouse, at Input::Row and Column: the left button pressed, moved
    // while held and released (a click), and a right click.
    Press,
    Drag,
    Click,
    RightClick,
};

// The kinds of widget, each with its own control-key synonyms.
enum class KeySet : u8 { Menu, Form, List };

struct Input {
    Action What;
    u8 Char;  // for Action::Char
    u8 Row;   // for the mouse: the screen cell, 1-based
    u8 Column;
    u16 Ticks;
    u16 Key = 0;  // for a key: as the BIOS reported it
};

// Reads the next key or mouse event and says what it means to a widget of
// the set; a control key that starts a pair reads the second key too (a
// mouse event instead ends the pair unfinished). Every widget, and every
// window added later, takes the mouse by the same rules: a click chooses
// or continues, a double click acts, a right click is Esc.
//
// F1 shows the help on helpTopic through the help handler, and Shift+F1 the
// help's contents (the handler called with HelpContentsTopic), and reads on
// when it closes; a Ctrl+Break that closed it comes back as Break, so that it
// does what it does on the widget below. With no topic or no handler F1 comes
// back as Help and Shift+F1 as Contents.
constexpr u16 NoHelpTopic = 0xFFFF;
constexpr u16 HelpContentsTopic = 0xFFFE;
Input ReadInput(KeySet set, u16 helpTopic = NoHelpTopic);

// Shows the help on a topic; returns true when Ctrl+Break closed it.
using HelpHandler = bool (*)(u16 topic);
void SetHelpHandler(HelpHandler handler);

// The few keys a widget hands back to its owner instead of acting on them:
// letters (either case) and extended keys (as the BIOS reports them).
class HandBackKeys {
public:
    static constexpr u16 None = 0;
    static constexpr u16 MaxKeys = 12;

    void Clear() { count_ = 0; }
    void Add(u16 key);
    // The key the input is, a letter upper case, when it is one of them; else None.
    u16 Match(const Input& in) const;

private:
    u16 keys_[MaxKeys] = {};
    u16 count_ = 0;
};

// Tells the second click of a double click: on the same target (an entry,
// a line) within the driver's usual double-click time.
class DoubleClick {
public:
    // Records a click; true when it completes a pair, which is then forgotten.
    bool Second(u16 target, u16 ticks);

private:
    static constexpr u16 NoTarget = 0xFFFF;
    static constexpr u16 MaxTicks = 9;  // about half a second at 18.2 ticks a second
    u16 target_ = NoTarget;
    u16 ticks_ = 0;
};

// Signals an error inside a window: 700 Hz for 100 ms.
void ErrorBeep();
