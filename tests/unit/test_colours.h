#pragma once

#include "toolkit/colours.h"

// The colours the menu, form and pointer tests draw with.
inline constexpr ColourSet TestColours = {
    .WindowText = {0x1E, 0x0F},
    .FieldControl = {0x1E, 0x0F},
    .Border = {0x13, 0x07},
    .Title = {0x3F, 0x70},
    .Shadow = {0x08, 0x0F},
    .Prompt = {0x17, 0x07},
    .PromptCurrent = {0x71, 0x07},
    .PromptProtected = {0x17, 0x07},
    .FieldText = {0x1E, 0x07},
    .FieldCurrent = {0x31, 0x0F},
};
