set(SHELL_PURE_SOURCES
    shell/screen/message_box.cpp
    shell/compiler_output/message_line.cpp
    shell/compiler_output/message_list.cpp
    shell/compiler_output/message_counts.cpp
    shell/messages/messages_window.cpp
    shell/screen/pick_list.cpp
    shell/run/tool_macros.cpp
    shell/run/run_failure.cpp
    shell/menu/command_line.cpp
    shell/run/make_rules.cpp
    shell/help/help_file.cpp)

set(SHELL_DOS_SOURCES
    shell/main.cpp
    shell/menu/startup.cpp
    shell/screen/main_screen.cpp
    shell/menu/main_menu.cpp
    shell/menu/commands.cpp
    shell/menu/menu_window.cpp
    shell/run/tool_run.cpp
    shell/screen/screen_failure.cpp
    shell/setup/setup_screen.cpp
    shell/setup/source_select.cpp
    shell/screen/screen_save.cpp
    shell/help/help_window.cpp
    shell/screen/file_exists.cpp
    shell/run/swap_hook.cpp
    shell/run/make.cpp
    shell/setup/recent_window.cpp
    shell/screen/user_screen.cpp
    shell/menu/tools_menu.cpp)

dos_program(DUVSHELL STACK 8192
    SOURCES
        ${EXECUTOR_RESIDENT_SOURCES}
        ${RUNTIME_PURE_SOURCES} ${RUNTIME_DOS_SOURCES}
        ${TOOLKIT_PURE_SOURCES} ${TOOLKIT_DOS_SOURCES}
        ${CONFIG_PURE_SOURCES} ${CONFIG_DOS_SOURCES}
        ${EXECUTOR_PURE_SOURCES} ${EXECUTOR_DOS_SOURCES}
        ${SHELL_PURE_SOURCES} ${SHELL_DOS_SOURCES}
    # The first code segment: the resident part, the runtime and the executor
    # (start-up, interrupt handlers, the swap; their new sources come with
    # their lists), the toolkit's core and the main screen. FAR2: the help,
    # the user screen and the Tools menu. Every other source goes to the far
    # segment far1: screens that open now and then.
    NEAR
        ${EXECUTOR_RESIDENT_SOURCES}
        ${RUNTIME_PURE_SOURCES} ${RUNTIME_DOS_SOURCES}
        ${EXECUTOR_PURE_SOURCES} ${EXECUTOR_DOS_SOURCES}
        toolkit/screen.cpp toolkit/keys.cpp toolkit/window.cpp toolkit/choice_menu.cpp
        toolkit/text_rules.cpp toolkit/toolkit.cpp
        config/project_state.cpp shell/main.cpp shell/menu/startup.cpp shell/screen/main_screen.cpp
        shell/menu/main_menu.cpp shell/menu/menu_window.cpp shell/menu/commands.cpp shell/run/tool_run.cpp
        shell/screen/screen_failure.cpp shell/screen/screen_save.cpp shell/run/swap_hook.cpp
    FAR2
        shell/help/help_window.cpp shell/help/help_file.cpp shell/screen/pick_list.cpp
        shell/screen/user_screen.cpp shell/menu/tools_menu.cpp config/user_tools.cpp)
