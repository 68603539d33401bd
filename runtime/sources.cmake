# Sources that build for the host as well as for DOS.
set(RUNTIME_PURE_SOURCES
    runtime/heap.cpp
    runtime/console.cpp
    runtime/pointer.cpp
    runtime/exit_chain.cpp
    runtime/drive_path.cpp
    runtime/dos_path.cpp
    runtime/dos_error_text.cpp
    runtime/case_map.cpp
    runtime/environment.cpp
    runtime/usage.cpp)

# DOS-only: start-up, the service layer and the machine seam.
set(RUNTIME_DOS_SOURCES
    runtime/start.asm
    runtime/interrupt.asm
    runtime/far_memory.asm
    runtime/vectors.asm
    runtime/runtime.cpp
    runtime/start.cpp
    runtime/dos.cpp
    runtime/drive_path_dos.cpp
    runtime/case_map_dos.cpp
    runtime/environment_dos.cpp
    runtime/machine_dos.cpp
    runtime/usage_dos.cpp
    runtime/libc_support.cpp)

# The interrupt handlers of runtime/vectors.asm: the link keeps each, and all
# it calls, in the first code segment (tools/farcall.py).
set_property(GLOBAL APPEND PROPERTY DOS_INTERRUPT_HANDLERS
    RuntimeDivideHandler RuntimeBreakHandler RuntimeCtrlCHandler RuntimeCriticalHandler)
