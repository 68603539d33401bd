# FARCALL.EXE: a program in three code segments, for the DOSBox test of the
# calls between them.
dos_program(FARCALL STACK 4096 NO_HEAP
    SOURCES ${RUNTIME_PURE_SOURCES} ${RUNTIME_DOS_SOURCES}
            tests/programs/farcall/near.cpp tests/programs/farcall/far.cpp tests/programs/farcall/far2.cpp
    NEAR ${RUNTIME_PURE_SOURCES} ${RUNTIME_DOS_SOURCES} tests/programs/farcall/near.cpp
    FAR2 tests/programs/farcall/far2.cpp)
