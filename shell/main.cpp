#include "runtime/console.h"

int ProgramMain() {
    Console::WriteLine(StringRef("hello from DUV"));
    return 3;
}
