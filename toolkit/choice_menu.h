#pragma once

#include "toolkit/keys.h"
#include "toolkit/window.h"

enum class MenuFlag : u8 {
    None = 0,
    SelectByLetter = 0x01,
    LetterChooses = 0x02,  // a select letter carries out its item at once
};
template <>
inline constexpr bool IsFlagEnum<MenuFlag> = true;

// A vertical single-level menu. Items carry a key that identifies them; the
// highlight persists from one Run to the next and skips disabled items.
class ChoiceMenu : public Window {
public:
    WindowStatus Init(u8 c1, u8 r1, u8 c2, u8 r2, const ColourSet& colours, WindowOption options);

    void SetFlags(MenuFlag flags) { flags_ |= flags; }
    // Blanks before each item's text.
    void SetItemMargin(u8 blanks) { margin_ = blanks; }
    void AddDivider(u8 left, u8 middle, u8 right, u8 row);
    // letterPos counts from 1 within the text.
    void AddChoice(StringRef text, u8 row, u8 letterPos, u32 key);
    // After the last item: the highlight starts on the first enabled one.
    void Seal();
    // A letter, either case, that no item has, or an extended key: it ends a
    // pass with Command::HotKey, and HotKey() is the letter upper case or the key.
    void AddHotKey(u16 key) { hotKeys_.Add(key); }
    u16 HotKey() const { return hotKey_; }

    void EnableItem(u32 key);
    void DisableItem(u32 key);

    // One pass: draws the menu if it is not shown and reads keys until an item
    // is chosen (Command::Choose) or Esc is pressed (Command::Escape). The mouse: a press
    // and a release on the same enabled item choose it; a press, and a move
    // with the button held, highlight the enabled item under the pointer.
    void Run();
    i32 ChosenKey() const { return chosenKey_; }
    u32 HighlightedKey() const { return count_ == 0 ? 0 : items_[highlight_].Key; }

protected:
    void DrawContents() override;

private:
    struct Item {
        FixedString<40> Text;
        u8 Row;
        u8 LetterPos;
        u32 Key;
        bool Enabled;
    };
    struct Divider {
        u8 Left, Middle, Right, Row;
    };
    static constexpr u16 MaxItems = 16;
    static constexpr u16 MaxDividers = 4;

    i16 IndexOf(u32 key) const;
    char LetterOf(const Item& item) const;
    // Next enabled item from `from` in direction step (+1 or -1), wrapping;
    // `from` itself is checked last.
    u16 NextEnabled(u16 from, i16 step) const;
    u16 FirstEnabled() const;
    u16 LastEnabled() const;
    bool ChooseByLetter(char letter);
    // The enabled item at a screen cell, or -1.
    i16 EnabledItemAt(u8 row, u8 column) const;
    void DrawItem(u16 index);
    void MoveHighlight(u16 index);

    Item items_[MaxItems];
    u16 count_ = 0;
    Divider dividers_[MaxDividers];
    u16 dividerCount_ = 0;
    u16 highlight_ = 0;
    MenuFlag flags_ = MenuFlag::None;
    HandBackKeys hotKeys_;
    u16 hotKey_ = 0;  // the one that ended the last pass
    u8 margin_ = 0;
    i32 chosenKey_ = -1;
};
