# DLTEST.EXE: the directory list on its own, for the DOSBox tests.
dos_program(DLTEST STACK 4096
    SOURCES
        ${RUNTIME_PURE_SOURCES} ${RUNTIME_DOS_SOURCES}
        ${TOOLKIT_PURE_SOURCES} ${TOOLKIT_DOS_SOURCES}
        tests/programs/dirlist/main.cpp)
