#pragma once

// F9: Compile, then Link when the compile succeeded; Ctrl+F9: the same, then
// Run. A step fails by a non-zero exit code, a break, or (captured) an error
// message; the make stops there and shows what that step's failure shows.
void Make();
void MakeAndRun();
