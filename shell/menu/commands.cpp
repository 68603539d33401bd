#include "shell/menu/commands.h"

#include "config/project_state.h"
#include "config/tools.h"
#include "shell/run/swap_hook.h"
#include "shell/run/tool_macros.h"
#include "shell/screen/screen_save.h"

namespace {

constexpr char SelectLetter(const char* text, u8 position) {
    char c = text[position - 1];
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

// Item keys apart from the tools' and from each other, hot keys apart from
// each other and from every item's select letter.
constexpr bool KeysAreDistinct() {
    for (const MenuCommand& command : MenuCommands) {
        if (command.Kind == MenuKeyKind::Item)
            for (const Tool& tool : Tools)
                if (tool.MenuKey == command.Key) return false;
        if (command.Kind == MenuKeyKind::HotKey) {
            for (const Tool& tool : Tools)
                if (u8(SelectLetter(tool.ItemText, tool.LetterPos)) == command.Key) return false;
            for (const MenuCommand& item : MenuCommands)
                if (item.Kind == MenuKeyKind::Item && u8(SelectLetter(item.ItemText, item.LetterPos)) == command.Key)
                    return false;
        }
        for (const MenuCommand& other : MenuCommands)
            if (&other != &command && other.Kind == command.Kind && command.Kind != MenuKeyKind::Words &&
                other.Key == command.Key)
                return false;
    }
    return true;
}
static_assert(KeysAreDistinct());

const MenuCommand* CommandOf(MenuKeyKind kind, u32 key) {
    for (const MenuCommand& command : MenuCommands)
        if (command.Kind == kind && command.Key == key) return &command;
    return nullptr;
}

bool quitting = false;

void RunTool(const Tool& tool) {
    ToolRun run = RunToolOnce(tool, ScreenHandOff::SwapHook);
    if (run.Captured && run.Result.Ended()) ShowLastMessages();
}

}  // namespace

void Quit() { quitting = true; }

bool Quitting() { return quitting; }

void CarryOutHotKey(u16 key) {
    if (const MenuCommand* command = CommandOf(MenuKeyKind::HotKey, key)) command->CarryOut();
}

void CarryOutCommand(u32 key) {
    if (const Tool* tool = ToolOfKey(key)) {
        RunTool(*tool);
        return;
    }
    if (const MenuCommand* command = CommandOf(MenuKeyKind::Item, key)) command->CarryOut();
}

bool RunsUnderTheMenu(u32 key) {
    const Tool* tool = ToolOfKey(key);
    return tool != nullptr && !HasCaptureMacro(ProjectConfig.*tool->Params) && HoldsWholeScreen();
}

bool IsQuit(u32 key) {
    const MenuCommand* command = CommandOf(MenuKeyKind::Item, key);
    return command != nullptr && command->CarryOut == Quit;
}
