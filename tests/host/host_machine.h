#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/machine.h"

// Control over the host stand-in of the machine seam: an in-memory screen,
// a scripted keyboard, and records of beeps and delays.
namespace HostMachine {

void Reset(uint8_t columns = 80, uint8_t rows = 25, bool monochrome = false);

void PushKey(uint16_t key);
void PushKeys(const std::vector<uint16_t>& keys);
size_t KeysLeft();

// A mouse driver, once attached: its events play in turn with the keys,
// one at each status question, at 1-based screen cells; ticks sets the BIOS
// tick count as the event comes. Repress lets the held button go and presses
// it again between two polls.
enum class MouseOp { Press, Release, Click, Move, RightClick, Repress };
// Attaches the driver and starts the program's mouse on it, as start-up does.
void AttachMouse();
void PushMouse(MouseOp op, int row, int col, uint16_t ticks = 0);
// The driver's cursor counter: 0 shown, below 0 hidden.
int MouseCursorLevel();
int MouseResets();

Machine::Cell At(int row, int col);  // 1-based
std::string Text(int row);           // the characters of a whole row
uint8_t AttrAt(int row, int col);
void Fill(uint8_t ch, uint8_t attr);

Machine::CursorState Cursor();
// Called each time a key is read, before it is taken: tests look at the
// screen as the program waits.
void OnKeyRead(std::function<void()> hook);
int BeepCount();
// The display as a child might leave it: a blank screen of that size.
void SetVideo(uint8_t mode, uint8_t columns, uint8_t rows);
int ModeSets();
// What a child may leave: another display page, blinking on or off.
void SetPage(uint8_t page);
void SetBlinking(bool on);

// Thrown when the program would end: by Halt, or by a key wait that finds the
// script exhausted.
struct Halted {
    int ExitCode;
};
struct KeysExhausted {};

}  // namespace HostMachine
