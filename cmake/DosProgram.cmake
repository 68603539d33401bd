# Real-mode DOS executables, built with the host's own g++ in 16-bit mode and
# NASM, linked by GNU ld and written as MZ files by tools/mzlink.py.

find_program(NASM nasm REQUIRED)
find_program(GNU_LD ld REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(DOS_CXX_FLAGS
    -m16 -march=i386 -std=c++20 -Os
    -ffreestanding -nostdlib -fno-exceptions -fno-rtti -fno-pic
    -fno-asynchronous-unwind-tables -fno-threadsafe-statics -fno-stack-protector
    -fno-tree-loop-distribute-patterns -fno-common
    -ffunction-sections -fdata-sections
    -Wall -Wextra -Werror
    -I${PROJECT_SOURCE_DIR})

set(DOS_OUTPUT_DIR ${PROJECT_BINARY_DIR}/dos)
file(MAKE_DIRECTORY ${DOS_OUTPUT_DIR})

# dos_object(<out-var> <program> <source>): the object file of a .cpp or .asm
# source for one program. Each program has its own objects: a rule shared by
# targets that build in parallel would write the same file twice at once.
function(dos_object OUT PROGRAM SOURCE)
    set(src ${PROJECT_SOURCE_DIR}/${SOURCE})
    set(obj ${DOS_OUTPUT_DIR}/obj/${PROGRAM}/${SOURCE}.o)
    get_filename_component(dir ${obj} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    if(SOURCE MATCHES "\\.asm$")
        add_custom_command(OUTPUT ${obj}
            COMMAND ${NASM} -f elf32 -I${PROJECT_SOURCE_DIR}/ -MD ${obj}.d -o ${obj} ${src}
            DEPENDS ${src} DEPFILE ${obj}.d
            COMMENT "nasm ${SOURCE}" VERBATIM)
    else()
        add_custom_command(OUTPUT ${obj}
            COMMAND ${CMAKE_CXX_COMPILER} ${DOS_CXX_FLAGS} -MD -MF ${obj}.d -c ${src} -o ${obj}
            DEPENDS ${src} DEPFILE ${obj}.d
            COMMENT "g++ -m16 ${SOURCE}" VERBATIM)
    endif()
    set(${OUT} ${obj} PARENT_SCOPE)
endfunction()

# dos_program(<NAME> STACK <bytes> [NO_HEAP] SOURCES <files...>)
# Produces ${DOS_OUTPUT_DIR}/<NAME>.EXE and size reports beside it: <NAME>.sizes
# for people, <NAME>.sizes.json for the tests and the benchmark.
function(dos_program NAME)
    cmake_parse_arguments(P "NO_HEAP" "STACK" "SOURCES;CHECKS" ${ARGN})
    set(objects)
    foreach(source ${P_SOURCES})
        dos_object(obj ${NAME} ${source})
        list(APPEND objects ${obj})
    endforeach()
    set(elf ${DOS_OUTPUT_DIR}/${NAME}.elf)
    set(exe ${DOS_OUTPUT_DIR}/${NAME}.EXE)
    set(mz_flags)
    if(P_NO_HEAP)
        set(mz_flags --no-heap)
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
        COMMAND ${GNU_LD} -m elf_i386 -T ${PROJECT_SOURCE_DIR}/tools/dos.ld --gc-sections --no-check-sections -z noexecstack
                --defsym __stack_size=${P_STACK} -o ${elf} ${objects}
        ${P_CHECKS}
        ${resident_check}
        COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/mzlink.py ${mz_flags} ${elf} ${exe}
        DEPENDS ${objects} ${PROJECT_SOURCE_DIR}/tools/dos.ld ${PROJECT_SOURCE_DIR}/tools/mzlink.py
                ${PROJECT_SOURCE_DIR}/tools/check_resident.py
        COMMENT "link ${NAME}.EXE" VERBATIM)
    add_custom_target(${NAME} ALL DEPENDS ${exe})
endfunction()
