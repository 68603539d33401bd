# build/dist: what the installer copies to a user's machine.
# build/demo: a drive for `make run`, the distribution plus a demo project.
set(DIST_DIR ${PROJECT_BINARY_DIR}/dist)
set(DEMO_DIR ${PROJECT_BINARY_DIR}/demo)

set(DIST_PROGRAMS DUVSHELL)
if(TARGET DUVINST)
    list(APPEND DIST_PROGRAMS DUVINST)
endif()
set(dist_files)
foreach(p ${DIST_PROGRAMS})
    list(APPEND dist_files ${DOS_OUTPUT_DIR}/${p}.EXE)
endforeach()

add_custom_target(distribution ALL
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${DIST_DIR}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${DIST_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy ${dist_files} ${DIST_DIR}
    DEPENDS ${DIST_PROGRAMS}
    COMMENT "distribution in ${DIST_DIR}")

# The one demo tool serves under the name of each tool it stands for.
set(demo_tool ${DOS_OUTPUT_DIR}/DEMOTOOL.EXE)
add_custom_target(demo ALL
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${DEMO_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${DIST_DIR} ${DEMO_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/demo/files ${DEMO_DIR}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${DEMO_DIR}/TOOLS
    COMMAND ${CMAKE_COMMAND} -E copy ${demo_tool} ${DEMO_DIR}/TOOLS/EDITOR.EXE
    COMMAND ${CMAKE_COMMAND} -E copy ${demo_tool} ${DEMO_DIR}/TOOLS/COMPILER.EXE
    COMMAND ${CMAKE_COMMAND} -E copy ${demo_tool} ${DEMO_DIR}/TOOLS/LINKER.EXE
    COMMAND ${CMAKE_COMMAND} -E copy ${demo_tool} ${DEMO_DIR}/TOOLS/DEBUGGER.EXE
    COMMAND ${CMAKE_COMMAND} -E copy ${DOS_OUTPUT_DIR}/HELLO.EXE ${DEMO_DIR}/PROJECT/HELLO.EXE
    DEPENDS distribution ${DEMO_PROGRAMS}
    COMMENT "demo drive in ${DEMO_DIR}")
