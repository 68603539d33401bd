"""The round trip at the main menu: exit codes told after a child, Alt+X, and
a source file or "/?" on DUVSHELL's command line."""

import unittest
from pathlib import Path

from duvbox import SNAP, build_com, key
from shell_session import config_of, highlighted, program, run_shell, type_source

CHILDREN = Path(__file__).resolve().parents[1] / "programs" / "children"
PROMPT = "Press Any Key to Continue..."


def project(files=None, **fields):
    """HELLO.PAS, BAD.COM (misbehave.asm) and a configuration of the given fields."""
    return {"HELLO.PAS": b"", "BAD.COM": build_com(CHILDREN / "misbehave.asm"),
            "DUV_PAS.CFG": config_of(**fields), **(files or {})}


def run(keys, files, **kwargs):
    return run_shell(type_source("HELLO.PAS") + list(keys), files=files, project=False, **kwargs)


def above_prompt(screen):
    lines = [line.rstrip() for line in screen.lines()]
    return lines[lines.index(PROMPT) - 1]


class ExitCodeTest(unittest.TestCase):
    def test_a_non_zero_exit_code_is_told_above_the_prompt_and_zero_is_not(self):
        for params, told in (("x 3", "BAD.COM ended with exit code 3."),
                             ("x 255", "BAD.COM ended with exit code 255."), ("x 0", "")):
            with self.subTest(params=params):
                r = run(["c", SNAP, "x", SNAP, "q"], project(Compiler="C:\\BAD.COM", CompilerParams=params))
                prompt, menu = r.screens
                self.assertEqual(above_prompt(prompt), told, prompt.dump())
                self.assertEqual(highlighted(menu), "Compile")
                self.assertEqual(r.exit_code, 0, r.describe())

    def test_the_messages_window_names_a_failed_captured_tool_in_its_notes(self):
        r = run(["c", SNAP, "Esc", "m", SNAP, "Esc", "q"],
                project(Compiler="C:\\BAD.COM", CompilerParams="x 2 $CAP"))
        for window in r.screens:
            self.assertIn("BAD.COM ended with exit code 2.", "\n".join(window.lines()), window.dump())
            self.assertNotIn(PROMPT, "\n".join(window.lines()))
        ok = run(["c", SNAP, "Esc", "q"], project(Compiler="C:\\BAD.COM", CompilerParams="x 0 $CAP"))
        self.assertNotIn("exit code", "\n".join(ok.screens[0].lines()), ok.screens[0].dump())


class ScreenBackTest(unittest.TestCase):
    def test_each_run_gives_back_the_screen_as_it_was_just_before_it(self):
        # The same run twice, then another once the menu key moved the highlight.
        files = project(Editor="C:\\BAD.COM", Compiler="C:\\BAD.COM", EditorParams="x 0", CompilerParams="x 0")
        r = run([SNAP, "e", "x", SNAP, "e", "x", SNAP, "c", "x", SNAP, "q"], files)
        start, edited, again, compiled = r.screens
        self.assertEqual(edited.lines(), start.lines())
        self.assertEqual(again.lines(), start.lines())
        self.assertEqual(highlighted(start), "Edit", start.dump())
        self.assertEqual(highlighted(compiled), "Compile", compiled.dump())
        self.assertEqual(r.exit_code, 0, r.describe())


class AltXTest(unittest.TestCase):
    def test_alt_x_quits_from_the_main_menu_and_from_the_first_source_field(self):
        for keys in ([key("Alt+X")], [SNAP, key("Alt+X")]):
            with self.subTest(keys=keys):
                r = run_shell(keys, project=True, enter=len(keys) == 1)
                self.assertFalse(r.timed_out, r.describe())
                self.assertEqual(r.exit_code, 0, r.describe())
                self.assertEqual(r.exit_type, 0, r.describe())
                self.assertNotIn("Source File:", "\n".join(r.final.lines()), r.final.dump())

    def test_alt_x_at_new_source_closes_the_field_as_esc_does(self):
        r = run_shell(["n", "Ctrl+Y", "B", key("Alt+X"), SNAP, "q"])
        menu, = r.screens
        self.assertEqual(highlighted(menu), "New Source", menu.dump())
        self.assertIn(" HELLO.PAS ", menu.text(6))
        self.assertEqual(r.exit_code, 0, r.describe())


class CommandLineTest(unittest.TestCase):
    def test_a_source_file_named_on_the_command_line_starts_at_the_main_menu(self):
        files = {"SRC/HELLO.PAS": b"", "SRC/REPORT.EXE": program("REPORT.EXE")}
        for args, title in (("HELLO.PAS", " HELLO.PAS "), ("hello.pas", " HELLO.PAS "),
                            ("C:\\SRC\\HELLO.PAS", " HELLO.PAS ")):
            with self.subTest(args=args):
                r = run_shell([SNAP, "q"], files=files, enter=False, args=args)
                menu, = r.screens
                self.assertEqual(highlighted(menu), "Edit", menu.dump())
                self.assertIn(title, menu.text(6))
                self.assertEqual(r.exit_code, 0, r.describe())

    def test_a_path_names_the_working_directory_as_a_pick_would(self):
        cfg = config_of(Compiler="C:\\SRC\\REPORT.EXE", RunExt="EXE")
        files = {"SRC/HELLO.PAS": b"", "SRC/REPORT.EXE": program("REPORT.EXE"), "DUV_PAS.CFG": cfg}
        r = run_shell(["c", "x", "q"], files=files, project=False, args="SRC\\HELLO.PAS")
        report = (r.drive_c / "SRC" / "REPORT.TXT").read_bytes().decode("cp437").splitlines()
        self.assertIn("CWD=C:\\SRC", report)
        self.assertEqual(r.exit_code, 0, r.describe())

    def test_a_missing_file_named_on_the_command_line_gets_the_create_question(self):
        r = run_shell([SNAP, "y", SNAP, "q"], enter=False, args="NEW.PAS")
        question, menu = r.screens
        self.assertIn(" File does not exist! Create it? (Y/N) ", "\n".join(question.lines()), question.dump())
        self.assertIn(" NEW.PAS ", menu.text(6), menu.dump())
        self.assertTrue((r.drive_c / "NEW.PAS").exists())

    def test_usage_and_a_wrong_command_line_are_answered_without_the_screen(self):
        for args, code, start in (("/?", 0, "Usage: DUVSHELL"), ("/Z", 1, "DUVSHELL: unknown option /Z."),
                                  ("A.PAS B.PAS", 1, "DUVSHELL: name one source file at most."),
                                  ("longname12.c", 1,
                                   "DUVSHELL: LONGNAME12.C: more than 8 characters before the dot."),
                                  ("*.C", 1, "DUVSHELL: *.C: no \"*\" or \"?\" in a source file's name."),
                                  ("HELLO.PASC", 1, "DUVSHELL: HELLO.PASC: more than 3 characters after the dot."),
                                  ("SRC\\A+B.C", 1, "DUVSHELL: SRC\\A+B.C: no \"+\" in a DOS name.")):
            with self.subTest(args=args):
                r = run_shell([], enter=False, args=args, pre_commands=[f"C:\\DUVSHELL.EXE {args} > C:\\OUT.TXT"])
                self.assertEqual(r.exit_code, code, r.describe())
                lines = [line.rstrip() for line in r.final.lines()]
                self.assertTrue(any(line.startswith(start) for line in lines), r.final.dump())
                self.assertNotIn("Source File:", "\n".join(lines))
                written = (r.drive_c / "OUT.TXT").read_bytes().decode("cp437")
                self.assertTrue(written.startswith(start), written)
                self.assertTrue(written.endswith("\r\n"), written)


if __name__ == "__main__":
    unittest.main()
