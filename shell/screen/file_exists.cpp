/*
 * Looks a name up by a DOS find-first search; a wildcard there could match other names.
 */
#include "runtime/dos.h"
#include "runtime/dos_path.h"
#include "shell/screen/message_box.h"

bool FileExists(StringRef name) {
    if (HasWildcard(name)) return false;
    ZeroTerminated<256> path(name);
    Dos::SearchRecord record;
    return Dos::FindFirst(path.Text, Dos::Attribute::Any, record).IsOk();
}
