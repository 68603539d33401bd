#pragma once

#include "runtime/types.h"

// Every colour a window uses is a pair: the first byte for colour displays,
// the second for monochrome and black-and-white ones.
struct ColourPair {
    u8 Colour;
    u8 Mono;
};
static_assert(sizeof(ColourPair) == 2);

// A window's colours, one pair per role, in the set's 62-byte layout. The
// spare pairs are carried along; nothing draws with them.
struct ColourSet {
    ColourPair WindowText{};    // interior fill and text, menu items, plain list items
    ColourPair FieldControl{};  // control characters shown inside a field
    ColourPair Border{};        // frame lines, menu dividers
    ColourPair Title{};         // the titles a window makes itself
    ColourPair Shadow{};
    ColourPair SpareAfterShadow{};
    ColourPair Prompt{};
    ColourPair PromptCurrent{};
    ColourPair PromptProtected{};
    ColourPair FieldText{};
    ColourPair FieldCurrent{};
    ColourPair FieldProtected{};
    ColourPair SpareAfterFields[5]{};
    ColourPair Bracket{};  // the delimiters beside a field
    ColourPair BracketCurrent{};
    ColourPair BracketProtected{};
    ColourPair ItemHighlight{};  // menu and list
    ColourPair ItemDisabled{};   // a disabled menu item, a protected list item
    ColourPair ItemLetter{};     // a menu item's select letter
    ColourPair ItemAlternate{};  // list items drawn in the alternate style: directories
    ColourPair ItemAlternateHighlight{};
    ColourPair SpareAfterItems[6]{};
};
static_assert(sizeof(ColourSet) == 62);

// Border characters in drawing order: corners TL, BL, TR, BR, then the top,
// bottom, left and right lines.
struct FrameChars {
    u8 TopLeft;
    u8 BottomLeft;
    u8 TopRight;
    u8 BottomRight;
    u8 Top;
    u8 Bottom;
    u8 Left;
    u8 Right;
};
static_assert(sizeof(FrameChars) == 8);

// Code page 437 box characters.
namespace BoxChar {
constexpr u8 DoubleTopLeft = 201;
constexpr u8 DoubleBottomLeft = 200;
constexpr u8 DoubleTopRight = 187;
constexpr u8 DoubleBottomRight = 188;
constexpr u8 DoubleHorizontal = 205;
constexpr u8 DoubleVertical = 186;
constexpr u8 DoubleTeeRight = 204;  // ╠
constexpr u8 DoubleTeeLeft = 185;   // ╣
constexpr u8 SingleTopLeft = 218;
constexpr u8 SingleBottomLeft = 192;
constexpr u8 SingleTopRight = 191;
constexpr u8 SingleBottomRight = 217;
constexpr u8 SingleHorizontal = 196;
constexpr u8 SingleVertical = 179;
constexpr u8 DoubleVSingleHTopLeft = 214;      // ╓
constexpr u8 DoubleVSingleHBottomLeft = 211;   // ╙
constexpr u8 DoubleVSingleHTopRight = 183;     // ╖
constexpr u8 DoubleVSingleHBottomRight = 189;  // ╜
constexpr u8 SingleVDoubleHTopLeft = 213;      // ╒
constexpr u8 SingleVDoubleHBottomLeft = 212;   // ╘
constexpr u8 SingleVDoubleHTopRight = 184;     // ╕
constexpr u8 SingleVDoubleHBottomRight = 190;  // ╛
constexpr u8 LightShade = 176;                 // ░
}  // namespace BoxChar

// The toolkit's own frame: double horizontal, single vertical lines.
inline constexpr FrameChars DefaultFrame = {
    BoxChar::SingleVDoubleHTopLeft,  BoxChar::SingleVDoubleHBottomLeft, BoxChar::SingleVDoubleHTopRight,
    BoxChar::SingleVDoubleHBottomRight, BoxChar::DoubleHorizontal,     BoxChar::DoubleHorizontal,
    BoxChar::SingleVertical,         BoxChar::SingleVertical,
};
