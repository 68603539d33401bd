"""Children that are no plain program or that misbehave: batch files, a child
that leaves another video mode, Ctrl+Break while a child runs, children that
end badly, DUVSHELL three deep, and runs that cannot start."""

import struct
import unittest
from pathlib import Path

from duvbox import BREAK, SNAP, build_com, only_in, text
from shell_session import config_of, highlighted, program, run_shell, type_source

CHILDREN = Path(__file__).resolve().parents[1] / "programs" / "children"
PROMPT = "Press Any Key to Continue..."


def project(files=None, **fields):
    """HELLO.PAS, REPORT.EXE and a configuration of the given fields."""
    return {"HELLO.PAS": b"", "REPORT.EXE": program("REPORT.EXE"),
            "DUV_PAS.CFG": config_of(**fields), **(files or {})}


def run(keys, files, **kwargs):
    return run_shell(type_source("HELLO.PAS") + list(keys), files=files, project=False, **kwargs)


def report_values(r, key, directory=""):
    path = r.drive_c / directory / "REPORT.TXT"
    if not path.exists():
        return []
    lines = path.read_bytes().decode("cp437").splitlines()
    return [line[len(key) + 1:] for line in lines if line.startswith(key + "=")]


class BatchFileTest(unittest.TestCase):
    def test_a_batch_tool_and_a_batch_run_target_run_through_the_interpreter(self):
        files = {
            "CC.BAT": b"@C:\\REPORT.EXE %1 %2\r\n",
            "BIN/HELLO.BAT": b"@C:\\REPORT.EXE RUN %1\r\n",
        }
        fields = dict(Compiler="C:\\CC.BAT", CompilerParams="/O", RunDir="C:\\BIN\\", RunExt="BAT", RunParams="FAST")
        r = run(["c", SNAP, "x", "r", "x", SNAP, "q"], project(files, **fields))
        prompt, menu = r.screens
        self.assertIn(PROMPT, [line.rstrip() for line in prompt.lines()], prompt.dump())
        self.assertEqual(report_values(r, "TAIL"), ["[ HELLO.PAS /O]", "[ RUN FAST]"])
        self.assertEqual(highlighted(menu), "Run")
        self.assertEqual(r.exit_code, 0, r.describe())



def child(name):
    return build_com(CHILDREN / name)


class DisplayModeTest(unittest.TestCase):
    def test_the_start_mode_and_rows_come_back_after_a_child_that_left_another(self):
        # (rows the shell starts on, what the child leaves, the display of the key prompt)
        cases = [
            (25, "13", (0x03, 80, 25)),
            (25, "40", (0x01, 40, 25)),
            (25, "50", (0x03, 80, 50)),
            (50, "25", (0x03, 80, 25)),
            (50, "13", (0x03, 80, 50)),
        ]
        for rows, leaves, prompt_display in cases:
            with self.subTest(rows=rows, leaves=leaves):
                files = project({"VMODE.COM": child("vmode.asm")}, Compiler="C:\\VMODE.COM", CompilerParams=leaves)
                r = run([SNAP, "c", SNAP, "x", SNAP, "q"], files, screen_rows=rows)
                before, prompt, after = r.screens
                self.assertEqual((prompt.mode, prompt.cols, prompt.rows), prompt_display, prompt.dump())
                self.assertIn(PROMPT, [line.rstrip() for line in prompt.lines()], prompt.dump())
                self.assertEqual((after.mode, after.cols, after.rows), (before.mode, before.cols, before.rows))
                for row in range(1, rows + 1):
                    if not 6 <= row <= 19:
                        self.assertEqual(after.text(row), before.text(row), f"row {row}\n{after.dump()}")
                self.assertEqual(highlighted(after), "Compile", after.dump())
                self.assertEqual((r.final.mode, r.final.rows), (0x03, rows), "after Quit")
                self.assertEqual(r.exit_code, 0, r.describe())

    def test_the_mode_comes_back_after_os_shell_where_a_program_left_40_columns(self):
        files = project({"VMODE.COM": child("vmode.asm")})
        r = run([SNAP, "o"] + text("C:\\VMODE.COM 40\rexit\r") + [SNAP, "q"], files)
        before, after = r.screens
        self.assertEqual((after.mode, after.cols, after.rows), (0x03, 80, 25), after.dump())
        self.assertEqual(after.lines()[19:], before.lines()[19:])
        self.assertEqual(highlighted(after), "OS Shell", after.dump())


class BreakWhileAChildRunsTest(unittest.TestCase):
    def test_a_break_pressed_while_a_child_runs_is_dropped_and_keys_typed_after_it_stay(self):
        for ems in (True, False):
            with self.subTest(ems=ems):
                files = project({"PEEK.COM": child("peek.asm")}, Compiler="C:\\PEEK.COM")
                r = run(["c", BREAK, SNAP, "x", SNAP, "c", BREAK, "Right", SNAP, "q"], files, ems=ems)
                prompt, menu, after = r.screens
                self.assertIn(PROMPT, [line.rstrip() for line in prompt.lines()], prompt.dump())
                self.assertEqual(highlighted(menu), "Compile", menu.dump())
                self.assertEqual(highlighted(after), "Compile", "Right ended the prompt: " + after.dump())
                self.assertEqual(r.exit_code, 0, r.describe())
                self.assertNotIn("^C", "\n".join(r.final.lines()))

    def test_a_break_at_the_prompt_itself_still_ends_the_shell_with_255(self):
        files = project({"PEEK.COM": child("peek.asm")}, Compiler="C:\\PEEK.COM")
        r = run(["c", BREAK, BREAK, "q"], files)
        self.assertEqual(r.exit_code, 255, r.describe())
        self.assertIn("^C", "\n".join(r.final.lines()))
        self.assertFalse((r.drive_c / "DUV.SWP").exists())


class BreakingOffAChildTest(unittest.TestCase):
    """The child gets the break vectors of the DOS prompt, so DOS can end it."""

    @only_in("dosbox-x", "DOSBox 0.74's DOS does not end a program on Ctrl+C, not even at its prompt")
    def test_ctrl_c_and_ctrl_break_end_a_child_that_reads_keys_through_dos(self):
        files = project({"BAD.COM": child("misbehave.asm")}, Compiler="C:\\BAD.COM", CompilerParams="k")
        for stop in ("Ctrl+C", BREAK):
            for store, options in {"ems": {}, "file": dict(ems=False, xms=False)}.items():
                with self.subTest(stop=stop, store=store):
                    r = run([SNAP, "c", stop, SNAP, "x", SNAP, "c", stop, SNAP, "Right", SNAP, "q"], files,
                            timeout=30, **options)
                    before, prompt, menu, again, after = r.screens
                    for shown in (prompt, again):
                        self.assertIn(PROMPT, [line.rstrip() for line in shown.lines()], shown.dump())
                    self.assertEqual(menu.lines(), before.lines(), menu.dump())
                    self.assertEqual(highlighted(after), "Compile", "Right ended the prompt: " + after.dump())
                    self.assertEqual(r.exit_code, 0, r.describe())


class VectorsLeftBehindTest(unittest.TestCase):
    # The timer's vector would be called during a swap-in now and then: many runs show it.
    RUNS = 100

    def test_int_21h_10h_16h_and_1ch_left_pointing_into_the_freed_child_are_put_back(self):
        files = project({"BAD.COM": child("misbehave.asm")}, Compiler="C:\\BAD.COM", CompilerParams="h")
        for store, options in {"ems": {}, "xms": dict(ems=False), "file": dict(ems=False, xms=False)}.items():
            with self.subTest(store=store):
                r = run([SNAP, "c", SNAP, "x", SNAP] + ["c", "x"] * self.RUNS + ["q"], files, timeout=60, **options)
                self.assertFalse(r.timed_out, r.describe())
                before, prompt, menu = r.screens
                self.assertIn(PROMPT, [line.rstrip() for line in prompt.lines()], prompt.dump())
                self.assertEqual(menu.lines(), before.lines(), menu.dump())
                self.assertEqual(r.exit_code, 0, r.describe())


class MisbehavingChildTest(unittest.TestCase):
    """The shell comes back with its screen, its directory and its memory: the
    compiler (REPORT.EXE) reports before and after the editor misbehaves."""

    def test_a_child_that_ends_badly(self):
        cases = [("x 1", False), ("x 255", False), ("c", False), ("c $CAP", True), ("e", False)]
        for params, captured in cases:
            with self.subTest(params=params):
                after_editor = ["Esc"] if captured else ["x"]
                keys = ["c", "x", SNAP, "e"] + after_editor + [SNAP, "c", "x", "q"]
                files = project({"SRC/HELLO.PAS": b"", "MISBEHAVE.COM": child("misbehave.asm")},
                                SourceDir="C:\\SRC\\", Editor="C:\\MISBEHAVE.COM", EditorParams=params,
                                Compiler="C:\\REPORT.EXE")
                r = run(keys, files)
                before, after = r.screens
                self.assertEqual(after.lines(), before.lines(), after.dump())
                self.assertEqual(report_values(r, "CWD", "SRC"), ["C:\\SRC"] * 2, r.describe())
                largest = report_values(r, "LARGEST", "SRC")
                self.assertEqual(len(largest), 2, r.describe())
                self.assertEqual(largest[1], largest[0], "the memory a child gets")
                self.assertEqual(r.exit_code, 0, r.describe())

    def test_a_shell_started_from_os_shell_three_deep_gives_each_level_back(self):
        enter = type_source("HELLO.PAS")
        keys = ["c", "x"]
        for _ in range(3):
            keys += ["o"] + text("C:\\DUVSHELL.EXE\r") + enter + ["c", "x"]
        keys += [SNAP]
        for _ in range(3):
            keys += ["q"] + text("exit\r") + [SNAP, "c", "x"]
        files = project({"DUVSHELL.EXE": program("DUVSHELL.EXE")}, Compiler="C:\\REPORT.EXE")
        for store, options in {"ems": {}, "file": dict(ems=False, xms=False)}.items():
            with self.subTest(store=store):
                r = run(keys + ["q"], files, **options)
                self.assertEqual(r.exit_code, 0, r.describe())
                self.assertEqual([highlighted(s) for s in r.screens], ["Compile"] + ["OS Shell"] * 3, r.describe())
                levels = [int(v) for v in report_values(r, "LARGEST")]
                self.assertEqual(len(levels), 7, r.describe())
                self.assertEqual(levels[4:], levels[2::-1], "each level has its memory again")
                self.assertTrue(levels[0] > levels[1] > levels[2] > levels[3], levels)
                self.assertEqual(report_values(r, "CWD"), ["C:\\"] * 7)
                self.assertEqual(sorted(p.name for p in r.drive_c.iterdir()),
                                 ["DUVRECNT.LST", "DUVSHELL.EXE", "DUV_PAS.CFG", "HELLO.PAS", "REPORT.EXE", "REPORT.TXT"])


class RunThatCannotStartTest(unittest.TestCase):
    def notice_and_menu(self, item, files, **kwargs):
        r = run([SNAP, item, SNAP, "x", SNAP, "q"], files, **kwargs)
        before, notice, after = r.screens
        self.assertEqual(after.lines(), before.lines(), "the main screen is back as it was")
        self.assertEqual(r.exit_code, 0, r.describe())
        return notice.text(13), notice, r

    def test_the_notice_names_the_program_and_the_reason(self):
        long_dir = "C:\\" + "LONGDIRNAME\\" * 5
        cases = [
            ("c", dict(Compiler="C:\\NOPE.EXE"), {}, " Cannot run C:\\NOPE.EXE: file not found. Press Any Key. "),
            ("d", dict(Debugger="C:\\REPORT.EXE", RunDir=long_dir, DebuggerParams="P" * 67), {},
             " Cannot run C:\\REPORT.EXE: command line too long. Press Any Key. "),
            ("r", dict(RunDir=long_dir, RunExt="EXE"), {},
             " Cannot run ...ONGDIRNAME\\HELLO.EXE: program name too long. Press Any Key. "),
            ("c", dict(Compiler="C:\\REPORT.EXE"), dict(ems=False, xms=False, freesize_mb=0),
             " Cannot run C:\\REPORT.EXE: no room to swap DUV out. Press Any Key. "),
        ]
        for item, fields, options, expected in cases:
            with self.subTest(expected=expected):
                # HELLO.PAS is first in the recent list already: a full disk has no list to save.
                files = dict(project(**fields), **{"DUVRECNT.LST": b"C:\\HELLO.PAS\r\n"})
                row, notice, r = self.notice_and_menu(item, files, **options)
                self.assertIn(expected, row, notice.dump())
                self.assertNotIn(PROMPT, "\n".join(notice.lines()))
                self.assertEqual(report_values(r, "TAIL"), [], "nothing ran")
                self.assertEqual(r.stderr, b"", "no swapping for a command that cannot be passed")

    def test_a_program_that_asks_for_more_memory_than_there_is_is_reported(self):
        files = project({"HUGE.EXE": huge_exe()}, Compiler="C:\\HUGE.EXE")
        row, notice, r = self.notice_and_menu("c", files)
        self.assertIn(" Cannot run C:\\HUGE.EXE: not enough memory. Press Any Key. ", row, notice.dump())


def huge_exe():
    """An EXE that ends at once but asks DOS for 1 MB beyond its image."""
    code = bytes([0xB8, 0x00, 0x4C, 0xCD, 0x21])  # mov ax, 4C00h; int 21h
    header_paragraphs = 2
    size = header_paragraphs * 16 + len(code)
    header = struct.pack("<2s13H", b"MZ", size % 512, (size + 511) // 512, 0, header_paragraphs,
                         0xFFFF, 0xFFFF, 0, 0x100, 0, 0, 0, 0x1C, 0)
    return header.ljust(header_paragraphs * 16, b"\0") + code


if __name__ == "__main__":
    unittest.main()
