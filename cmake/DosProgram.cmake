# Real-mode DOS executables, built with the host's own g++ in 16-bit mode and
# NASM, linked by GNU ld and written as MZ files by tools/mzlink.py.

include(${CMAKE_CURRENT_LIST_DIR}/DosToolchain.cmake)

set(DOS_CXX_FLAGS
    -m16 -march=i386 -std=c++20 -Os -mpreferred-stack-boundary=2 -mregparm=3
    -ffreestanding -nostdlib -fno-exceptions -fno-rtti -fno-pic
    -fno-asynchronous-unwind-tables -fno-threadsafe-statics -fno-stack-protector
    -fno-tree-loop-distribute-patterns -fno-common -fno-jump-tables
    -ffunction-sections -fdata-sections
    # A structure of 1, 2, 4 or 8 bytes (a Dos::Result, a FarAddress) comes
    # back in EAX and EDX, not through memory.
    -freg-struct-return
    # A caller assumes every call changes EAX, ECX, EDX and the flags, as the
    # far-call return stub does (tools/farcall.py), whatever it has seen of
    # the callee: the link may take the callee's copy from another segment.
    -fno-ipa-ra
    -Wall -Wextra -Werror -Wa,--fatal-warnings
    -I${PROJECT_SOURCE_DIR})

# Warnings fail the build in the assembler and the linker too.
set(DOS_NASM_FLAGS -Werror)

set(DOS_OUTPUT_DIR ${PROJECT_BINARY_DIR}/dos)
file(MAKE_DIRECTORY ${DOS_OUTPUT_DIR})
# For the tests: what every DOS object is compiled with.
string(JOIN " " DOS_CXX_FLAG_TEXT ${DOS_CXX_FLAGS})
file(WRITE ${DOS_OUTPUT_DIR}/cxx_flags.txt "${DOS_CXX_FLAG_TEXT}\n")

# Every DOS source compiles once, to obj/<source>.o, however many programs
# link it: all take the same flags. The compile rules are made at the end of
# the configuration (dos_object_rules, in a directory of their own, under the
# one target dos_objects): a rule made here would be copied into each program
# that lists the object, and the copies would write it at once in a parallel
# build.
function(dos_object_path OUT SOURCE)
    set(${OUT} ${DOS_OUTPUT_DIR}/obj/${SOURCE}.o PARENT_SCOPE)
endfunction()

# The far segments a program may have, in the order they follow the first.
set(DOS_FAR_SEGMENTS far1 far2 far3)

# dos_program(<NAME> STACK <bytes> [NO_HEAP] SOURCES <files...>
#             [NEAR <files...> [FAR2 <files...>] [FAR3 <files...>]] [CHECKS <commands...>])
# Produces ${DOS_OUTPUT_DIR}/<NAME>.EXE and size reports beside it: <NAME>.sizes
# for people, <NAME>.sizes.json for the tests and the benchmark.
#
# Without NEAR the program has one code segment. With NEAR, the NEAR sources
# make the first code segment, the FAR2 and FAR3 sources the far segments of
# those names, and every other source of SOURCES the far segment far1;
# tools/farcall.py links the calls and function pointers between them
# (docs/architecture.md, "Code segments"), keeps the interrupt handlers that
# the layers name in the global property DOS_INTERRUPT_HANDLERS, and all they
# call, in the first segment, and counts the far calls a chain of calls needs.
function(dos_program NAME)
    cmake_parse_arguments(P "NO_HEAP" "STACK" "SOURCES;CHECKS;NEAR;FAR2;FAR3" ${ARGN})
    if((P_FAR2 OR P_FAR3) AND NOT P_NEAR)
        message(FATAL_ERROR "dos_program(${NAME}): FAR2 and FAR3 need a NEAR list")
    endif()
    set(objects)
    foreach(segment near ${DOS_FAR_SEGMENTS})
        set(${segment}_objects)
    endforeach()
    foreach(source ${P_SOURCES})
        dos_object_path(obj ${source})
        list(APPEND objects ${obj})
        if(NOT P_NEAR OR source IN_LIST P_NEAR)
            list(APPEND near_objects ${obj})
        elseif(source IN_LIST P_FAR2)
            list(APPEND far2_objects ${obj})
        elseif(source IN_LIST P_FAR3)
            list(APPEND far3_objects ${obj})
        else()
            list(APPEND far1_objects ${obj})
        endif()
    endforeach()
    foreach(source ${P_NEAR} ${P_FAR2} ${P_FAR3})
        if(NOT source IN_LIST P_SOURCES)
            message(FATAL_ERROR "dos_program(${NAME}): ${source} is placed in a segment but not in SOURCES")
        endif()
    endforeach()
    set_property(GLOBAL APPEND PROPERTY DOS_SOURCES ${P_SOURCES})
    set(elf ${DOS_OUTPUT_DIR}/${NAME}.elf)
    set(exe ${DOS_OUTPUT_DIR}/${NAME}.EXE)
    set(script ${DOS_OUTPUT_DIR}/${NAME}.ld)
    set(mz_flags)
    if(P_NO_HEAP)
        set(mz_flags --no-heap)
    endif()

    # The linker script's lines: the first segment leaves out the far objects,
    # each far segment follows the one before on a paragraph.
    set(FAR_SEGMENTS)
    set(LAST_CODE .text)
    set(far_objects)
    foreach(segment ${DOS_FAR_SEGMENTS})
        if(NOT ${segment}_objects)
            continue()
        endif()
        list(APPEND far_objects ${${segment}_objects})
        set(text)
        foreach(obj ${${segment}_objects})
            string(APPEND text "\n        ${obj}(.text.startup .text.startup.* .text .text.*)")
        endforeach()
        string(APPEND FAR_SEGMENTS "
    .${segment} __swap_boundary : AT(ALIGN(LOADADDR(${LAST_CODE}) + SIZEOF(${LAST_CODE}), 16))
    {
        KEEP(*(.farcall.table.${segment}))${text}
        KEEP(*(.farcall.code.${segment}))
    }
    __farcall_delta_${segment} = (LOADADDR(.${segment}) - __swap_boundary) / 16;
    ASSERT(__swap_boundary + SIZEOF(.${segment}) <= 0x10000,
           \"code segment ${segment} passes 64 KB: move objects to another segment (dos_program's NEAR, FAR2, FAR3)\")")
        set(LAST_CODE .${segment})
    endforeach()
    if(far_objects)
        # Named before the far segments' objects, the first segment's are read
        # first, so that of two copies of an inline function the link keeps
        # the first segment's: interrupt handlers reach only code there.
        set(NEAR_TEXT)
        foreach(obj ${near_objects})
            string(APPEND NEAR_TEXT "${obj}(.text.startup .text.startup.*)\n        ")
        endforeach()
        foreach(obj ${near_objects})
            string(APPEND NEAR_TEXT "${obj}(.text .text.*)\n        ")
        endforeach()
    else()
        set(NEAR_TEXT "*(.text.startup .text.startup.*)\n        *(.text .text.*)")
    endif()
    configure_file(${PROJECT_SOURCE_DIR}/tools/dos.ld ${script} @ONLY)

    set(ld_command ${GNU_LD} -m elf_i386 -T ${script} --gc-sections --no-check-sections -z noexecstack --fatal-warnings
                   --defsym __stack_size=${P_STACK})
    if(far_objects)
        # Link once to learn the calls and function pointers between segments,
        # again with their thunks, then point them at the thunks.
        set(farcall ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/farcall.py)
        set(stem ${DOS_OUTPUT_DIR}/${NAME}.farcall)
        get_property(near_only GLOBAL PROPERTY DOS_INTERRUPT_HANDLERS)
        list(APPEND mz_flags --far-calls ${stem}.json)
        set(link_commands
            COMMAND ${ld_command} -q -o ${stem}.elf ${objects}
            COMMAND ${farcall} plan ${stem}.elf ${stem}.asm ${stem}.json ${near_only}
            COMMAND ${NASM} ${DOS_NASM_FLAGS} -f elf32 -o ${stem}.o ${stem}.asm
            COMMAND ${ld_command} -q -o ${elf} ${objects} ${stem}.o
            COMMAND ${farcall} patch ${elf} ${stem}.json)
    else()
        set(link_commands COMMAND ${ld_command} -o ${elf} ${objects})
    endif()

    # A program with the executor's resident core is checked for references
    # from the resident part to anything that is swapped out.
    set(resident_check)
    foreach(source ${EXECUTOR_RESIDENT_SOURCES})
        if(source IN_LIST P_SOURCES)
            set(resident_check COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/check_resident.py ${elf} ${objects})
        endif()
    endforeach()
    add_custom_command(OUTPUT ${exe} ${DOS_OUTPUT_DIR}/${NAME}.sizes ${DOS_OUTPUT_DIR}/${NAME}.sizes.json
        ${link_commands}
        ${P_CHECKS}
        ${resident_check}
        COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/check_tables_once.py ${GNU_NM} ${elf}
        COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/mzlink.py --nm ${GNU_NM} --objcopy ${GNU_OBJCOPY}
                ${mz_flags} ${elf} ${exe}
        DEPENDS ${objects} ${script} ${PROJECT_SOURCE_DIR}/tools/mzlink.py ${PROJECT_SOURCE_DIR}/tools/elf32.py
                ${PROJECT_SOURCE_DIR}/tools/farcall.py ${PROJECT_SOURCE_DIR}/tools/graphs.py
                ${PROJECT_SOURCE_DIR}/tools/check_resident.py
                ${PROJECT_SOURCE_DIR}/tools/check_tables_once.py
        COMMENT "link ${NAME}.EXE" VERBATIM)
    add_custom_target(${NAME} ALL DEPENDS ${exe})
    add_dependencies(${NAME} dos_objects)
endfunction()

# dos_object_rules(): the compile rule of every source a dos_program listed.
# Call once, after the last dos_program, from a directory of its own.
function(dos_object_rules)
    get_property(sources GLOBAL PROPERTY DOS_SOURCES)
    list(REMOVE_DUPLICATES sources)
    set(objects)
    foreach(source ${sources})
        set(src ${PROJECT_SOURCE_DIR}/${source})
        dos_object_path(obj ${source})
        get_filename_component(dir ${obj} DIRECTORY)
        file(MAKE_DIRECTORY ${dir})
        if(source MATCHES "\\.asm$")
            add_custom_command(OUTPUT ${obj}
                COMMAND ${NASM} ${DOS_NASM_FLAGS} -f elf32 -I${PROJECT_SOURCE_DIR}/ -MD ${obj}.d -o ${obj} ${src}
                DEPENDS ${src} DEPFILE ${obj}.d
                COMMENT "nasm ${source}" VERBATIM)
        else()
            add_custom_command(OUTPUT ${obj}
                COMMAND ${CMAKE_CXX_COMPILER} ${DOS_CXX_FLAGS} -MD -MF ${obj}.d -c ${src} -o ${obj}
                DEPENDS ${src} DEPFILE ${obj}.d
                COMMENT "g++ -m16 ${source}" VERBATIM)
        endif()
        list(APPEND objects ${obj})
    endforeach()
    add_custom_target(dos_objects DEPENDS ${objects})
endfunction()
