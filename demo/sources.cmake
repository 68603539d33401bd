# The demo drive's own programs: tools that show what they were handed, and
# the demo project's built program. Not part of the distribution.
dos_program(DEMOTOOL STACK 2048 NO_HEAP
    SOURCES ${RUNTIME_PURE_SOURCES} ${RUNTIME_DOS_SOURCES} demo/demo_tool.cpp)
dos_program(HELLO STACK 2048 NO_HEAP
    SOURCES ${RUNTIME_PURE_SOURCES} ${RUNTIME_DOS_SOURCES} demo/hello.cpp)
set(DEMO_PROGRAMS DEMOTOOL HELLO)
