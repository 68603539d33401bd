set(SHELL_PURE_SOURCES
    shell/message_box.cpp
    shell/message_line.cpp
    shell/message_list.cpp
    shell/messages_window.cpp
    shell/tool_macros.cpp
    shell/run_failure.cpp
    shell/command_line.cpp
    shell/make_rules.cpp)

set(SHELL_DOS_SOURCES
    shell/main.cpp
    shell/startup.cpp
    shell/main_screen.cpp
    shell/main_menu.cpp
    shell/commands.cpp
    shell/setup_screen.cpp
    shell/source_select.cpp
    shell/screen_save.cpp
    shell/status_line.cpp
    shell/help_window.cpp
    shell/file_exists.cpp
    shell/swap_hook.cpp
    shell/make.cpp
    shell/recent_window.cpp)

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
    # their lists), the toolkit's core and the main screen. Every other source
    # goes to the far segment far1: screens that open now and then.
    NEAR
        ${EXECUTOR_RESIDENT_SOURCES}
        ${RUNTIME_PURE_SOURCES} ${RUNTIME_DOS_SOURCES}
        ${EXECUTOR_PURE_SOURCES} ${EXECUTOR_DOS_SOURCES}
        toolkit/screen.cpp toolkit/keys.cpp toolkit/window.cpp toolkit/choice_menu.cpp
        toolkit/text_rules.cpp toolkit/toolkit.cpp
        config/project_state.cpp shell/main.cpp shell/startup.cpp shell/main_screen.cpp
        shell/main_menu.cpp shell/commands.cpp shell/screen_save.cpp shell/swap_hook.cpp)
