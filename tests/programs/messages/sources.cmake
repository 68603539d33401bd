# CAPTOOL.EXE: a tool whose output the capture tests read back.
dos_program(CAPTOOL STACK 2048 NO_HEAP
    SOURCES ${RUNTIME_PURE_SOURCES} ${RUNTIME_DOS_SOURCES} tests/programs/messages/capture_tool.cpp)
