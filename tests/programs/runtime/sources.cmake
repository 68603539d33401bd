# RTPROBE.EXE: the runtime's start-up and its ends, for the DOSBox tests.
dos_program(RTPROBE STACK 2048
    SOURCES ${RUNTIME_PURE_SOURCES} ${RUNTIME_DOS_SOURCES} tests/programs/runtime/runtime_probe.cpp)
