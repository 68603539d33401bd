# build/dist: what the installer copies to a user's machine.
# build/DUV.IMG and build/DUV.ZIP: the same files on a 1.44 MB diskette image and in a ZIP.
# build/demo: a drive for `make run`, the distribution plus a demo project.
set(DIST_DIR ${PROJECT_BINARY_DIR}/dist)
set(DIST_IMAGE ${PROJECT_BINARY_DIR}/DUV.IMG)
set(DIST_ZIP ${PROJECT_BINARY_DIR}/DUV.ZIP)
set(DEMO_DIR ${PROJECT_BINARY_DIR}/demo)

set(DIST_PROGRAMS DUVSHELL)
if(TARGET DUVINST)
    list(APPEND DIST_PROGRAMS DUVINST)
endif()
set(dist_files)
set(dist_copies ${DIST_DIR}/README.TXT)
foreach(p ${DIST_PROGRAMS})
    list(APPEND dist_files ${DOS_OUTPUT_DIR}/${p}.EXE)
    list(APPEND dist_copies ${DIST_DIR}/${p}.EXE)
endforeach()

find_program(MFORMAT mformat REQUIRED)
find_program(MCOPY mcopy REQUIRED)
find_program(ZIP zip REQUIRED)
# mtools would otherwise refuse an image whose geometry it does not like.
set(mtools_env ${CMAKE_COMMAND} -E env MTOOLS_SKIP_CHECK=1 MTOOLS_NO_VFAT=1)

add_custom_target(distribution ALL
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${DIST_DIR} ${DIST_IMAGE} ${DIST_ZIP}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${DIST_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy ${dist_files} ${DIST_DIR}
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/dostext.py
            ${PROJECT_SOURCE_DIR}/dist/README.TXT ${DIST_DIR}/README.TXT
    COMMAND ${mtools_env} ${MFORMAT} -i ${DIST_IMAGE} -C -f 1440 -v DUV ::
    COMMAND ${mtools_env} ${MCOPY} -i ${DIST_IMAGE} -m ${dist_copies} ::
    COMMAND ${ZIP} -q -X -j ${DIST_ZIP} ${dist_copies}
    BYPRODUCTS ${DIST_IMAGE} ${DIST_ZIP}
    DEPENDS ${DIST_PROGRAMS} ${PROJECT_SOURCE_DIR}/dist/README.TXT
    COMMENT "distribution in ${DIST_DIR}, ${DIST_IMAGE} and ${DIST_ZIP}")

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
