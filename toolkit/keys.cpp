#include "toolkit/keys.h"

#include "runtime/case_map.h"
#include "runtime/console.h"
#include "runtime/machine.h"
#include "runtime/pointer.h"
#include "runtime/runtime.h"

namespace {

constexpr u16 ErrorBeepHz = 700;
constexpr u16 ErrorBeepMs = 100;
constexpr u8 NoPrefix = 0;
constexpr u8 FirstPrintable = 0x20;

struct KeyMeaning {
    u16 Key;
    Action What;
};

// Keys known by their whole code: the scan code tells Tab from Ctrl+I.
constexpr KeyMeaning WholeKeys[] = {
    {Key::Break, Action::Break},     {Key::Up, Action::Up},         {Key::Down, Action::Down},
    {Key::Left, Action::Left},       {Key::Right, Action::Right},   {Key::Home, Action::Home},
    {Key::End, Action::End},         {Key::PageUp, Action::PageUp}, {Key::PageDown, Action::PageDown},
    {Key::Tab, Action::Tab},         {Key::ShiftTab, Action::BackTab}, {Key::Insert, Action::Insert},
    {Key::Delete, Action::Delete},   {Key::F1, Action::Help},       {Key::ShiftF1, Action::Contents},
};

// Keys a list knows besides: a menu hands Alt+F5 back to its owner as a hot key.
constexpr KeyMeaning ListKeys[] = {
    {Key::AltF5, Action::UserScreen},
};

// Keys known by their character alone: Ctrl+M is Enter, Ctrl+H Backspace.
constexpr KeyMeaning CharKeys[] = {
    {Key::Char(Key::Enter), Action::Enter},
    {Key::Char(Key::Escape), Action::Escape},
    {Key::Char(Key::Backspace), Action::Backspace},
};

// The WordStar control keys of each widget kind. A row with a prefix is the
// second key of a pair, given as its letter: Ctrl+Q R, Ctrl+Q r and
// Ctrl+Q Ctrl+R are one pair.
struct ControlKey {
    KeySet Set;
    u8 Prefix;  // a control character, or NoPrefix
    char Letter;
    Action What;
};

constexpr ControlKey ControlKeys[] = {
    {KeySet::Menu, NoPrefix, 'E', Action::Up},
    {KeySet::Menu, NoPrefix, 'W', Action::Up},
    {KeySet::Menu, NoPrefix, 'X', Action::Down},
    {KeySet::Menu, NoPrefix, 'Z', Action::Down},
    {KeySet::Menu, Key::Ctrl('Q'), 'R', Action::First},
    {KeySet::Menu, Key::Ctrl('Q'), 'C', Action::Last},
    {KeySet::Form, NoPrefix, 'J', Action::Accept},  // Ctrl+Enter
    {KeySet::Form, NoPrefix, 'Y', Action::ClearField},
    {KeySet::Form, Key::Ctrl('K'), 'D', Action::Accept},
    {KeySet::Form, Key::Ctrl('K'), 'Q', Action::Accept},
};

constexpr char LetterOfControl(u8 ch) { return char(ch + '@'); }

bool StartsPair(KeySet set, u8 ch) {
    for (const ControlKey& k : ControlKeys)
        if (k.Set == set && k.Prefix == ch) return true;
    return false;
}

Action ControlAction(KeySet set, u8 prefix, char letter) {
    for (const ControlKey& k : ControlKeys)
        if (k.Set == set && k.Prefix == prefix && k.Letter == letter) return k.What;
    return Action::Other;
}

constexpr Action PointerActions[] = {Action::Press, Action::Drag, Action::Click, Action::RightClick};
static_assert(sizeof PointerActions / sizeof PointerActions[0] == u8(Pointer::Kind::RightClick) + 1);

HelpHandler helpHandler = nullptr;

// One key or mouse event as an input of the set; F1 as Help.
Input ReadOneInput(KeySet set);

// A key, or false with the mouse event as an input.
bool NextKey(u16& key, Input& pointer) {
    Console::DropLeftBreakKeys();
    Pointer::Event event;
    if (!Pointer::WaitForKey(event)) {
        pointer = Input{PointerActions[u8(event.What)], 0, event.Row, event.Column, event.Ticks};
        return false;
    }
    key = ReadKey();
    return true;
}

}  // namespace

void HandBackKeys::Add(u16 key) {
    if (count_ < MaxKeys) keys_[count_++] = Key::IsExtended(key) ? key : u16(u8(UpperChar(char(key))));
}

u16 HandBackKeys::Match(const Input& in) const {
    u16 key = None;
    if (in.What == Action::Char)
        key = u8(UpperChar(char(in.Char)));
    else if (in.What == Action::Other && Key::IsExtended(in.Key))
        key = in.Key;
    for (u16 i = 0; i < count_; ++i)
        if (key != None && keys_[i] == key) return key;
    return None;
}

bool DoubleClick::Second(u16 target, u16 ticks) {
    bool second = target == target_ && u16(ticks - ticks_) <= MaxTicks;
    target_ = second ? NoTarget : target;
    ticks_ = ticks;
    return second;
}

u16 ReadKey() {
    Console::DropLeftBreakKeys();
    if (Runtime::BreakPending) {
        // The BIOS both calls the break handler and buffers a zero key: one break.
        Runtime::BreakPending = 0;
        u16 next;
        if (Machine::KeyAvailable(next) && next == Key::Break) Machine::ReadKey();
        return Key::Break;
    }
    u16 key = Machine::ReadKey();
    if (key == Key::Break) Runtime::BreakPending = 0;
    return key;
}

void SetHelpHandler(HelpHandler handler) { helpHandler = handler; }

Input ReadInput(KeySet set, u16 helpTopic) {
    for (;;) {
        Input in = ReadOneInput(set);
        bool contents = in.What == Action::Contents;
        if ((in.What != Action::Help && !contents) || helpTopic == NoHelpTopic || helpHandler == nullptr) return in;
        if (helpHandler(contents ? HelpContentsTopic : helpTopic)) return Input{Action::Break, 0, 0, 0, 0};
    }
}

namespace {

Input ReadOneInput(KeySet set) {
    Input in{};
    u16 key;
    if (!NextKey(key, in)) return in;
    u8 ch = Key::Char(key);
    in.What = Action::Other;
    in.Key = key;
    for (const KeyMeaning& k : WholeKeys)
        if (k.Key == key) in.What = k.What;
    if (set == KeySet::List)
        for (const KeyMeaning& k : ListKeys)
            if (k.Key == key) in.What = k.What;
    if (in.What != Action::Other || Key::IsExtended(key)) return in;
    for (const KeyMeaning& k : CharKeys)
        if (k.Key == ch) in.What = k.What;
    if (in.What != Action::Other) return in;
    if (ch >= FirstPrintable) {
        in.What = Action::Char;
        in.Char = ch;
    } else if (StartsPair(set, ch)) {
        u16 secondKey;
        if (!NextKey(secondKey, in)) return in;
        u8 second = Key::Char(secondKey);
        in.What = ControlAction(set, ch, UpperChar(second < FirstPrintable ? LetterOfControl(second) : char(second)));
    } else {
        in.What = ControlAction(set, NoPrefix, LetterOfControl(ch));
    }
    return in;
}

}  // namespace

void ErrorBeep() { Machine::Beep(ErrorBeepHz, ErrorBeepMs); }
