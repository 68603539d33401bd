#pragma once

#include "toolkit/keys.h"
#include "toolkit/window.h"

enum class FieldFlag : u8 {
    None = 0,
    CursorAtEnd = 0x01,  // entering a field puts the cursor after its text
};
template <>
inline constexpr bool IsFlagEnum<FieldFlag> = true;

enum class EdgeMode : u8 {
    Wrap,   // past the last field to the first, before the first to the last
    Leave,  // moving past either end ends the screen
};

namespace Picture {
constexpr char AnyChar = 'X';
constexpr char UpperCase = '!';
}  // namespace Picture

// An entry screen of text fields with prompts. Each field edits a
// length-prefixed string in place: a field's new text is stored when the
// user leaves it or accepts the screen, and dropped when Esc ends it.
class FormScreen : public Window {
public:
    WindowStatus Init(u8 c1, u8 r1, u8 c2, u8 r2, const ColourSet& colours, WindowOption options);

    // For the fields added after it.
    void SetFieldFlags(FieldFlag flags) { fieldFlags_ = flags; }
    void SetEdgeMode(EdgeMode mode) { edgeMode_ = mode; }
    // An extended key that ends the screen with Command::HotKey, the field's
    // new text dropped as by Esc; HotKey() tells which.
    void AddHotKey(u16 key) { hotKeys_.Add(key); }
    u16 HotKey() const { return hotKey_; }

    // The picture's length is the field's maximum length; it may exceed the
    // visible width, and the text then scrolls sideways.
    template <u8 N>
    void AddTextField(StringRef prompt, u8 promptRow, u8 promptCol, StringRef picture, u8 fieldRow,
                      u8 fieldCol, u8 width, u16 helpIndex, FixedString<N>& text) {
        AddField(prompt, promptRow, promptCol, picture, fieldRow, fieldCol, width, helpIndex, &text.Length,
                 text.Text, N);
    }

    // Lets the user edit until Esc (Command::Escape), Ctrl+Enter (Command::Accept) or, in
    // the Leave edge mode, a move past either end (Command::PastLast,
    // Command::BeforeFirst). A click on a field puts the cursor there, at the
    // clicked column or after the text; a right click is Esc. The screen
    // stays shown. With an error pending it ends at once with Command::Failed.
    void Run();

protected:
    void DrawContents() override;

private:
    struct Field {
        FixedString<24> Prompt;
        FixedString<80> Picture;
        u8 PromptRow, PromptCol, FieldRow, FieldCol, Width;
        u16 HelpIndex;
        FieldFlag Flags;
        u8* Length;
        char* Text;
    };
    static constexpr u16 MaxFields = 16;

    void AddField(StringRef prompt, u8 promptRow, u8 promptCol, StringRef picture, u8 fieldRow, u8 fieldCol,
                  u8 width, u16 helpIndex, u8* length, char* text, u8 capacity);
    void DrawField(u16 index);
    void Enter(u16 index);
    void Store();
    void PlaceCursor();
    void Type(char c);
    // Takes out the character at index, when there is one.
    void Erase(u16 index);
    // Into the field at a screen cell, if there is one there.
    void ClickAt(u8 row, u8 column);
    u16 MaxLength() const { return fields_[current_].Picture.Length; }
    // Moves to the next (+1) or previous (-1) field by the edge mode; returns
    // the command that ends the screen, or None.
    Command Move(i16 step);

    Field fields_[MaxFields];
    u16 count_ = 0;
    FieldFlag fieldFlags_ = FieldFlag::None;
    EdgeMode edgeMode_ = EdgeMode::Wrap;
    u16 current_ = 0;
    // The current field's text while it is being edited.
    String255 edit_;
    u16 cursor_ = 0;
    u16 scroll_ = 0;
    bool insert_ = true;
    bool editing_ = false;
    HandBackKeys hotKeys_;
    u16 hotKey_ = 0;
};
