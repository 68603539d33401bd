/*
 * Reads one line from the keyboard, echoes it and lets the user correct it. ReadAnswer keeps the
 * text and the screen in step: a character is echoed only when it was stored, and each one removed
 * blanks one cell. The erase can therefore work from the cursor alone, with no record of where the
 * answer began.
 */
#include "installer/line_input.h"

#include "runtime/console.h"
#include "runtime/machine.h"

namespace {

constexpr char ExtendedKey = 0;
constexpr char BackspaceKey = '\b';
constexpr char EnterKey = '\r';
constexpr char EscKey = 0x1B;
constexpr u8 FirstPrintable = 0x20;
constexpr u8 DeleteCharacter = 0x7F;
constexpr u8 Blank = ' ';

bool IsTyped(char c) {
    u8 code = u8(c);
    return code >= FirstPrintable && code != DeleteCharacter;
}

// The echo runs on from the prompt and wraps (and scrolls) like any output,
// so the last character echoed is always in the cell before the cursor.
void EraseLastEcho() {
    Machine::CursorState cursor = Machine::GetCursor();
    u8 row = cursor.Row;
    u8 column = cursor.Column;
    if (column > 0) {
        --column;
    } else if (row > 0) {
        // At the left edge the last echo ends the row above: with 80 columns, row 5 column 0 goes
        // back to row 4 column 79.
        --row;
        column = u8(Console::Columns() - 1);
    } else {
        return;
    }
    Machine::FillCells(u16(row * Console::Columns() + column), Machine::Cell{Blank, Console::TextAttr}, 1);
    Machine::SetCursorPosition(row, column);
}

// The answer must not be empty: a length of 0 would wrap to 65535.
void RemoveLast(Answer& answer) {
    answer.Truncate(u16(answer.Length - 1));
    EraseLastEcho();
}

}  // namespace

Answer ReadAnswer() {
    Answer answer;
    for (;;) {
        char c = Console::ReadWholeChar();
        switch (c) {
        case ExtendedKey:
            break;
        case EnterKey:
            Console::WriteLine();
            return answer;
        case BackspaceKey:
            if (!answer.IsEmpty()) RemoveLast(answer);
            break;
        case EscKey:
            while (!answer.IsEmpty()) RemoveLast(answer);
            break;
        default:
            if (IsTyped(c) && !answer.IsFull()) {
                answer.Append(c);
                Console::Write(c);
            }
            break;
        }
    }
}
