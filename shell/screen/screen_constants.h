/*
 * Holds the shell's shared look as compile-time constants: the colour set, the frame characters
 * and the header colours, and with them the name of the swap file. Each colour is a text-mode
 * attribute with the background in the high half and the foreground in the low one, so 0x1E is
 * yellow on blue.
 */
#pragma once

#include "toolkit/colours.h"

// The one colour set every window, menu, entry screen and list of the shell
// uses, as (colour, monochrome) pairs.
inline constexpr ColourSet ShellColours = {
    .WindowText = {0x1E, 0x0F},
    .FieldControl = {0x1E, 0x0F},
    .Border = {0x13, 0x07},
    .Title = {0x3F, 0x70},
    .Shadow = {0x08, 0x0F},
    .SpareAfterShadow = {0x4F, 0x70},
    .Prompt = {0x17, 0x07},
    .PromptCurrent = {0x17, 0x07},
    .PromptProtected = {0x17, 0x07},
    .FieldText = {0x1E, 0x07},
    .FieldCurrent = {0x31, 0x0F},
    .FieldProtected = {0x17, 0x07},
    .SpareAfterFields = {{0x13, 0x07}, {0x13, 0x0F}, {0x30, 0x70}, {0x3E, 0x0F}, {0x3F, 0x70}},
    .Bracket = {0x1E, 0x0F},
    .BracketCurrent = {0x31, 0x0F},
    .BracketProtected = {0x1E, 0x0F},
    .ItemHighlight = {0x3E, 0x70},
    .ItemDisabled = {0x17, 0x07},
    .ItemLetter = {0x1F, 0x0F},
    .ItemAlternate = {0x1F, 0x0F},
    .ItemAlternateHighlight = {0x3F, 0x70},
    .SpareAfterItems = {{0x1F, 0x0F}, {0x1F, 0x0F}, {0x1B, 0x70}, {0x1E, 0x09}, {0x3F, 0x70}, {0x4F, 0x70}},
};

// The values go by position: the corners down the left side, then down the right, then two
// horizontals and two verticals. A changed order would put corners in the wrong places.
inline constexpr FrameChars MenuFrame = {
    BoxChar::DoubleTopLeft, BoxChar::DoubleBottomLeft, BoxChar::DoubleTopRight, BoxChar::DoubleBottomRight,
    BoxChar::DoubleHorizontal, BoxChar::DoubleHorizontal, BoxChar::DoubleVertical, BoxChar::DoubleVertical,
};
// Message boxes follow the menu frame, so a change to that one shows in both.
inline constexpr FrameChars MessageFrame = MenuFrame;
inline constexpr FrameChars SetupFrame = {
    BoxChar::SingleTopLeft, BoxChar::SingleBottomLeft, BoxChar::SingleTopRight, BoxChar::SingleBottomRight,
    BoxChar::SingleHorizontal, BoxChar::SingleHorizontal, BoxChar::SingleVertical, BoxChar::SingleVertical,
};
// Double sides with single top and bottom lines need the mixed corners to join without a gap.
inline constexpr FrameChars SourceFrame = {
    BoxChar::DoubleVSingleHTopLeft, BoxChar::DoubleVSingleHBottomLeft, BoxChar::DoubleVSingleHTopRight,
    BoxChar::DoubleVSingleHBottomRight, BoxChar::SingleHorizontal, BoxChar::SingleHorizontal,
    BoxChar::DoubleVertical, BoxChar::DoubleVertical,
};

// Headers in the frames of the menu and the entry screens: blue on cyan, or
// reverse on monochrome displays.
inline constexpr ColourPair HeaderColours = {0x31, 0x70};

// A bare file name without a directory; RunChild passes it to RunWithSwap for each child.
inline constexpr char SwapFileName[] = "DUV.SWP";
