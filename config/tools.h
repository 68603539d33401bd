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
};

// In menu order: the main menu's first items.
inline constexpr Tool Tools[] = {
    {1, "Edit", 1, &ConfigRecord::Editor, &ConfigRecord::EditorParams, ToolArgument::SourceFile},
    {2, "Compile", 1, &ConfigRecord::Compiler, &ConfigRecord::CompilerParams, ToolArgument::SourceFile},
    {3, "Link", 1, &ConfigRecord::Linker, &ConfigRecord::LinkerParams, ToolArgument::SourceBase},
    {4, "Run", 1, nullptr, &ConfigRecord::RunParams, ToolArgument::None},
    {5, "Debug", 1, &ConfigRecord::Debugger, &ConfigRecord::DebuggerParams, ToolArgument::BuiltProgram},
};
constexpr u16 ToolCount = sizeof Tools / sizeof Tools[0];

// Bit i stands for Tools[i].
using ToolSet = u8;
static_assert(ToolCount <= 8 * sizeof(ToolSet));
constexpr ToolSet ToolBit(u16 index) { return ToolSet(1u << index); }

// The tools a record lets run: those whose program is named, and the built program.
ToolSet AvailableTools(const ConfigRecord& config);

// The tool of a menu key; null for a key no tool has.
const Tool* ToolOfKey(u32 key);

// The command line of a tool: program, space, argument, space, Params, cut to
// 255 characters. The spaces stand whatever the parts around them hold.
String255 BuildToolCommand(const Tool& tool, const ConfigRecord& config, StringRef sourceFile, StringRef sourceBase);
