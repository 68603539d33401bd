# The core that stays in memory while a child runs: linked first, into the
# .resident section at the start of the code segment.
set(EXECUTOR_RESIDENT_SOURCES
    executor/swap_core.asm)

set(EXECUTOR_PURE_SOURCES
    executor/swap_region.cpp
    executor/child_vectors.cpp
    executor/swap_file_name.cpp
    executor/drive_class.cpp
    executor/child_command.cpp
    executor/swap_store.cpp
    executor/capture.cpp
    executor/front_end.cpp)

set(EXECUTOR_DOS_SOURCES
    executor/swap_services_dos.cpp)
