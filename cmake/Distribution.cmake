# build/dist: what the installer copies to a user's machine.
# build/DUV.IMG and build/DUV<version>.ZIP: the same files on a 1.44 MB diskette image
# (labelled DUV<version>) and in a ZIP.
# build/demo: a drive for `make run`, the distribution plus a demo project.
# The version as the user reads it: README.TXT, FILE_ID.DIZ and the menu title say V2.0.
set(DUV_VERSION_DIGITS 20)
set(DIST_DIR ${PROJECT_BINARY_DIR}/dist)
set(DIST_IMAGE ${PROJECT_BINARY_DIR}/DUV.IMG)
set(DIST_LABEL DUV${DUV_VERSION_DIGITS})
set(DIST_ZIP ${PROJECT_BINARY_DIR}/DUV${DUV_VERSION_DIGITS}.ZIP)
set(DEMO_DIR ${PROJECT_BINARY_DIR}/demo)

set(DIST_PROGRAMS DUVSHELL)
if(TARGET DUVINST)
    list(APPEND DIST_PROGRAMS DUVINST)
endif()
set(dist_files)
# Text files: {source in the repository} {name in the distribution}, written as DOS text.
set(dist_texts
    dist/README.TXT README.TXT
    dist/FILE_ID.DIZ FILE_ID.DIZ
    dist/DUV.HLP DUV.HLP
    dist/DUVTOOLS.LST DUVTOOLS.LST
    LICENSE LICENSE.TXT)
# The swap's size and EMS pages README.TXT tells, measured from DUVSHELL as
# it is built: {{SWAP_KB}} and {{EMS_PAGES}} in the texts.
set(SWAP_FIGURES ${DOS_OUTPUT_DIR}/swap_figures.json)
set(swap_figures_command COMMAND ${CMAKE_COMMAND} -E env DUV_EMULATOR=dosbox
    DUV_HARNESS_COM=${DOS_OUTPUT_DIR}/DUVTEST.COM DUV_BUILD_DIR=${DOS_OUTPUT_DIR}
    ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/swap_figures.py ${DOS_OUTPUT_DIR} ${SWAP_FIGURES})
set(dist_copies)
set(dist_text_commands)
set(dist_text_sources)
list(LENGTH dist_texts dist_texts_length)
math(EXPR dist_texts_last "${dist_texts_length} - 1")
foreach(i RANGE 0 ${dist_texts_last} 2)
    math(EXPR j "${i} + 1")
    list(GET dist_texts ${i} source)
    list(GET dist_texts ${j} name)
    list(APPEND dist_copies ${DIST_DIR}/${name})
    list(APPEND dist_text_sources ${PROJECT_SOURCE_DIR}/${source})
    list(APPEND dist_text_commands COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/dostext.py
         ${PROJECT_SOURCE_DIR}/${source} ${DIST_DIR}/${name} ${SWAP_FIGURES})
endforeach()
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
    ${swap_figures_command}
    ${dist_text_commands}
    COMMAND ${mtools_env} ${MFORMAT} -i ${DIST_IMAGE} -C -f 1440 -v ${DIST_LABEL} ::
    COMMAND ${mtools_env} ${MCOPY} -i ${DIST_IMAGE} -m ${dist_copies} ::
    COMMAND ${ZIP} -q -X -j ${DIST_ZIP} ${dist_copies}
    BYPRODUCTS ${DIST_IMAGE} ${DIST_ZIP}
    DEPENDS ${DIST_PROGRAMS} REPORT duvtest_com ${dist_text_sources}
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
