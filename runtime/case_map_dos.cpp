#include "runtime/dos.h"
#include "runtime/far_memory.h"
#include "runtime/case_map.h"

namespace {
constexpr Dos::Version FirstWithCountryTables{3, 30};
}  // namespace

void LoadCountryCaseMap() {
    if (Dos::GetVersion().Combined() < FirstWithCountryTables.Combined()) return;
    Dos::Result<FarAddress> found = Dos::GetUpperCaseTable();
    if (found.IsError()) return;
    FarAddress table = found.Value();
    if (FarPeekWord(table.Segment, table.Offset) != CaseMapSize) return;
    u8 upper[CaseMapSize];
    FarRead(upper, table.Segment, u16(table.Offset + sizeof(u16)), CaseMapSize);
    UseCaseMap(upper);
}
