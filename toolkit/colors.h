#pragma once

#include "runtime/types.h"

// Every colour a window uses is a pair: the first byte for colour displays,
// the second for monochrome and black-and-white ones.
struct ColorPair {
    u8 Colour;
    u8 Mono;
};
static_assert(sizeof(ColorPair) == 2);

// Roles of the pairs in a colour set, by index.
enum class ColorRole : u8 {
    WindowText = 0,
    FieldControl = 1,
    Border = 2,
    Title = 3,
    Shadow = 4,
    Prompt = 6,
    PromptCurrent = 7,
    PromptProtected = 8,
    FieldText = 9,
    FieldCurrent = 10,
    FieldProtected = 11,
    Bracket = 17,
    BracketCurrent = 18,
    BracketProtected = 19,
    ItemHighlight = 20,
    ItemDisabled = 21,
    ItemLetter = 22,
    ItemAlternate = 23,
    ItemAlternateHighlight = 24,
};

constexpr u16 ColorSetSize = 31;

struct ColorSet {
    ColorPair Pairs[ColorSetSize];

    constexpr ColorPair operator[](ColorRole role) const { return Pairs[u8(role)]; }
};
static_assert(sizeof(ColorSet) == 62);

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
constexpr FrameChars DefaultFrame = {
    BoxChar::SingleVDoubleHTopLeft,  BoxChar::SingleVDoubleHBottomLeft, BoxChar::SingleVDoubleHTopRight,
    BoxChar::SingleVDoubleHBottomRight, BoxChar::DoubleHorizontal,     BoxChar::DoubleHorizontal,
    BoxChar::SingleVertical,         BoxChar::SingleVertical,
};
