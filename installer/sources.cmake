# DUVINST.EXE shares nothing with the shell but the runtime.
set(INSTALLER_PURE_SOURCES
    installer/install_paths.cpp
    installer/line_input.cpp)

set(INSTALLER_DOS_SOURCES
    installer/main.cpp)

# No heap: DOS gives the installer only its image and stack, and the command
# interpreter it starts gets the rest of conventional memory.
dos_program(DUVINST STACK 16000 NO_HEAP
    SOURCES
        ${RUNTIME_PURE_SOURCES} ${RUNTIME_DOS_SOURCES}
        ${INSTALLER_PURE_SOURCES} ${INSTALLER_DOS_SOURCES})
