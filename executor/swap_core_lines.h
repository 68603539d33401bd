// No include guard: each includer defines the kinds of executor/swap_core_lines.def
// line it wants expanded, then includes this header, which expands the rest to
// nothing and leaves no macro behind.
#ifndef STATE_FIELD
#define STATE_FIELD(name, offset)
#endif
#ifndef CAPTURE_FIELD
#define CAPTURE_FIELD(name, offset)
#endif
#ifndef START_FIELD
#define START_FIELD(name, offset)
#endif
#ifndef MOVE_LAYOUT
#define MOVE_LAYOUT(name, value)
#endif
#ifndef FILE_LAYOUT
#define FILE_LAYOUT(name, value)
#endif
#ifndef STORE_KIND
#define STORE_KIND(name, value)
#endif
#ifndef CORE_RESULT
#define CORE_RESULT(name, value)
#endif
#ifndef PSP_KIT
#define PSP_KIT(name, offset, size)
#endif
#include "executor/swap_core_lines.def"
#undef STATE_FIELD
#undef CAPTURE_FIELD
#undef START_FIELD
#undef MOVE_LAYOUT
#undef FILE_LAYOUT
#undef STORE_KIND
#undef CORE_RESULT
#undef PSP_KIT
