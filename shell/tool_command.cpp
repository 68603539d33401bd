/*
 * Turns a menu key and the configuration into one command line. Editing and compiling name the
 * source file, while linking, running and debugging work from its base name. Parts are joined
 * without checking for empty ones.
 */
#include "shell/tool_command.h"

#include "shell/main_menu.h"

namespace {

constexpr char Space = ' ';
constexpr char ExtensionDot = '.';

// "LK", "MAIN" and "/v" give "LK MAIN /v"; with empty params the result keeps its trailing space.
String255 Join(StringRef program, StringRef argument, StringRef params) {
    String255 command(program);
    command.Append(Space);
    command.Append(argument);
    command.Append(Space);
    command.Append(params);
    return command;
}

}  // namespace

String255 BuildToolCommand(u32 key, const ConfigRecord& config, StringRef sourceFile, StringRef sourceBase) {
    switch (key) {
    case MenuKey::Edit:
        return Join(config.Editor, sourceFile, config.EditorParams);
    case MenuKey::Compile:
        return Join(config.Compiler, sourceFile, config.CompilerParams);
    case MenuKey::Link:
        return Join(config.Linker, sourceBase, config.LinkerParams);
    case MenuKey::Run: {
        // RunDir "C:\OUT\", base "MAIN" and RunExt "EXE" give "C:\OUT\MAIN.EXE ", so RunDir must
        // bring its own backslash.
        String255 command(config.RunDir);
        command.Append(sourceBase);
        command.Append(ExtensionDot);
        command.Append(config.RunExt);
        command.Append(Space);
        command.Append(config.RunParams);
        return command;
    }
    case MenuKey::Debug: {
        String255 program(config.RunDir);
        program.Append(sourceBase);
        return Join(config.Debugger, program, config.DebuggerParams);
    }
    default:
        return String255{};
    }
}
