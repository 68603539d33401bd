set(TOOLKIT_PURE_SOURCES
    toolkit/screen.cpp
    toolkit/keys.cpp
    toolkit/window.cpp
    toolkit/choice_menu.cpp
    toolkit/dir_list.cpp
    toolkit/form_screen.cpp
    toolkit/text_rules.cpp
    toolkit/status_row.cpp
    toolkit/scroll_list.cpp)

set(TOOLKIT_DOS_SOURCES
    toolkit/toolkit.cpp
    toolkit/dir_source_dos.cpp
    toolkit/dir_entries_dos.cpp)
