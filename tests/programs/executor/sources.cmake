# Small DOS programs for the executor's DOSBox tests and the benchmark. The
# children are built without a heap, so DOS gives them only their image and
# the rest of memory stays free for them to measure.
set(EXECUTOR_TEST_RUNTIME ${RUNTIME_PURE_SOURCES} ${RUNTIME_DOS_SOURCES})
set(EXECUTOR_TEST_REPORT tests/programs/executor/test_report.cpp)

dos_program(REPORT STACK 2048 NO_HEAP
    SOURCES ${EXECUTOR_TEST_RUNTIME} ${EXECUTOR_TEST_REPORT} tests/programs/executor/memory_report.cpp)
dos_program(MEMFILL STACK 2048 NO_HEAP
    SOURCES ${EXECUTOR_TEST_RUNTIME} ${EXECUTOR_TEST_REPORT} tests/programs/executor/memory_fill.cpp)
dos_program(HOOKBRK STACK 2048 NO_HEAP
    SOURCES ${EXECUTOR_TEST_RUNTIME} ${EXECUTOR_TEST_REPORT}
            tests/programs/executor/hook_break.cpp tests/programs/executor/hooked_break.asm)
dos_program(TSR STACK 2048 NO_HEAP
    SOURCES ${EXECUTOR_TEST_RUNTIME} ${EXECUTOR_TEST_REPORT} tests/programs/executor/stay_resident.cpp)
dos_program(SWPINFO STACK 2048 NO_HEAP
    SOURCES ${EXECUTOR_TEST_RUNTIME} ${EXECUTOR_TEST_REPORT} tests/programs/executor/swap_file_info.cpp)
dos_program(NOP STACK 1024 NO_HEAP
    SOURCES ${EXECUTOR_TEST_RUNTIME} tests/programs/executor/do_nothing.cpp)

# SWAPRUN.EXE: RunWithSwap on its own, driven from its command tail.
dos_program(SWAPRUN STACK 4096
    SOURCES
        ${EXECUTOR_RESIDENT_SOURCES}
        ${EXECUTOR_TEST_RUNTIME}
        ${EXECUTOR_PURE_SOURCES} ${EXECUTOR_DOS_SOURCES}
        ${EXECUTOR_TEST_REPORT} tests/programs/executor/swap_run.cpp)

# BIG.EXE: a trivial child that needs about 60 KB to load.
dos_program(BIG STACK 60000 NO_HEAP
    SOURCES ${EXECUTOR_TEST_RUNTIME} tests/programs/executor/do_nothing.cpp)

# SWAPBIG.EXE: SWAPRUN with 48 KB more code in a far segment of its own, so
# that the benchmark can give it a swapped region as large as DUVSHELL's.
set(SWAPRUN_SOURCES
    ${EXECUTOR_RESIDENT_SOURCES}
    ${EXECUTOR_TEST_RUNTIME}
    ${EXECUTOR_PURE_SOURCES} ${EXECUTOR_DOS_SOURCES}
    ${EXECUTOR_TEST_REPORT} tests/programs/executor/swap_run.cpp)
dos_program(SWAPBIG STACK 4096
    SOURCES ${SWAPRUN_SOURCES} tests/programs/executor/code_padding.cpp
    NEAR ${SWAPRUN_SOURCES})
