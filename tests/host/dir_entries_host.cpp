/*
 * Keeps directory records in a vector, with a settable limit on how many fit. Open hands out blank
 * records to be reached by index; Close drops them but keeps the limit.
 */
#include "tests/host/dir_entries_host.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "toolkit/dir_entries.h"

namespace {

struct State {
    uint16_t room = HostDirEntries::Plenty;
    bool open = false;
    std::vector<DirEntries::Record> records;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

namespace HostDirEntries {

void SetRoom(uint16_t records) { S().room = records; }
bool IsOpen() { return S().open; }

}  // namespace HostDirEntries

namespace DirEntries {

u16 Open(u16 wanted) {
    Close();
    // Wanting 500 with room for 100 gives 100; a count of 0 leaves the store closed.
    u16 count = std::min(wanted, S().room);
    if (count == 0) return 0;
    S().open = true;
    S().records.assign(count, Record{});
    return count;
}

void Close() {
    S().open = false;
    S().records.clear();
}

void Put(u16 index, const Record& record) { S().records.at(index) = record; }
Record Get(u16 index) { return S().records.at(index); }

// count must not exceed what Open granted; records with equal keys keep their order.
void Sort(u16 count) {
    std::stable_sort(S().records.begin(), S().records.begin() + count, [](const Record& a, const Record& b) {
        return std::memcmp(a.Key, b.Key, KeyMax) < 0;
    });
}

}  // namespace DirEntries
