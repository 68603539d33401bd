/*
 * Turns the constant tool table into what a configuration can run and into the command line for
 * one tool. AvailableTools gives the set of tools that can run, ToolOfKey leads from a menu key to
 * a table entry, and BuildToolCommand puts that entry's command together, taking its program from
 * ProgramOf. No state is kept between calls.
 */
#include "config/tools.h"

namespace {

constexpr char Space = ' ';
constexpr char ExtensionDot = '.';

String255 ProgramOf(const Tool& tool, const ConfigRecord& config, StringRef sourceBase) {
    if (tool.Program != nullptr) return String255(config.*tool.Program);
    // RunDir "C:\OUT\", base "HELLO" and RunExt "EXE" give "C:\OUT\HELLO.EXE"; no backslash is
    // added, so RunDir has to end in its own.
    String255 program(config.RunDir);
    program.Append(sourceBase);
    program.Append(ExtensionDot);
    program.Append(config.RunExt);
    return program;
}

}  // namespace

ToolSet AvailableTools(const ConfigRecord& config) {
    ToolSet set = 0;
    // With just Editor and Compiler named, bits 0, 1 and 3 are set, which gives 11.
    for (u16 i = 0; i < ToolCount; ++i)
        if (Tools[i].Program == nullptr || !(config.*Tools[i].Program).IsEmpty()) set = ToolSet(set | ToolBit(i));
    return set;
}

const Tool* ToolOfKey(u32 key) {
    for (const Tool& tool : Tools)
        if (tool.MenuKey == key) return &tool;
    return nullptr;
}

String255 BuildToolCommand(const Tool& tool, const ConfigRecord& config, StringRef params, StringRef sourceFile,
                           StringRef sourceBase) {
    String255 command = ProgramOf(tool, config, sourceBase);
    command.Append(Space);
    switch (tool.Argument) {
    case ToolArgument::SourceFile:
        command.Append(sourceFile);
        command.Append(Space);
        break;
    case ToolArgument::SourceBase:
        command.Append(sourceBase);
        command.Append(Space);
        break;
    case ToolArgument::BuiltProgram:
        command.Append(config.RunDir);
        command.Append(sourceBase);
        command.Append(Space);
        break;
    case ToolArgument::None:
        break;
    }
    command.Append(params);
    return command;
}
