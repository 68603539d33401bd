// NOP.EXE: the trivial child of the benchmark; BIG.EXE the same with a 60 KB
// stack, too big for a small memory.

int ProgramMain() { return 0; }
