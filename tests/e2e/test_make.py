"""F9 makes (Compile, then Link) and Ctrl+F9 makes and runs: steps that are
not configured are skipped, the first failing step stops the make and shows
its failure, and a make that succeeded waits for one key."""

import unittest
from pathlib import Path

from duvbox import BREAK, SNAP, build_com, only_in
from shell_session import config_of, highlighted, program, run_shell, type_source

CHILDREN = Path(__file__).resolve().parents[1] / "programs" / "children"
PROMPT = "Press Any Key to Continue..."


def project(**fields):
    """HELLO.PAS, REPORT.EXE as every tool, BAD.COM (misbehave.asm), CAPTOOL.EXE
    and a configuration of the given fields over these."""
    record = dict(Compiler="C:\\REPORT.EXE", CompilerParams="/C", Linker="C:\\REPORT.EXE", LinkerParams="/L",
                  RunDir="C:\\BIN\\", RunParams="/R", RunExt="EXE")
    record.update(fields)
    return {"HELLO.PAS": b"", "REPORT.EXE": program("REPORT.EXE"), "BIN/HELLO.EXE": program("REPORT.EXE"),
            "BAD.COM": build_com(CHILDREN / "misbehave.asm"), "CAPTOOL.EXE": program("CAPTOOL.EXE"),
            "DUV_PAS.CFG": config_of(**record)}


def run(keys, **fields):
    return run_shell(type_source("HELLO.PAS") + list(keys), files=project(**fields), project=False)


def tails(r):
    path = r.drive_c / "REPORT.TXT"
    lines = path.read_bytes().decode("cp437").splitlines() if path.exists() else []
    return [line[5:] for line in lines if line.startswith("TAIL=")]


def lines_of(screen):
    return [line.rstrip() for line in screen.lines()]


class MakeTest(unittest.TestCase):
    def test_f9_compiles_then_links_with_one_prompt_and_the_output_of_both(self):
        r = run([SNAP, "F9", SNAP, "x", SNAP, "q"])
        before, prompt, after = r.screens
        self.assertEqual(tails(r), ["[ HELLO.PAS /C]", "[ HELLO /L]"])
        shown = lines_of(prompt)
        self.assertEqual(shown.count(PROMPT), 1, prompt.dump())
        self.assertIn("TAIL=[ HELLO.PAS /C]", shown, "the compile's output stays: " + prompt.dump())
        self.assertIn("TAIL=[ HELLO /L]", shown)
        self.assertEqual(after.lines(), before.lines(), after.dump())
        self.assertEqual(r.exit_code, 0, r.describe())

    def test_ctrl_f9_makes_and_runs(self):
        r = run(["Ctrl+F9", SNAP, "x", "q"])
        self.assertEqual(tails(r), ["[ HELLO.PAS /C]", "[ HELLO /L]", "[ /R]"])
        self.assertEqual(lines_of(r.screens[0]).count(PROMPT), 1, r.screens[0].dump())

    def test_a_step_without_a_tool_is_skipped(self):
        r = run(["F9", SNAP, "x", "Ctrl+F9", "x", "q"], Linker="")
        self.assertEqual(tails(r), ["[ HELLO.PAS /C]", "[ HELLO.PAS /C]", "[ /R]"])
        self.assertIn(PROMPT, lines_of(r.screens[0]))

    def test_a_failing_compile_stops_the_make_with_its_exit_code(self):
        for keys in (["F9"], ["Ctrl+F9"]):
            with self.subTest(keys=keys):
                r = run(keys + [SNAP, "x", SNAP, "q"], Compiler="C:\\BAD.COM", CompilerParams="x 3")
                prompt, menu = r.screens
                shown = lines_of(prompt)
                self.assertEqual(shown[shown.index(PROMPT) - 1], "BAD.COM ended with exit code 3.", prompt.dump())
                self.assertEqual(tails(r), [], "neither Link nor Run ran")
                self.assertIsNotNone(highlighted(menu), menu.dump())
                self.assertEqual(r.exit_code, 0, r.describe())

    def test_a_captured_compile_that_lists_an_error_stops_at_its_messages_window(self):
        r = run(["F9", SNAP, "Esc", SNAP, "q"], Compiler="C:\\CAPTOOL.EXE", CompilerParams="$CAP")
        window, menu = r.screens
        self.assertTrue(any(" Compile " in line and "═" in line for line in window.lines()), window.dump())
        self.assertNotIn(PROMPT, "\n".join(lines_of(window)))
        self.assertEqual(tails(r), [], "Link did not run")
        self.assertIsNotNone(highlighted(menu), menu.dump())

    def test_a_captured_compile_without_errors_goes_on_to_link(self):
        r = run(["F9", SNAP, "x", "q"], Compiler="C:\\CAPTOOL.EXE", CompilerParams="/NONE $CAP")
        self.assertEqual(tails(r), ["[ HELLO /L]"])
        self.assertIn(PROMPT, lines_of(r.screens[0]), r.screens[0].dump())

    def test_a_failing_link_stops_before_run(self):
        r = run(["Ctrl+F9", SNAP, "x", "q"], Linker="C:\\BAD.COM", LinkerParams="x 1")
        shown = lines_of(r.screens[0])
        self.assertIn("TAIL=[ HELLO.PAS /C]", shown, "the compile's output is still there: " + r.screens[0].dump())
        self.assertEqual(shown[shown.index(PROMPT) - 1], "BAD.COM ended with exit code 1.")
        self.assertEqual(tails(r), ["[ HELLO.PAS /C]"])


class BreakDuringAMakeTest(unittest.TestCase):
    """A child DOS ends on Ctrl+C or Ctrl+Break is a failed step, whatever DOS's
    4Dh says of it (DOSBox-X answers a normal end with exit code 0)."""

    STORES = {"ems": {}, "xms": dict(ems=False), "file": dict(ems=False, xms=False)}

    @only_in("dosbox-x", "DOSBox 0.74's DOS does not end a program on Ctrl+C, not even at its prompt")
    def test_a_break_in_the_compile_of_a_make_stops_it_and_the_prompt_says_so(self):
        for stop in ("Ctrl+C", BREAK):
            for store, options in self.STORES.items():
                with self.subTest(stop=stop, store=store):
                    r = run_shell(type_source("HELLO.PAS") + ["Ctrl+F9", stop, SNAP, "x", SNAP, "q"],
                                  files=project(Compiler="C:\\BAD.COM", CompilerParams="k"), project=False,
                                  timeout=30, **options)
                    prompt, menu = r.screens
                    shown = lines_of(prompt)
                    self.assertEqual(shown[shown.index(PROMPT) - 1], "BAD.COM was ended by Ctrl+C.", prompt.dump())
                    self.assertEqual(tails(r), [], "neither Link nor Run ran")
                    self.assertIsNotNone(highlighted(menu), menu.dump())
                    self.assertEqual(r.exit_code, 0, r.describe())
                    self.assertFalse((r.drive_c / "DUV.SWP").exists())

    @only_in("dosbox-x", "DOSBox 0.74's DOS does not end a program on Ctrl+C, not even at its prompt")
    def test_a_plain_compile_ended_by_ctrl_c_says_so_and_one_that_ends_itself_does_not(self):
        for keys, said in ((["c", "Ctrl+C"], "BAD.COM was ended by Ctrl+C."), (["c", "x"], None)):
            with self.subTest(keys=keys):
                r = run_shell(type_source("HELLO.PAS") + keys + [SNAP, "x", "q"],
                              files=project(Compiler="C:\\BAD.COM", CompilerParams="k"), project=False, timeout=30)
                shown = lines_of(r.screens[0])
                self.assertEqual(shown[shown.index(PROMPT) - 1] if said else
                                 [line for line in shown if "ended" in line], said or [], r.screens[0].dump())


class MakeSummaryTest(unittest.TestCase):
    """A make ends with the steps it ran and how each ended: on the last key
    prompt, or in a box when no key prompt showed it."""
    WARNING = "HELLO.PAS(3): Warning: unused variable"

    def files(self, **fields):
        files = project(**fields)
        files["WARN.TXT"] = b"Compiling HELLO.PAS\r\n" + self.WARNING.encode() + b"\r\n"
        files["ERR.TXT"] = b"HELLO.OBJ(1): Error: no main\r\n"
        return files

    def make(self, keys, **fields):
        return run_shell(type_source("HELLO.PAS") + list(keys), files=self.files(**fields), project=False)

    def test_a_captured_warning_and_an_uncaptured_link_are_named_on_the_prompt_and_m_lists_the_warning(self):
        r = self.make(["F9", SNAP, "x", SNAP, "m", SNAP, "Esc", "q"], Compiler="C:\\CAPTOOL.EXE",
                      CompilerParams="/TYPE C:\\WARN.TXT $CAP")
        prompt, menu, window = r.screens
        shown = lines_of(prompt)
        self.assertEqual(shown[shown.index(PROMPT) - 1], "Make: Compile HELLO.PAS done (1 warning), Link done.",
                         prompt.dump())
        self.assertEqual(tails(r), ["[ HELLO /L]"])
        self.assertIsNotNone(highlighted(menu), "one key gives the menu back: " + menu.dump())
        self.assertIn("■ " + self.WARNING, window, window.dump())
        self.assertIn("(1 warning)", window, "the list opens on the compile's output")

    def test_a_make_whose_last_step_is_captured_ends_with_a_box(self):
        r = self.make(["F9", SNAP, "x", SNAP, "q"], LinkerParams="/TYPE C:\\WARN.TXT $CAP",
                      Linker="C:\\CAPTOOL.EXE")
        box, menu = r.screens
        self.assertIn(" Make: Compile HELLO.PAS done, Link done (1 warning). ", box, box.dump())
        self.assertNotIn(PROMPT, "\n".join(lines_of(box)))
        self.assertIsNotNone(highlighted(menu), menu.dump())

    def test_a_make_that_stopped_names_the_steps_before_it(self):
        r = self.make(["Ctrl+F9", SNAP, "x", "q"], Linker="C:\\BAD.COM", LinkerParams="x 2")
        shown = lines_of(r.screens[0])
        at = shown.index(PROMPT)
        self.assertEqual(shown[at - 2:at], ["Make: Compile HELLO.PAS done, Link failed (exit code 2).",
                                            "BAD.COM ended with exit code 2."], r.screens[0].dump())
        # A captured step that stops the make shows its list, then the summary.
        r = self.make(["F9", SNAP, "Esc", SNAP, "x", SNAP, "q"], Linker="C:\\CAPTOOL.EXE",
                      LinkerParams="/TYPE C:\\ERR.TXT $CAP")
        window, box, menu = r.screens
        self.assertIn(" Link (1 error) ", window, window.dump())
        self.assertIn(" Make: Compile HELLO.PAS done, Link failed (1 error). ", box, box.dump())
        self.assertIsNotNone(highlighted(menu), menu.dump())

    def test_ctrl_f9_names_the_run_on_its_key_prompt(self):
        r = self.make(["Ctrl+F9", SNAP, "x", "q"])
        shown = lines_of(r.screens[0])
        self.assertEqual(shown[shown.index(PROMPT) - 1], "Make: Compile HELLO.PAS done, Link done, Run done.",
                         r.screens[0].dump())
        self.assertEqual(shown.count(PROMPT), 1)


if __name__ == "__main__":
    unittest.main()
