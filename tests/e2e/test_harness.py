"""Tests of the DOSBox harness itself, against small fixture programs."""

import struct
import sys
import tempfile
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import duvbox  # noqa: E402
from duvbox import BREAK, SNAP, HarnessError, Screen, build_com, key, only_in, run_dos, text  # noqa: E402

FIXTURES = Path(__file__).resolve().parent.parent / "harness" / "fixtures"


def fixture(name):
    return build_com(FIXTURES / f"{name}.asm")


def run_fixture(name, args="", **kw):
    kw.setdefault("timeout", 20)
    prog = f"{name.upper()}.COM"
    files = dict(kw.pop("files", {}))
    files[prog] = fixture(name)
    return run_dos(prog, args, files=files, **kw)


def snapshot(mode=3, cols=80, rows=25, cursor=(0, 0), shape=(6, 7), cells=None):
    if cells is None:
        cells = b" \x07" * (cols * rows)
    return bytes([mode, cols, rows, cursor[0], cursor[1], shape[0], shape[1], 0]) + cells


class KeyNames(unittest.TestCase):
    def test_codes(self):
        cases = {
            "a": 0x1E61, "A": 0x1E41, "Q": 0x1051, "1": 0x0231, "!": 0x0221, " ": 0x3920,
            "\\": 0x2B5C, "/": 0x352F, "?": 0x353F, "`": 0x2960, "~": 0x297E,
            "Enter": 0x1C0D, "Ctrl+Enter": 0x1C0A, "Esc": 0x011B, "Tab": 0x0F09,
            "Shift+Tab": 0x0F00, "Backspace": 0x0E08,
            "Up": 0x4800, "Down": 0x5000, "Left": 0x4B00, "Right": 0x4D00,
            "Home": 0x4700, "End": 0x4F00, "PgUp": 0x4900, "PgDn": 0x5100,
            "Ins": 0x5200, "Del": 0x5300,
            "F1": 0x3B00, "F10": 0x4400, "Shift+F1": 0x5400, "Ctrl+F10": 0x6700, "Alt+F1": 0x6800,
            "Ctrl+A": 0x1E01, "Ctrl+M": 0x320D, "Ctrl+Z": 0x2C1A, "Alt+X": 0x2D00, "Alt+1": 0x7800,
            "ctrl+a": 0x1E01, "pgdn": 0x5100,
            0x48E0: 0x48E0,
        }
        for name, code in cases.items():
            with self.subTest(name=name):
                self.assertEqual(key(name), code)

    def test_rejected(self):
        for bad in ["F13", "Ctrl+1", "Up2", "", "\x01", "ab", "€", 0xFFFF, -1, None]:
            with self.subTest(bad=bad):
                with self.assertRaises(ValueError):
                    key(bad)

    def test_text_types_controls_as_keys(self):
        self.assertEqual(text("cd\\\r\t\b\x1b"),
                         [0x2E63, 0x2064, 0x2B5C, 0x1C0D, 0x0F09, 0x0E08, 0x011B])

    def test_script_limits(self):
        image = duvbox.encode_keys(["a", SNAP, BREAK], leave_kb=64, ems_pages=3)
        self.assertEqual(image, b"DK\x01\x00" + struct.pack("<6H", 64, 3, 0x1E61, 0xFFFE, 0xFFFD, 0xFFFF))
        duvbox.encode_keys(["a"] * 2047)
        with self.assertRaises(ValueError):
            duvbox.encode_keys(["a"] * 2048)

    def test_mouse_events_pauses_and_the_driver_kind(self):
        image = duvbox.encode_keys([duvbox.click(3, 2), duvbox.pause(9), "a"], mouse="none")
        self.assertEqual(image, b"DK\x03\x00" + struct.pack("<4H", 0, 0, 0, 1) + struct.pack(
            "<10H", 0xFFFC, 0x0001, 0x0201, 0xFFFC, 0x0002, 0x0201, 0xFFFB, 9, 0x1E61, 0xFFFF))
        self.assertEqual(duvbox.encode_keys([duvbox.right_click(1, 80)])[8:14], struct.pack("<3H", 0xFFFC, 0x0101, 79))
        for bad in (lambda: duvbox.click(0, 5), lambda: duvbox.encode_keys([], mouse="serial")):
            with self.assertRaises(ValueError):
                bad()


class ScreenParsing(unittest.TestCase):
    def test_cursor_visibility(self):
        cases = [((6, 7), False), ((0, 7), False), ((7, 7), False), ((0x20, 0), True),
                 ((0x26, 7), True), ((8, 7), True), ((0x0E, 0x0D), True)]
        for shape, hidden in cases:
            with self.subTest(shape=shape):
                self.assertEqual(Screen(snapshot(shape=shape)).cursor_hidden, hidden)

    def test_cells_decode_as_drawn(self):
        cells = bytearray(b" \x07" * 80 * 25)
        for i, b in enumerate([0xC9, 0xCD, 0xBB, 0x01, 0x00, ord("x"), 0x7F]):
            cells[(80 + i) * 2] = b
            cells[(80 + i) * 2 + 1] = 0x10 + i
        s = Screen(snapshot(cursor=(24, 79), cells=bytes(cells)))
        self.assertEqual(s.text(2)[:7], "╔═╗☺ x⌂")
        self.assertEqual((s.char(2, 1), s.attr(2, 1), s.attr(2, 7)), ("╔", 0x10, 0x16))
        self.assertEqual(s.cursor, (25, 80))
        self.assertEqual(s.find("x⌂"), (2, 6))
        self.assertIn("╔═╗", s)
        for row, col in [(0, 1), (1, 0), (26, 1), (1, 81)]:
            with self.assertRaises(IndexError):
                s.char(row, col)

    def test_truncated_record_waits(self):
        snap = snapshot(cols=40)
        rec = b"S" + struct.pack("<H", len(snap)) + snap
        data = b"E\x02\x00hi" + rec
        recs, used = duvbox.parse_records(data[:-1])
        self.assertEqual((recs, used), ([("E", b"hi")], 5))
        recs, used = duvbox.parse_records(data)
        self.assertEqual([k for k, _ in recs], ["E", "S"])
        self.assertEqual(used, len(data))


class Keys(unittest.TestCase):
    def lines(self, screen, n):
        return [screen.text(r).rstrip() for r in range(1, n + 1)]

    def test_keys_arrive_in_order_and_polls_see_them(self):
        # keylog prints: poll result, read result, int 1Bh count, break flag
        cases = [
            ("", ["a", "Up", 0x48E0, "Alt+X", "Esc"],
             ["1E61 1E61 0 -", "4800 4800 0 -", "4800 4800 0 -", "2D00 2D00 0 -", "011B 011B 0 -"]),
            ("1", ["a", "Up", 0x48E0, "Alt+X", "Esc"],
             ["1E61 1E61 0 -", "4800 4800 0 -", "48E0 48E0 0 -", "2D00 2D00 0 -", "011B 011B 0 -"]),
        ]
        for tail, keys, expected in cases:
            with self.subTest(tail=tail):
                r = run_fixture("keylog", tail, keys=keys)
                self.assertEqual(self.lines(r.final, len(expected) + 1), expected + [""], r.describe())
                self.assertEqual(r.exit_code, len(expected))
                self.assertFalse(r.exhausted or r.timed_out)

    def test_break_calls_int_1b_then_gives_0000(self):
        for tail in ["", "1"]:
            with self.subTest(tail=tail):
                r = run_fixture("keylog", tail, keys=["a", BREAK, "b", BREAK, BREAK, "Esc"])
                self.assertEqual(self.lines(r.final, 6), [
                    "1E61 1E61 0 -", "0000 0000 1 B", "3062 3062 1 B",
                    "0000 0000 2 B", "0000 0000 3 B", "011B 011B 3 B"], r.describe())

    def test_snapshot_is_taken_at_the_next_request_even_a_poll(self):
        r = run_fixture("keylog", keys=[SNAP, "a", SNAP, SNAP, "Esc"])
        self.assertEqual(len(r.screens), 3)
        first, second, third = r.screens
        self.assertEqual(first.text(1).strip(), "")
        self.assertEqual(first.cursor, (1, 1))
        # keylog polls before it reads: the snapshot shows nothing of the next line
        self.assertEqual(self.lines(second, 2), ["1E61 1E61 0 -", ""])
        self.assertEqual(second.cursor, (2, 1))
        self.assertEqual(third.cells, second.cells)

    def test_keys_reach_a_grandchild_reading_through_dos(self):
        # DOSBox's command interpreter reads its line through DOS; the snapshot
        # and the records are then written from inside DOS
        r = run_fixture("spawn", keys=text("echo hi\r") + [SNAP] + text("exit\r"))
        self.assertEqual(r.exit_code, 7, r.describe())
        s = r.screens[0]
        row, _ = s.find("echo hi")
        self.assertEqual(s.text(row + 1).rstrip(), "hi")
        self.assertEqual(s.cursor[0], row + 3)


class Snapshots(unittest.TestCase):
    def test_cells_attributes_cursor_and_mode(self):
        r = run_fixture("paint", keys=[SNAP, "a", SNAP, "b", SNAP, "c"])
        self.assertEqual(len(r.screens), 3, r.describe())
        one, two, three = r.screens
        self.assertEqual((one.mode, one.cols, one.rows), (3, 80, 25))
        self.assertEqual(one.text(3)[4:9], "Hello")
        self.assertEqual(one.attrs(3)[4:9], [0x1E] * 5)
        self.assertEqual(one.attr(3, 4), 0x07)
        self.assertEqual(one.cursor, (10, 20))
        self.assertEqual(one.cursor_shape, (4, 7))
        self.assertFalse(one.cursor_hidden)

        self.assertTrue(two.cursor_hidden)
        self.assertEqual((two.text(1)[:5], two.attr(1, 1)), ("World", 0x4F))
        self.assertEqual(two.text(3)[4:9], "Hello")

        self.assertEqual((three.mode, three.cols, three.rows), (1, 40, 25))
        self.assertEqual(len(three.cells), 40 * 25 * 2)
        self.assertEqual(three.text(25)[35:], "Forty")
        self.assertEqual(three.attr(25, 40), 0x70)

        self.assertEqual(r.final.cells, three.cells)
        self.assertEqual(r.exit_code, 0)


# Well inside the 30 s timeout; a DOSBox-X session takes seconds to load on a busy machine.
ENDS_AT_ONCE_S = {"dosbox": 10, "dosbox-x": 25}


class Outcomes(unittest.TestCase):
    def test_standard_error_is_logged_in_order_and_still_shown(self):
        r = run_fixture("errw", keys=[SNAP, "a"])
        self.assertEqual(r.exit_code, 5)
        self.assertEqual(r.stderr, b"Swapping out...\r\nafter key")
        kinds = [(k, v if k == "stderr" else None) for k, v in r.events]
        self.assertEqual(kinds, [("stderr", b"Swapping out...\r\n"), ("snap", None), ("stderr", b"after key")])
        self.assertEqual([r.screens[0].text(i).rstrip() for i in (1, 2, 3)],
                         ["Swapping out...", "to stdout", ""])
        self.assertEqual(r.final.text(3).rstrip(), "after key")

    def test_exhausted_script_ends_the_run_at_once(self):
        cases = [
            ("keylog", ["a"], "1E61 1E61 0 -"),
            ("spawn", text("echo hi\r"), "hi"),
        ]
        for name, keys, shown in cases:
            with self.subTest(name=name):
                t0 = time.monotonic()
                r = run_fixture(name, keys=keys, timeout=30)
                self.assertLess(time.monotonic() - t0, ENDS_AT_ONCE_S[duvbox.default_emulator()])
                self.assertTrue(r.exhausted, r.describe())
                self.assertFalse(r.timed_out)
                self.assertIsNone(r.exit_code)
                self.assertIsNotNone(r.exhausted_screen.find(shown), r.exhausted_screen.dump())

    def test_a_hung_program_times_out(self):
        r = run_dos("HANG.COM", files={"HANG.COM": b"\xEB\xFE"}, timeout=2)
        self.assertTrue(r.timed_out)
        self.assertIsNone(r.exit_code)

    @only_in("dosbox", "a DOSBox-X session takes seconds to load on a busy machine")
    def test_timeout_kills_a_hung_program(self):
        r = run_dos("HANG.COM", files={"HANG.COM": b"\xEB\xFE"}, timeout=2)
        self.assertTrue(r.timed_out)
        self.assertLess(r.elapsed, 6)
        self.assertIsNone(r.exit_code)

    def test_exec_failure_is_reported(self):
        r = run_dos("NOPE.EXE", timeout=20)
        self.assertEqual(r.exec_error, 2)
        self.assertIsNone(r.exit_code)
        self.assertIsNotNone(r.final)


class Memory(unittest.TestCase):
    @staticmethod
    def mem_report(r):
        words = r.stderr.split()
        return int(words[1], 16), int(words[3], 16)

    @only_in("dosbox", "DOSBox-X gives each program's environment a block with about 1 KB to spare, taken from the block left free")
    def test_leave_kb_limits_the_largest_free_block(self):
        r = run_fixture("mem")
        block, _ = self.mem_report(r)
        self.assertGreater(block * 16, 600 * 1024)
        self.assertLess(r.info["resident_paras"] * 16, 8 * 1024)
        for kb in [64, 300]:
            with self.subTest(kb=kb):
                r = run_fixture("mem", leave_kb=kb)
                self.assertEqual(r.info["free_paras"], kb * 64)
                block, free = self.mem_report(r)
                # the program's environment copy comes out of the same block
                self.assertLessEqual(block, kb * 64)
                self.assertGreater(block, kb * 64 - 32)
                self.assertEqual(free, block - 4096 // 16 - 1)

    def test_leave_kb_beyond_free_memory_is_an_error(self):
        with self.assertRaisesRegex(HarnessError, "cannot leave"):
            run_fixture("mem", leave_kb=639)

    @only_in("dosbox", "DOSBox-X's EMS counts the pages handles hold out of the total as well")
    def test_ems_pages_are_held_while_the_program_runs(self):
        def ems_free(pages):
            r = run_fixture("ems", ems_pages=pages)
            words = r.stderr.split()
            self.assertEqual(words[0], b"EMS", r.describe())
            return int(words[1], 16), int(words[2], 16), r.info["ems_handle"]
        base, total, handle = ems_free(0)
        self.assertIsNone(handle)
        for pages in [1, 200]:
            with self.subTest(pages=pages):
                self.assertEqual(ems_free(pages)[:2], (base - pages, total))

    def test_ems_pages_without_ems_is_an_error(self):
        self.assertEqual(run_fixture("ems", ems=False).stderr, b"NOEMS")
        with self.assertRaisesRegex(HarnessError, "no EMS"):
            run_fixture("ems", ems=False, ems_pages=4)


class Runner(unittest.TestCase):
    @only_in("dosbox", "DOSBox-X's own SET command traps at random in this build (a read through a null memory handler)")
    def test_drives_environment_and_directories(self):
        with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as d:
            Path(a, "F.TXT").write_bytes(b"floppy text\r\n")
            Path(d, "G.TXT").write_bytes(b"dee text\r\n")
            r = run_dos(
                "\\SPAWN.COM", env={"FOO": "bar"}, pre_commands=["mkdir SRC"], cwd="\\SRC",
                floppy_a=a, drive_d=d, freesize_mb=3, timeout=20,
                files={"SPAWN.COM": fixture("spawn"), "SUB/X.TXT": b"sub text\r\n"},
                keys=text("cls\rset\r") + [SNAP]
                + text("cls\rcd\rtype A:\\F.TXT\rtype D:\\G.TXT\rtype \\SUB\\X.TXT\r"
                       "echo made>NEW.TXT\rdir\r") + [SNAP] + text("exit\r"))
            self.assertEqual(r.exit_code, 7, r.describe())
        env, shell = r.screens
        self.assertIn("FOO=bar", env, env.dump())
        for shown in ["C:\\SRC\n", "floppy text", "dee text", "sub text", "3,1"]:
            with self.subTest(shown=shown):
                self.assertIn(shown, "\n".join(l.rstrip() for l in shell.lines()) + "\n", shell.dump())
        self.assertEqual((r.drive_c / "SRC" / "NEW.TXT").read_bytes().strip(), b"made")
        self.assertFalse([p.name for p in r.drive_c.iterdir() if p.name.endswith(".DAT")])

    @only_in("dosbox", "a DOSBox-X session takes two seconds and more")
    def test_runs_take_about_a_second(self):
        r = run_fixture("keylog", keys=["Esc"])
        self.assertLess(r.elapsed, 2.0, r.describe())

    def test_unsupported_arguments_raise(self):
        with self.assertRaises(NotImplementedError):
            run_dos("X.COM", screen_rows=30)
        for kw in [{"args": "a > b"}, {"env": {"A": "x|y"}}, {"program": "A\rB"}]:
            with self.subTest(kw=kw):
                with self.assertRaises(ValueError):
                    run_dos(**{"program": "X.COM", **kw})


if __name__ == "__main__":
    unittest.main()
