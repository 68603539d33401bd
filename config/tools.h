#pragma once

#include "config/project_config.h"
#include "runtime/fixed_string.h"

// What a tool's command line puts between its program and its Params.
enum class ToolArgument : u8 {
    SourceFile,    // " HELLO.PAS "
    SourceBase,    // " HELLO "
    BuiltProgram,  // " " RunDir "HELLO " (the built program without its extension)
    None,          // " "
};

// One tool of a configuration: its main menu item and its command line.
struct Tool {
    u32 MenuKey;
    const char* ItemText;
    u8 LetterPos;  // 1-based position of the select letter in ItemText
    // The program, enabling the item when not empty; null for the built
    // program itself, RunDir + base name + "." + RunExt, which is always there.
    ConfigField ConfigRecord::*Program;
    ConfigField ConfigRecord::*Params;
    ToolArgument Argument;
    // $LINE and $COL in its Params become a place in the source; the tool
    // that opens a message's file there.
    bool TakesPosition;
};

// In menu order: the main menu's first items.
inline constexpr Tool Tools[] = {
    {1, "Edit", 1, &ConfigRecord::Editor, &ConfigRecord::EditorParams, ToolArgument::SourceFile, true},
    {2, "Compile", 1, &ConfigRecord::Compiler, &ConfigRecord::CompilerParams, ToolArgument::SourceFile, false},
    {3, "Link", 1, &ConfigRecord::Linker, &ConfigRecord::LinkerParams, ToolArgument::SourceBase, false},
    {4, "Run", 1, nullptr, &ConfigRecord::RunParams, ToolArgument::None, false},
    {5, "Debug", 1, &ConfigRecord::Debugger, &ConfigRecord::DebuggerParams, ToolArgument::BuiltProgram, false},
};
constexpr u16 ToolCount = sizeof Tools / sizeof Tools[0];

// Bit i stands for Tools[i].
using ToolSet = u8;
static_assert(ToolCount <= 8 * sizeof(ToolSet));
constexpr ToolSet ToolBit(u16 index) { return ToolSet(1u << index); }
constexpr ToolSet ToolBit(const Tool& tool) { return ToolBit(u16(&tool - Tools)); }
constexpr ToolSet AllTools = ToolSet(ToolBit(ToolCount) - 1);

constexpr u16 PositionToolCount() {
    u16 count = 0;
    for (const Tool& tool : Tools) count = u16(count + (tool.TakesPosition ? 1 : 0));
    return count;
}
static_assert(PositionToolCount() == 1, "one tool opens a message's file at its place");
constexpr u16 PositionToolIndex() {
    u16 i = 0;
    while (!Tools[i].TakesPosition) ++i;
    return i;
}
// The tool that takes a position.
inline constexpr const Tool& PositionTool = Tools[PositionToolIndex()];

// The tools a record lets run: those whose program is named, and the built program.
ToolSet AvailableTools(const ConfigRecord& config);

// The tool of a menu key; null for a key no tool has.
const Tool* ToolOfKey(u32 key);

// The command line of a tool: program, space, argument, space, params (the
// tool's Params as it runs them), cut to 255 characters. The spaces stand
// whatever the parts around them hold.
String255 BuildToolCommand(const Tool& tool, const ConfigRecord& config, StringRef params, StringRef sourceFile,
                           StringRef sourceBase);
