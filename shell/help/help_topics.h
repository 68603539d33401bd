#pragma once

#include "runtime/fixed_string.h"

// The topics of DUV.HLP: a widget's help index is its topic number, and the
// file marks each topic with a line "@<number> <title>".
namespace HelpTopic {
constexpr u16 SetupFirst = 1;  // 1 to 13: the Setup fields in screen order
constexpr u16 SetupLast = 13;
constexpr u16 SourceFile = 20;
constexpr u16 DirectoryList = 21;
constexpr u16 Messages = 22;
constexpr u16 RecentFiles = 23;
constexpr u16 Tools = 24;
constexpr u16 MenuFirst = 30;  // 30 on: the main menu's items in menu order
constexpr u16 MenuLast = 59;

// The name of the screen a topic is shown on: the title of a topic whose
// mark gives none. Empty for a number no screen uses.
constexpr StringRef ScreenOf(u16 topic) {
    if (topic >= SetupFirst && topic <= SetupLast) return "Setup";
    if (topic >= MenuFirst && topic <= MenuLast) return "Main Menu";
    switch (topic) {
    case SourceFile:
        return "Source File";
    case DirectoryList:
        return "Directory List";
    case Messages:
        return "Messages Window";
    case RecentFiles:
        return "Recent Files";
    case Tools:
        return "Tools Menu";
    default:
        return {};
    }
}
}  // namespace HelpTopic
