/*
 * Fills the screen with a pattern, saves it to a heap buffer, wipes it, restores it and compares
 * it, once for each supported screen height.
 */
#include <gtest/gtest.h>

#include "runtime/heap.h"
#include "tests/host/host_machine.h"
#include "tests/unit/test_support.h"
#include "toolkit/screen.h"

namespace {

class ScreenSizeTest : public ::testing::TestWithParam<uint8_t> {};

// A 43- or 50-row screen is saved and restored whole, row by row.
TEST_P(ScreenSizeTest, WholeScreenOfEveryDetectedSizeRoundTrips) {
    const uint8_t rows = GetParam();
    // The size has to be set before Detect, which reads it from the machine.
    HostMachine::Reset(80, rows);
    Screen::Detect();
    ASSERT_EQ(Screen::Rows(), rows);
    // The letters repeat after 26 rows, so rows 1 and 27 both show B. The attribute is the row
    // number and differs on each row, so a row restored to the wrong place is still noticed.
    for (int r = 1; r <= rows; ++r) Screen::FillArea(1, u8(r), 80, u8(r), u8('A' + r % 26), u8(r));
    u16 bytes = Screen::AreaBytes(1, 1, Screen::Cols(), Screen::Rows());
    // A cell is two bytes, character and attribute. The largest screen needs 80 * 2 * 50 = 8000
    // bytes, well within the 16-bit size.
    EXPECT_EQ(bytes, 80 * 2 * rows);
    auto* buffer = static_cast<Screen::Cell*>(Runtime::ProgramHeap.Allocate(bytes));
    ASSERT_NE(buffer, nullptr);
    Screen::SaveArea(1, 1, Screen::Cols(), Screen::Rows(), buffer);
    // Without this wipe the comparison would pass even if RestoreArea did nothing.
    HostMachine::Fill(' ', 0x07);
    Screen::RestoreArea(1, 1, Screen::Cols(), Screen::Rows(), buffer);
    for (int r = 1; r <= rows; ++r) {
        EXPECT_EQ(HostMachine::Text(r), std::string(80, char('A' + r % 26))) << "rows " << int(rows) << " row " << r;
        // Column 80 is the last one, where a row copied too short would show.
        EXPECT_EQ(HostMachine::AttrAt(r, 80), r);
    }
    Runtime::ProgramHeap.Release(buffer);
}

INSTANTIATE_TEST_SUITE_P(ScreenAreaTest, ScreenSizeTest, ::testing::Values(uint8_t(25), uint8_t(43), uint8_t(50)),
                         [](const ::testing::TestParamInfo<uint8_t>& info) { return NumberName(info.param) + "Rows"; });

}  // namespace
