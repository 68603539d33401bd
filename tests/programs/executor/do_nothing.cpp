// NOP.EXE: the trivial child of the benchmark.

int ProgramMain() { return 0; }
