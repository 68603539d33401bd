# build/web: the demo drive in a web page, run by js-dos with its DOSBox core, every
# file the page loads beside it (tools/web_page.py says which). `make web-serve`
# serves it on 127.0.0.1 (tools/web_serve.py). Include after Distribution.cmake.
# The bundle's name carries the version, since js-dos caches a bundle by its address.
string(REGEX REPLACE "^([0-9]+)([0-9])$" "\\1.\\2" DUV_VERSION ${DUV_VERSION_DIGITS})
set(WEB_DIR ${PROJECT_BINARY_DIR}/web)
set(WEB_NODE_MODULES ${PROJECT_BINARY_DIR}/npm/node_modules)
add_custom_target(web ALL
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/web_page.py --version ${DUV_VERSION}
            --demo ${DEMO_DIR} --node-modules ${WEB_NODE_MODULES} --image ${DIST_IMAGE} --zip ${DIST_ZIP}
            --out ${WEB_DIR}
    COMMENT "web page in ${WEB_DIR}" VERBATIM)
add_dependencies(web demo)

# FONTDUMP.COM: the browser test reads the screen by the BIOS font it writes out.
set(WEB_TEST_DIR ${PROJECT_BINARY_DIR}/web-test)
add_custom_command(OUTPUT ${WEB_TEST_DIR}/FONTDUMP.COM
    COMMAND ${CMAKE_COMMAND} -E make_directory ${WEB_TEST_DIR}
    COMMAND ${NASM} ${DOS_NASM_FLAGS} -f bin -o ${WEB_TEST_DIR}/FONTDUMP.COM ${PROJECT_SOURCE_DIR}/tests/web/fontdump.asm
    DEPENDS ${PROJECT_SOURCE_DIR}/tests/web/fontdump.asm
    COMMENT "nasm FONTDUMP.COM" VERBATIM)
add_custom_target(fontdump_com ALL DEPENDS ${WEB_TEST_DIR}/FONTDUMP.COM)
