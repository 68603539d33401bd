#include "shell/menu/commands.h"

#include "config/project_state.h"
#include "config/tools.h"
#include "shell/run/swap_hook.h"
#include "shell/run/tool_macros.h"
#include "shell/screen/screen_save.h"

namespace {

constexpr bool KeysAreDistinct() {
    for (const Tool& tool : Tools)
        for (const MenuCommand& command : Commands)
            if (tool.MenuKey == command.MenuKey) return false;
    for (u16 i = 0; i < CommandCount; ++i)
        for (u16 j = 0; j < i; ++j)
            if (Commands[i].MenuKey == Commands[j].MenuKey) return false;
    return true;
}
static_assert(KeysAreDistinct());

constexpr char SelectLetter(const char* text, u8 position) {
    char c = text[position - 1];
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

constexpr bool HotKeysAreNoItemsLetters() {
    for (const MenuHotKey& hot : HotKeys) {
        for (const Tool& tool : Tools)
            if (u8(SelectLetter(tool.ItemText, tool.LetterPos)) == hot.Key) return false;
        for (const MenuCommand& command : Commands)
            if (u8(SelectLetter(command.ItemText, command.LetterPos)) == hot.Key) return false;
    }
    return true;
}
static_assert(HotKeysAreNoItemsLetters());

const MenuCommand* CommandOfKey(u32 key) {
    for (const MenuCommand& command : Commands)
        if (command.MenuKey == key) return &command;
    return nullptr;
}

void RunTool(const Tool& tool) {
    ToolRun run = RunToolOnce(tool, ScreenHandOff::SwapHook);
    if (run.Captured && run.Result.Ended()) ShowLastMessages();
}

}  // namespace

void CarryOutHotKey(u16 key) {
    for (const MenuHotKey& hot : HotKeys)
        if (hot.Key == key && hot.CarryOut != nullptr) hot.CarryOut();
}

bool IsQuitHotKey(u16 key) {
    for (const MenuHotKey& hot : HotKeys)
        if (hot.Key == key) return hot.CarryOut == nullptr;
    return false;
}

void CarryOutCommand(u32 key) {
    if (const Tool* tool = ToolOfKey(key)) {
        RunTool(*tool);
        return;
    }
    const MenuCommand* command = CommandOfKey(key);
    if (command != nullptr && command->CarryOut != nullptr) command->CarryOut();
}

bool RunsUnderTheMenu(u32 key) {
    const Tool* tool = ToolOfKey(key);
    return tool != nullptr && !HasCaptureMacro(ProjectConfig.*tool->Params) && HoldsWholeScreen();
}

bool IsQuit(u32 key) {
    const MenuCommand* command = CommandOfKey(key);
    return command != nullptr && command->CarryOut == nullptr;
}
