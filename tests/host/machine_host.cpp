#include <deque>

#include "runtime/heap.h"
#include "tests/host/host_machine.h"

namespace {

struct State {
    Machine::VideoInfo video{3, 80, 25, false};
    std::vector<Machine::Cell> cells = std::vector<Machine::Cell>(80 * 25, Machine::Cell{' ', 0x07});
    Machine::CursorState cursor{0, 0, 0x0607};
    std::deque<uint16_t> keys;
    int beeps = 0;
    int modeSets = 0;
    std::function<void()> keyHook;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

namespace HostMachine {

void Reset(uint8_t columns, uint8_t rows, bool monochrome) {
    S() = State{};
    S().video = Machine::VideoInfo{uint8_t(monochrome ? 7 : 3), columns, rows, monochrome};
    S().cells.assign(size_t(columns) * rows, Machine::Cell{' ', 0x07});
    alignas(4) static u8 arena[60000];
    Runtime::ProgramHeap.Init(arena, arena + sizeof arena);
}

void PushKey(uint16_t key) { S().keys.push_back(key); }
void PushKeys(const std::vector<uint16_t>& keys) {
    for (uint16_t k : keys) S().keys.push_back(k);
}
size_t KeysLeft() { return S().keys.size(); }

Machine::Cell At(int row, int col) { return S().cells[size_t(row - 1) * S().video.Columns + size_t(col - 1)]; }
uint8_t AttrAt(int row, int col) { return At(row, col).Attr; }

std::string Text(int row) {
    std::string text;
    for (int c = 1; c <= S().video.Columns; ++c) text += char(At(row, c).Char);
    return text;
}

void Fill(uint8_t ch, uint8_t attr) {
    for (auto& cell : S().cells) cell = Machine::Cell{ch, attr};
}

Machine::CursorState Cursor() { return S().cursor; }
void OnKeyRead(std::function<void()> hook) { S().keyHook = std::move(hook); }
int BeepCount() { return S().beeps; }

void SetVideo(uint8_t mode, uint8_t columns, uint8_t rows) {
    S().video = Machine::VideoInfo{mode, columns, rows, mode == Machine::MonochromeTextMode};
    S().cells.assign(size_t(columns) * rows, Machine::Cell{' ', 0x07});
}
int ModeSets() { return S().modeSets; }

}  // namespace HostMachine

namespace Machine {

VideoInfo DetectVideo() { return S().video; }
void SetColourTextMode() {}
void SetTextMode(u8 mode, u8 rows) {
    constexpr uint8_t FortyColumnModes = 1;
    HostMachine::SetVideo(mode, mode <= FortyColumnModes ? 40 : 80, rows);
    ++S().modeSets;
}

void WriteCells(u16 index, const Cell* cells, u16 count) {
    for (u16 i = 0; i < count; ++i) S().cells.at(size_t(index) + i) = cells[i];
}
void ReadCells(u16 index, Cell* cells, u16 count) {
    for (u16 i = 0; i < count; ++i) cells[i] = S().cells.at(size_t(index) + i);
}
void FillCells(u16 index, Cell cell, u16 count) {
    for (u16 i = 0; i < count; ++i) S().cells.at(size_t(index) + i) = cell;
}

CursorState GetCursor() { return S().cursor; }
void SetCursorPosition(u8 row, u8 column) {
    S().cursor.Row = row;
    S().cursor.Column = column;
}
void SetCursorShape(u16 shape) { S().cursor.Shape = shape; }

bool KeyAvailable(u16& key) {
    if (S().keys.empty()) return false;
    key = S().keys.front();
    return true;
}

u16 ReadKey() {
    if (S().keyHook) S().keyHook();
    if (S().keys.empty()) throw HostMachine::KeysExhausted{};
    u16 key = S().keys.front();
    S().keys.pop_front();
    return key;
}

void DelayMilliseconds(u16) {}
void Beep(u16, u16) { ++S().beeps; }

}  // namespace Machine
