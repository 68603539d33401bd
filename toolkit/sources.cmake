set(TOOLKIT_PURE_SOURCES
    toolkit/toolkit.cpp
    toolkit/screen.cpp
    toolkit/keys.cpp
    toolkit/window.cpp
    toolkit/choice_menu.cpp)

set(TOOLKIT_DOS_SOURCES)
