#pragma once

#include "runtime/types.h"

// The topics of DUV.HLP: a widget's help index is its topic number, and the
// file marks each topic with a line "@<number> <title>".
namespace HelpTopic {
constexpr u16 SetupFirst = 1;  // 1 to 13: the Setup fields in screen order
constexpr u16 SourceFile = 20;
constexpr u16 DirectoryList = 21;
constexpr u16 Messages = 22;
constexpr u16 MenuFirst = 30;  // 30 on: the main menu's items in menu order
}  // namespace HelpTopic
