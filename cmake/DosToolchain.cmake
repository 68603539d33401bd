# What the DOS programs are built with: the host's own GCC in 16-bit mode,
# NASM, and GNU ld, nm and objcopy that know i386 ELF. Each is checked here,
# once, so that a machine without one stops with a message that names it
# instead of failing half-way through the build.

find_package(Python3 REQUIRED COMPONENTS Interpreter)

# The message's pieces run on as one sentence.
function(dos_toolchain_missing)
    set(what "")
    math(EXPR last "${ARGC} - 1")
    foreach(i RANGE ${last})
        string(APPEND what "${ARGV${i}}")
    endforeach()
    message(FATAL_ERROR "${what}\n"
        "On Debian: apt-get install g++ binutils nasm, then configure a fresh build directory "
        "(make clean && make test).")
endfunction()

if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    dos_toolchain_missing("The DOS programs need GCC's -m16 code generation, but the C++ compiler is "
        "${CMAKE_CXX_COMPILER_ID} (${CMAKE_CXX_COMPILER}). Use g++ (-DCMAKE_CXX_COMPILER=g++).")
endif()

find_program(NASM nasm)
if(NOT NASM)
    dos_toolchain_missing("NASM (nasm) is needed for the DOS start-up code and the swapping core.")
endif()

# tool: cache variable, program name, what its --version must say, the option
# that lists what it handles and what that list must hold for i386.
foreach(spec "GNU_LD;ld;GNU ld;-V;elf_i386"
             "GNU_NM;nm;GNU nm;--help;elf32-i386"
             "GNU_OBJCOPY;objcopy;GNU objcopy;--help;elf32-i386")
    list(GET spec 0 var)
    list(GET spec 1 name)
    list(GET spec 2 banner)
    list(GET spec 3 list_option)
    list(GET spec 4 target)
    find_program(${var} ${name})
    if(NOT ${var} OR NOT EXISTS "${${var}}")
        dos_toolchain_missing("${banner} (${name}, from GNU binutils) is needed to link the DOS programs, but "
            "it was not found (${var}=${${var}}).")
    endif()
    execute_process(COMMAND ${${var}} --version OUTPUT_VARIABLE version ERROR_QUIET RESULT_VARIABLE failed)
    if(failed OR NOT version MATCHES "${banner}")
        dos_toolchain_missing("${${var}} is not ${banner}: the DOS programs need GNU binutils.")
    endif()
    execute_process(COMMAND ${${var}} ${list_option} OUTPUT_VARIABLE handles ERROR_VARIABLE handles_err)
    if(NOT "${handles}${handles_err}" MATCHES "${target}")
        dos_toolchain_missing("${${var}} cannot handle ${target}, which the DOS programs are linked as: "
            "use a GNU binutils built for x86 (Debian's binutils package).")
    endif()
endforeach()

# g++ must turn out 16-bit code: try it on one function, as the build will.
set(probe_dir ${PROJECT_BINARY_DIR}/CMakeFiles/DosProbe)
file(MAKE_DIRECTORY ${probe_dir})
file(WRITE ${probe_dir}/probe.cpp "int Probe(int x) { return x * 3; }\n")
execute_process(
    COMMAND ${CMAKE_CXX_COMPILER} -m16 -march=i386 -ffreestanding -fno-pic -c probe.cpp -o probe.o
    WORKING_DIRECTORY ${probe_dir}
    RESULT_VARIABLE failed ERROR_VARIABLE errors OUTPUT_QUIET)
if(NOT failed)
    execute_process(COMMAND ${GNU_NM} -P probe.o WORKING_DIRECTORY ${probe_dir}
        OUTPUT_VARIABLE symbols RESULT_VARIABLE failed ERROR_VARIABLE errors)
    if(NOT failed AND NOT symbols MATCHES "Probe")
        set(failed 1)
        set(errors "its object holds no function")
    endif()
endif()
if(failed)
    dos_toolchain_missing("${CMAKE_CXX_COMPILER} cannot compile for 16-bit x86 with -m16: ${errors}")
endif()
