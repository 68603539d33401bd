# DUVTEST.COM, the launcher the DOSBox tests run programs under; the tests find
# it through DUV_HARNESS_COM. Include after DosProgram.cmake (it needs NASM and
# DOS_OUTPUT_DIR).
add_custom_command(OUTPUT ${DOS_OUTPUT_DIR}/DUVTEST.COM
    COMMAND ${NASM} ${DOS_NASM_FLAGS} -f bin -o ${DOS_OUTPUT_DIR}/DUVTEST.COM ${CMAKE_CURRENT_LIST_DIR}/duvtest.asm
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/duvtest.asm
    COMMENT "nasm DUVTEST.COM" VERBATIM)
add_custom_target(duvtest_com ALL DEPENDS ${DOS_OUTPUT_DIR}/DUVTEST.COM)
