#include "runtime/far_memory.h"
#include "runtime/interrupt.h"
#include "runtime/machine.h"

namespace Machine {
namespace {

constexpr u8 VideoInterrupt = 0x10;
constexpr u8 KeyboardInterrupt = 0x16;
constexpr u8 SystemInterrupt = 0x15;
constexpr u8 MouseInterrupt = 0x33;

constexpr u16 MouseReset = 0x0000;
constexpr u16 MouseShow = 0x0001;
constexpr u16 MouseHide = 0x0002;
constexpr u16 MouseStatus = 0x0003;
constexpr u16 MousePressInfo = 0x0005;
constexpr u16 MouseReleaseInfo = 0x0006;
constexpr u16 MouseInstalled = 0xFFFF;
// In text modes the driver counts 8 virtual pixels to a row and 640 across
// the screen, whatever its columns.
constexpr u16 PixelsPerRow = 8;
constexpr u16 VirtualWidth = 640;

constexpr u16 BiosDataSegment = 0x40;
constexpr u16 BiosColumnsOffset = 0x4A;
constexpr u16 BiosLastRowOffset = 0x84;
constexpr u16 BiosTicksOffset = 0x6C;
constexpr u16 BiosPageOffset = 0x62;
constexpr u16 BiosPageStartOffset = 0x4E;  // the shown page's first byte in video memory
constexpr u16 BiosModeControlOffset = 0x65;  // the BIOS's copy of the CGA mode control register
constexpr u8 ModeControlBlink = 0x20;

constexpr u16 ColourVideoSegment = 0xB800;
constexpr u16 MonoVideoSegment = 0xB000;
constexpr u8 MonochromeMode = MonochromeTextMode;
constexpr u8 HighestTextMode = HighestColourTextMode;

// Video BIOS: scan lines for the next mode set (12h, BL 30h), then a ROM font
// loaded into the text mode just set (11h).
constexpr u16 SelectScanLines = 0x1200;
constexpr u8 ScanLinesSubfunction = 0x30;
constexpr u8 ScanLines350 = 0x01;
constexpr u8 ScanLines400 = 0x02;
constexpr u16 Font8x14 = 0x1111;
constexpr u16 Font8x8 = 0x1112;
constexpr u16 NoFont = 0;
constexpr u16 SelectPage = 0x0500;
constexpr u16 BlinkOrIntensity = 0x1003;  // BL 1 blink, 0 bright backgrounds

// Modes up to 13h are the IBM ones; above them the adapter's own (SVGA, VESA).
constexpr u8 HighestStandardMode = 0x13;
constexpr u16 VesaSetMode = 0x4F02;
constexpr u16 VesaGetMode = 0x4F03;
constexpr u16 VesaOk = 0x004F;
constexpr u16 FirstVesaMode = 0x100;
constexpr u16 VesaModeNumber = 0x3FFF;  // bits 14 and 15 are flags of the mode set
// 1A00h answers AL 1Ah with the active display in BL.
constexpr u16 DisplayCombination = 0x1A00;
constexpr u8 DisplayCombinationKnown = 0x1A;
constexpr u8 VgaMonoDisplay = 0x07;
constexpr u8 VgaColourDisplay = 0x08;
// The VGA graphics controller's miscellaneous register: bit 0 set in graphics modes.
constexpr u16 GraphicsIndexPort = 0x3CE;
constexpr u16 GraphicsDataPort = 0x3CF;
constexpr u8 MiscellaneousRegister = 0x06;
constexpr u8 GraphicsModeBit = 0x01;

struct RowLayout {
    u8 Rows;
    u8 ScanLines;
    u16 Font;
};
// Rows follow from scan lines over font height: 400 / 14 gives 28, 350 / 8 gives 43 and 400 / 8
// gives 50. The first entry is also the fallback for a row count not listed.
constexpr RowLayout RowLayouts[] = {
    {25, ScanLines400, NoFont},
    {28, ScanLines400, Font8x14},
    {43, ScanLines350, Font8x8},
    {50, ScanLines400, Font8x8},
};

constexpr u16 TimerChannel2Port = 0x42;
constexpr u16 TimerControlPort = 0x43;
constexpr u16 SpeakerPort = 0x61;
constexpr u32 TimerClockHz = 1193182;

// Set by DetectVideo alone; the colour segment holds until its first call.
u16 videoSegment = ColourVideoSegment;
u16 screenChanges = 0;

inline void OutByte(u16 port, u8 value) { asm volatile("outb %0, %1" : : "a"(value), "Nd"(port)); }
inline u8 InByte(u16 port) {
    u8 value;
    asm volatile("inb %1, %0" : "=a"(value) : "Nd"(port));
    return value;
}


// AL confirms that the BIOS knows the call; without that, BL means nothing.
bool IsVga() {
    Registers r{};
    r.AX = DisplayCombination;
    Interrupt<VideoInterrupt>(r);
    u8 display = u8(r.BX);
    return r.AL() == DisplayCombinationKnown && (display == VgaMonoDisplay || display == VgaColourDisplay);
}

// An adapter's own mode is text when a VGA says so; any other adapter's is
// taken for graphics, which only makes the program set a standard mode.
bool ShowsText(u8 mode) {
    if (mode <= HighestStandardMode) return IsTextMode(mode);
    if (!IsVga()) return false;
    // The index register is shared with the video BIOS and others, so its value is read first and
    // put back after the miscellaneous register has been selected and read.
    u8 index = InByte(GraphicsIndexPort);
    OutByte(GraphicsIndexPort, MiscellaneousRegister);
    u8 miscellaneous = InByte(GraphicsDataPort);
    OutByte(GraphicsIndexPort, index);
    return (miscellaneous & GraphicsModeBit) == 0;
}

u16 CurrentVesaMode() {
    Registers r{};
    r.AX = VesaGetMode;
    Interrupt<VideoInterrupt>(r);
    // The flag bits are stripped before the number is compared: BX 4118h becomes 118h, a VESA
    // mode, while 0003h stays below 100h and gives 0.
    u16 mode = u16(r.BX & VesaModeNumber);
    return r.AX == VesaOk && mode >= FirstVesaMode ? mode : 0;
}

}  // namespace

bool Blinks() { return (FarPeekByte(BiosDataSegment, BiosModeControlOffset) & ModeControlBlink) != 0; }

VideoInfo DetectVideo() {
    Registers r{};
    r.AX = 0x0F00;
    Interrupt<VideoInterrupt>(r);
    VideoInfo info{};
    // Bit 7 is the BIOS's mark for a mode set without clearing the screen, not part of the mode
    // number.
    info.Mode = r.AL() & 0x7F;
    info.Columns = u8(FarPeekWord(BiosDataSegment, BiosColumnsOffset));
    u8 lastRow = FarPeekByte(BiosDataSegment, BiosLastRowOffset);
    // The BIOS keeps the number of the last row, so 49 means 50 rows; 0 means the field is not
    // filled in, and 25 is assumed.
    info.Rows = lastRow == 0 ? 25 : u8(lastRow + 1);
    info.Monochrome = info.Mode == MonochromeMode || info.Mode == 0 || info.Mode == 2;
    info.Text = ShowsText(info.Mode);
    info.VesaMode = CurrentVesaMode();
    info.Page = FarPeekByte(BiosDataSegment, BiosPageOffset);
    info.Blink = Blinks();
    // Only mode 7 has its memory at B000h. Modes 0 and 2 count as monochrome above, for their
    // colours, but still lie at B800h.
    videoSegment = info.Mode == MonochromeMode ? MonoVideoSegment : ColourVideoSegment;
    return info;
}

void SetColourTextMode() {
    Registers r{};
    r.AX = 0x0F00;
    Interrupt<VideoInterrupt>(r);
    u8 mode = r.AL() & 0x7F;
    // A display already in text is left as it is, with its row count and contents.
    if (mode <= HighestTextMode || mode == MonochromeMode) return;
    r = Registers{};
    r.AX = 0x0003;
    Interrupt<VideoInterrupt>(r);
}

void SetDisplay(const VideoInfo& wanted) {
    ++screenChanges;
    Registers r{};
    if (wanted.VesaMode != 0) {
        r.AX = VesaSetMode;
        r.BX = wanted.VesaMode;
        Interrupt<VideoInterrupt>(r);
        // When the VESA BIOS refuses the mode, control falls through to the ordinary mode number
        // below.
        if (r.AX == VesaOk) {
            DetectVideo();
            return;
        }
    }
    RowLayout layout = RowLayouts[0];
    for (const RowLayout& candidate : RowLayouts)
        if (candidate.Rows == wanted.Rows) layout = candidate;
    bool laidOut = wanted.Mode <= HighestTextMode;
    // Scan lines must be chosen before the mode set, which is what applies them, and the font
    // loaded after it, since the mode set loads a font of its own. Mode 7 and graphics modes skip
    // both steps.
    if (laidOut) {
        r = Registers{};
        r.AX = u16(SelectScanLines | layout.ScanLines);
        r.BX = ScanLinesSubfunction;
        Interrupt<VideoInterrupt>(r);
    }
    r = Registers{};
    r.AX = wanted.Mode;
    Interrupt<VideoInterrupt>(r);
    if (laidOut && layout.Font != NoFont) {
        r = Registers{};
        r.AX = layout.Font;
        Interrupt<VideoInterrupt>(r);
    }
    // Called for its effect on the video segment, which may differ in the new mode; the
    // description it returns is not needed.
    DetectVideo();
}

void ShowPage(u8 page) {
    ++screenChanges;
    Registers r{};
    r.AX = u16(SelectPage | page);
    Interrupt<VideoInterrupt>(r);
}

void SetBlink(bool on) {
    Registers r{};
    r.AX = BlinkOrIntensity;
    r.BX = on ? 1 : 0;
    Interrupt<VideoInterrupt>(r);
}

u16 ShownPageCell() { return u16(FarPeekWord(BiosDataSegment, BiosPageStartOffset) / sizeof(Cell)); }

void WriteCells(u16 index, const Cell* cells, u16 count) {
    ++screenChanges;
    // A cell takes two bytes, so index 80, the start of the second row at 80 columns, lies at
    // offset 160.
    FarWrite(videoSegment, u16(index * 2), cells, u16(count * 2));
}

void WriteChars(u16 index, StringRef text, u8 attr) {
    ++screenChanges;
    FarWriteChars(videoSegment, u16(index * 2), text.Data, text.Length, attr);
}

void ReadCells(u16 index, Cell* cells, u16 count) {
    FarRead(cells, videoSegment, u16(index * 2), u16(count * 2));
}

u16 ScreenChanges() { return screenChanges; }

void FillCells(u16 index, Cell cell, u16 count) {
    ++screenChanges;
    // The character goes in the low byte because it comes first in memory: 'A' with attribute 07h
    // is the word 0741h.
    FarFillWords(videoSegment, u16(index * 2), u16(cell.Attr << 8 | cell.Char), count);
}

// Through the video BIOS's scroll of the active page while that is page 0,
// the page written here: DOSBox runs it as host code, where a fill is an
// instruction a cell pair.
void ClearCells(u8 rows, u8 columns, u8 attr) {
    constexpr u16 ScrollUpClearing = 0x0600;  // AL 0: every line of the window blank
    if (FarPeekByte(BiosDataSegment, BiosPageOffset) != 0 || FarPeekWord(BiosDataSegment, BiosPageStartOffset) != 0) {
        FillCells(0, Cell{' ', attr}, u16(rows * columns));
        return;
    }
    ++screenChanges;
    Registers r{};
    r.AX = ScrollUpClearing;
    r.BX = u16(attr << 8);
    r.DX = u16((rows - 1) << 8 | (columns - 1));
    Interrupt<VideoInterrupt>(r);
}

CursorState GetCursor() {
    Registers r{};
    r.AX = 0x0300;
    Interrupt<VideoInterrupt>(r);
    return CursorState{u8(r.DX >> 8), u8(r.DX), r.CX};
}

void SetCursorPosition(u8 row, u8 column) {
    Registers r{};
    r.AX = 0x0200;
    r.DX = u16(row << 8 | column);
    Interrupt<VideoInterrupt>(r);
}

void SetCursorShape(u16 shape) {
    Registers r{};
    r.AX = 0x0100;
    r.CX = shape;
    Interrupt<VideoInterrupt>(r);
}

bool KeyAvailable(u16& key) {
    Registers r{};
    r.AX = 0x0100;
    Interrupt<KeyboardInterrupt>(r);
    // The zero flag means no key is waiting, and key is then left unchanged. A key reported here
    // stays in the buffer until ReadKey takes it.
    if (r.Zero()) return false;
    key = r.AX;
    return true;
}

// Waits until a key is pressed when the buffer is empty.
u16 ReadKey() {
    Registers r{};
    r.AX = 0x0000;
    Interrupt<KeyboardInterrupt>(r);
    return r.AX;
}

bool ResetMouse() {
    u16 vector = u16(MouseInterrupt * sizeof(FarAddress));
    // Both halves of the vector are tested, since an INT through an empty one would jump to
    // 0000:0000.
    if (FarPeekWord(0, vector) == 0 && FarPeekWord(0, u16(vector + 2)) == 0) return false;
    Registers r{};
    r.AX = MouseReset;
    Interrupt<MouseInterrupt>(r);
    return r.AX == MouseInstalled;
}

namespace {

Registers CallMouse(u16 function, u16 bx = 0) {
    Registers r{};
    r.AX = function;
    r.BX = bx;
    Interrupt<MouseInterrupt>(r);
    return r;
}

// Buttons and count in AX and BX (0005h, 0006h) or BX alone (0003h); the
// position in CX and DX.
MouseReport Report(u16 buttons, u16 count, const Registers& r) {
    u16 columns = FarPeekWord(BiosDataSegment, BiosColumnsOffset);
    // The width of a column depends on the mode: 640 / 80 gives 8 and 640 / 40 gives 16, so CX 320
    // is column 40 or column 20. A column count of 0 falls back to 8 and avoids a division by
    // zero.
    u16 pixelsPerColumn = columns == 0 ? PixelsPerRow : u16(VirtualWidth / columns);
    return MouseReport{buttons, count, u8(r.CX / pixelsPerColumn), u8(r.DX / PixelsPerRow)};
}

}  // namespace

void ShowMouseCursor() { CallMouse(MouseShow); }
void HideMouseCursor() { CallMouse(MouseHide); }

MouseReport MouseNow() {
    Registers r = CallMouse(MouseStatus);
    // This function reports no count, so 0 is passed.
    return Report(r.BX, 0, r);
}

// The driver clears the button's count as it answers, so each press is reported once;
// MouseReleases works the same way.
MouseReport MousePresses(MouseButton button) {
    Registers r = CallMouse(MousePressInfo, u16(button));
    return Report(r.AX, r.BX, r);
}

MouseReport MouseReleases(MouseButton button) {
    Registers r = CallMouse(MouseReleaseInfo, u16(button));
    return Report(r.AX, r.BX, r);
}

// The low word of the count, which wraps after about an hour.
u16 TimerTicks() { return FarPeekWord(BiosDataSegment, BiosTicksOffset); }

void DelayMilliseconds(u16 ms) {
    // BIOS wait: CX:DX microseconds.
    u32 us = u32(ms) * 1000;
    // The product needs 32 bits from 66 ms up. For 1000 ms it is F4240h, so CX gets 000Fh and DX
    // 4240h.
    Registers r{};
    r.AX = 0x8600;
    r.CX = u16(us >> 16);
    r.DX = u16(us);
    Interrupt<SystemInterrupt>(r);
}

void Beep(u16 hertz, u16 ms) {
    // The channel divides its clock by this: 1000 Hz gives 1193, or 04A9h, sent as A9h and then
    // 04h. Pitches must be 19 Hz or higher for the divisor to fit in 16 bits.
    u16 divisor = u16(TimerClockHz / hertz);
    OutByte(TimerControlPort, 0xB6);  // channel 2, square wave, low then high byte
    OutByte(TimerChannel2Port, u8(divisor));
    OutByte(TimerChannel2Port, u8(divisor >> 8));
    u8 speaker = InByte(SpeakerPort);
    // Bits 0 and 1 start the timer channel and connect it to the speaker. The tone lasts while the
    // delay blocks; then both bits are cleared and the port's other bits go back as read.
    OutByte(SpeakerPort, speaker | 0x03);
    DelayMilliseconds(ms);
    OutByte(SpeakerPort, speaker & 0xFC);
}

}  // namespace Machine
