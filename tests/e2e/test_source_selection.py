"""Choosing the source file: notices, the create question, wildcards and the
directory list, and the message box as the user sees it."""

import unittest

from duvbox import BREAK, SNAP
from duvbox import text as key_text
from shell_session import config_file, highlighted, item_state, program, run_shell, type_source

INVALID = " Invalid Source File Name! Press Any Key. "
NO_EXTENSION = " Source File must have a file extension! Press Any Key. "
WILDCARD = ' File Extension may not include "?" or "*"! Press Any Key. '
CREATE = " File does not exist! Create it? (Y/N) "


def box_text(screen):
    """The text inside the message box on row 13, or None."""
    row = screen.text(13)
    if "║" not in row:
        return None
    left = row.index("║")
    right = row.index("║", left + 1)
    return row[left + 2:right]


def menu_title(screen):
    return screen.text(6)[32:48].strip("═")


class StatusRowTest(unittest.TestCase):
    def test_the_status_row_says_how_the_field_works_and_the_menu_keys_come_back_after_it(self):
        hint = "F1 Help  Type *.EXT, Enter to pick from the directory  Ctrl+Y clears  F3 recent"
        menu_keys = "F1 Help  F9 make  M messages  Alt+F8 next  Alt+F7 prev  Alt+F5 user  Alt+T tools"
        run = run_shell([SNAP] + type_source("HELLO.PAS") + [SNAP, "n", SNAP, "Esc", SNAP, "q"], enter=False)
        first, menu, again, back = run.screens
        self.assertEqual(first.text(25).strip(), hint, first.dump())
        self.assertEqual(first.text(4)[40:52], "*.          ", "the field as it starts")
        self.assertEqual(again.text(25).strip(), hint, "New Source too")
        for screen in (menu, back):
            self.assertEqual(screen.text(25).strip(), menu_keys, screen.dump())
        self.assertEqual(run.exit_code, 0, run.describe())


class NoticeTest(unittest.TestCase):
    def test_each_bad_name_gets_its_notice_and_the_screen_asks_again(self):
        cases = [
            ("", INVALID),
            ("FOO", NO_EXTENSION),
            ("FOO.", NO_EXTENSION),
            ("*.*", WILDCARD),
            ("FOO.*", WILDCARD),
            ("FOO.P?S", WILDCARD),
        ]
        keys = []
        for name, _ in cases:
            keys += type_source(name) + [SNAP, "Down"]
        # FOO exists as a file: a name without an extension is refused all the same.
        run = run_shell(keys + type_source("HELLO.PAS") + ["q"], files={"FOO": b"x"}, enter=False)
        self.assertEqual(run.exit_code, 0, run.describe())
        for (name, notice), screen in zip(cases, run.screens):
            self.assertEqual((box_text(screen) or "").rstrip(), notice.rstrip(), name)

    def test_a_character_no_dos_name_holds_gets_its_notice_and_the_screen_asks_again(self):
        cases = [
            ("FOO BAR.PAS", " File Name may not include blanks! Press Any Key. "),
            ("A+B.PAS", ' File Name may not include "+"! Press Any Key. '),
            ('SRC\\A"B.C', ' File Name may not include """! Press Any Key. '),
            ("A<B>.C", ' File Name may not include "<"! Press Any Key. '),
            ("[A].PAS", ' File Name may not include "["! Press Any Key. '),
        ]
        keys = []
        for name, _ in cases:
            keys += type_source(name) + [SNAP, "Esc"]
        run = run_shell(keys + type_source("HELLO.PAS") + [SNAP, "q"], enter=False)
        self.assertEqual(run.exit_code, 0, run.describe())
        for (name, notice), screen in zip(cases, run.screens):
            self.assertEqual((box_text(screen) or "").strip(), notice.strip(), name)
            self.assertIn("Source File: " + name, screen.text(4), "the name stays in the field")
        self.assertEqual(menu_title(run.screens[-1]), " HELLO.PAS ")
        self.assertEqual(sorted(p.name for p in run.drive_c.iterdir()), ["DUVRECNT.LST", "DUVSHELL.EXE", "DUV_PAS.CFG", "HELLO.PAS"])

    def test_message_box_cells_colours_and_shadow(self):
        run = run_shell(type_source("") + [SNAP, "Esc"] + type_source("HELLO.PAS") + ["q"], enter=False)
        s = run.screens[0]
        # 42 characters: inner columns 18 to 62, frame 17 to 63, text from column 19.
        self.assertEqual(s.text(12)[16:63], "╔" + "═" * 45 + "╗")
        self.assertEqual(s.text(13)[16:63], "║ " + INVALID + "  ║")
        self.assertEqual(s.text(14)[16:63], "╚" + "═" * 45 + "╝")
        self.assertEqual(s.attrs(13)[18:60], [0x1E] * 42)
        self.assertEqual(s.attr(12, 17), 0x13)
        for r, c in [(13, 64), (13, 65), (14, 64), (14, 65), (15, 19), (15, 65)]:
            self.assertEqual((s.char(r, c), s.attr(r, c)), ("░", 0x08), (r, c))
        for r, c in [(12, 64), (15, 18), (15, 66)]:
            self.assertEqual(s.attr(r, c), 0x07, (r, c))
        self.assertTrue(s.cursor_hidden)
        self.assertEqual(run.exit_code, 0)

    def test_the_longest_notice_fills_the_initial_box(self):
        # 59 characters: inner columns 10 to 70, text from column 11 to 69.
        run = run_shell(type_source("*.*") + [SNAP, "Esc"] + type_source("HELLO.PAS") + ["q"], enter=False)
        s = run.screens[0]
        self.assertEqual((s.char(12, 9), s.char(12, 71)), ("╔", "╗"))
        self.assertEqual(s.text(13)[8:71], "║ " + WILDCARD + " ║")
        self.assertEqual((s.attr(13, 72), s.attr(13, 73), s.attr(15, 11), s.attr(15, 73)), (0x08,) * 4)

    def test_an_arrow_closes_a_notice_and_leaves_nothing_behind(self):
        run = run_shell(type_source("") + ["Up", SNAP] + type_source("HELLO.PAS") + ["q"], enter=False)
        self.assertIn("Source File:", run.screens[0].text(4))
        self.assertIsNone(box_text(run.screens[0]))
        self.assertEqual(run.exit_code, 0, run.describe())

    def test_ctrl_break_at_a_notice_ends_with_255(self):
        run = run_shell(type_source("") + [BREAK, "q"], enter=False)
        self.assertEqual(run.exit_code, 255, run.describe())
        self.assertIn("^C", run.final.text(1) + run.final.text(2) + "".join(run.final.lines()))

    def test_ctrl_break_at_a_box_gives_the_cursor_back_and_writes_no_c_into_the_field_under_it(self):
        cases = [
            ("notice", dict(keys=type_source("") + [BREAK, "q"], enter=False)),
            ("create question", dict(keys=type_source("NEW.PAS") + [BREAK, "q"], enter=False)),
            ("save question of the setup screen", dict(keys=["s", "Ctrl+Enter", BREAK, "q"])),
        ]
        for label, kwargs in cases:
            with self.subTest(label):
                run = run_shell(**kwargs)
                f = run.final
                self.assertEqual(run.exit_code, 255, run.describe())
                self.assertEqual([f.text(r).rstrip() for r in range(1, 26)], ["^C"] + [""] * 24, f.dump())
                self.assertEqual(f.cursor, (2, 1))
                self.assertFalse(f.cursor_hidden, f.dump())
                self.assertFalse((run.drive_c / "NEW.PAS").exists())


class CreateTest(unittest.TestCase):
    def test_no_keeps_asking_and_yes_creates_an_empty_file(self):
        keys = type_source("NEW.PAS") + [SNAP, "Esc", "Up", "F1", "n", SNAP, "Enter", "y", SNAP, "q"]
        run = run_shell(keys, enter=False)
        self.assertEqual(box_text(run.screens[0]).strip(), CREATE.strip())
        self.assertEqual(run.screens[0].text(25).strip(), "Y Yes  N No  or a click on Y or N in the question",
                         "the question's own row")
        self.assertIn("NEW.PAS", run.screens[1].text(4), "back at the screen with the same name")
        self.assertIsNone(box_text(run.screens[1]))
        self.assertIn("F3 recent", run.screens[1].text(25), "the field's row back")
        self.assertEqual(menu_title(run.screens[2]), " NEW.PAS ")
        self.assertEqual((run.drive_c / "NEW.PAS").read_bytes(), b"")
        self.assertEqual(run.exit_code, 0)

    def test_a_subdirectory_name_counts_as_existing(self):
        run = run_shell(type_source("SUB.PAS") + [SNAP, "q"], files={"SUB.PAS/A.TXT": b"a"}, enter=False)
        self.assertEqual(menu_title(run.screens[0]), " SUB.PAS ")


class NameRulesTest(unittest.TestCase):
    def test_extension_is_taken_after_the_first_dot(self):
        # FOO.TAR.Z is no DOS name, so it never exists; what shows the TAR
        # configuration was found is that the setup screen does not open.
        files = {"DUV_TAR.CFG": config_file("", "", "ED.EXE")}
        run = run_shell(type_source("foo.tar.z") + [SNAP, "n"] + type_source("HELLO.PAS") + ["q"],
                        files=files, enter=False)
        s = run.screens[0]
        self.assertIn("Source File: FOO.TAR.Z", s.text(4), "typed in lower case, shown in upper case")
        self.assertEqual(box_text(s).strip(), CREATE.strip())
        self.assertEqual(run.exit_code, 0, run.describe())

    def test_a_name_with_a_drive_or_a_directory_or_a_long_base_is_refused(self):
        # Each would make a file outside the source directory, or one whose
        # name DOS cuts short while the menu shows the long one.
        cases = [
            ("..\\A.C", ' File Name may not include "\\"! Press Any Key. '),
            ("\\B.C", ' File Name may not include "\\"! Press Any Key. '),
            ("C:B.C", ' File Name may not include ":"! Press Any Key. '),
            ("C:\\A.B\\Y.PAS", ' File Name may not include ":"! Press Any Key. '),
            ("ABCDEFGHIJ.C", " File Name is longer than 8 characters! Press Any Key. "),
        ]
        keys = []
        for name, _ in cases:
            keys += type_source(name) + [SNAP, "Esc"]
        files = {"A.B/Y.PAS": b"", "SRC/KEEP.TXT": b""}
        run = run_shell(keys + type_source("HELLO.PAS") + [SNAP, "q"], files=files, enter=False)
        self.assertEqual(run.exit_code, 0, run.describe())
        for (name, notice), screen in zip(cases, run.screens):
            self.assertEqual((box_text(screen) or "").strip(), notice.strip(), name)
        self.assertEqual(menu_title(run.screens[-1]), " HELLO.PAS ")
        made = sorted(str(p.relative_to(run.drive_c)) for p in run.drive_c.rglob("*"))
        self.assertEqual(made, ["A.B", "A.B/Y.PAS", "DUVRECNT.LST", "DUVSHELL.EXE", "DUV_PAS.CFG", "HELLO.PAS", "SRC",
                                "SRC/KEEP.TXT"])

    def test_an_extension_ends_at_a_second_dot_and_a_file_dos_cannot_make_is_reported(self):
        # A.B.C is no DOS name: its configuration is B's, and DOS refuses to make it.
        files = {"DUV_B.CFG": config_file("", "", "ED.EXE")}
        keys = type_source("A.B.C") + [SNAP, "y", SNAP, "Esc", SNAP] + type_source("HELLO.PAS") + ["q"]
        run = run_shell(keys, files=files, enter=False)
        create, refused, back = run.screens
        self.assertEqual(box_text(create).strip(), CREATE.strip(), "the B configuration was found: no setup screen")
        self.assertRegex(box_text(refused).strip(), r"^Cannot create A\.B\.C: [a-z -]+! Press Any Key\.$",
                         refused.dump())
        self.assertIn("Source File: A.B.C", back.text(4), "the screen asks again")
        self.assertIsNone(box_text(back))
        self.assertEqual(run.exit_code, 0, run.describe())

    def test_empty_configuration_disables_the_tools_and_the_highlight_wraps_to_quit(self):
        files = {"HELLO.PAS": b"", "DUV_PAS.CFG": b""}
        run = run_shell(type_source("HELLO.PAS") + [SNAP, "Down", SNAP, "Up", SNAP, "Enter"],
                        files=files, project=False)
        s = run.screens[0]
        for name in ("Edit", "Compile", "Link", "Debug"):
            self.assertEqual(item_state(s, name), "disabled", name)
        self.assertEqual(highlighted(s), "Quit")
        self.assertEqual(highlighted(run.screens[1]), "Run", "Down from Quit skips the disabled items")
        self.assertEqual(highlighted(run.screens[2]), "Quit", "and Up from Run skips them too")
        self.assertEqual(run.exit_code, 0, "Enter quits")

    def test_new_source_switches_files_and_configurations(self):
        files = {"MAIN.C": b"", "DUV_C.CFG": config_file("", "", "", "", "CC.EXE")}
        keys = ["n"] + type_source("MAIN.C") + [SNAP, "q"]
        run = run_shell(keys, files=files)
        s = run.screens[0]
        self.assertEqual(menu_title(s), " MAIN.C ")
        self.assertEqual(item_state(s, "Edit"), "disabled")
        self.assertEqual(highlighted(s), "New Source")


class DirectoryListTest(unittest.TestCase):
    FILES = {
        "SRC/ONE.PAS": b"",
        "SRC/MAIN.C": b"",
        "SRC/LIB/UTIL.PAS": b"",
    }

    def test_pick_a_file_in_a_subdirectory(self):
        files = dict(self.FILES)
        files["DUV_PAS.CFG"] = config_file("C:\\SRC\\", "", "C:\\REPORT.EXE")
        files["HELLO.PAS"] = b""
        files["REPORT.EXE"] = program("REPORT.EXE")
        # Listing of C:\SRC sorted: .., LIB\, MAIN.C, ONE.PAS
        keys = type_source("*.PAS") + [SNAP, "Right", "Enter", SNAP, "Right", "Enter", SNAP, "e", "x", "q"]
        run = run_shell(keys, files=files, project=False)
        first, inside, menu = run.screens
        self.assertIn("LIB\\", "".join(first.lines()), first.dump())
        self.assertIn("MAIN.C", "".join(first.lines()), "every file, not only .PAS")
        self.assertIn("UTIL.PAS", "".join(inside.lines()), inside.dump())
        self.assertEqual(menu_title(menu), " UTIL.PAS ")
        self.assertEqual(item_state(menu, "Edit"), "highlighted", "the PAS configuration stays")
        report = (run.drive_c / "SRC" / "LIB" / "REPORT.TXT").read_bytes().decode()
        self.assertIn("CWD=C:\\SRC\\LIB\r\n", report, "the editor runs where the file was picked")
        self.assertIn("TAIL=[ UTIL.PAS ]", report)
        self.assertEqual(run.exit_code, 0)

    def test_a_directory_sorts_by_its_name_and_a_list_too_long_to_hold_says_how_many_are_left_out(self):
        files = {"SRC/A.PAS": b"", "SRC/A/X.PAS": b"", "SRC/HELLO.PAS": b"",
                 **{f"SRC/BIG/F{i:04}.TXT": b"" for i in range(3000)},
                 "DUV_PAS.CFG": config_file("C:\\SRC\\", "", "EDIT.EXE")}
        keys = type_source("*.PAS") + [SNAP, *key_text("b"), "Enter", SNAP, "End", SNAP, "Home", "Home", "Enter",
                                       SNAP, "Esc"]
        # With 200 KB free at its start, DUVSHELL's free memory holds some 1,500 entries.
        run = run_shell(keys + type_source("HELLO.PAS") + ["q"], files=files, project=False, leave_kb=200)
        src, big, end, back = run.screens
        self.assertEqual(src.text(9)[7:67], "".join(f" {n:<13} " for n in ["..\\", "A\\", "A.PAS", "BIG\\"]),
                         src.dump())
        plain_bottom = "╘" + "═" * 65 + "╛"
        self.assertEqual(src.text(22)[6:73], plain_bottom, src.dump())
        self.assertEqual(big.text(9)[7:37], " ..\\            F0000.TXT     ", "the first entries read are shown")
        last = [name for name in end.text(21)[7:67].split() if name.startswith("F")][-1]
        left_out = 3000 - (int(last[1:5]) + 1)
        self.assertGreater(left_out, 0, end.dump())
        notice = f" Too many entries: {left_out} are not listed "
        rule = 65 - len(notice)
        self.assertEqual(big.text(22)[6:73], "╘" + "═" * (rule // 2) + notice + "═" * (rule - rule // 2) + "╛",
                         big.dump())
        self.assertEqual(back.text(22)[6:73], plain_bottom, back.dump())
        self.assertEqual(run.exit_code, 0, run.describe())

    def test_the_list_reads_the_directory_as_before_after_a_child_searched_another(self):
        # DIR /S in the interpreter runs directory searches of its own, with its
        # own transfer area, while the shell is swapped out.
        # The recent files' list is there from the start, so both listings hold it.
        files = {"ONE.PAS": b"", "TWO.PAS": b"", "SUB/DEEP.PAS": b"", "SUB/MORE/X.TXT": b"", "DUVRECNT.LST": b""}
        listing = type_source("*.PAS") + [SNAP, "Esc"] + type_source("HELLO.PAS")
        keys = listing + ["o"] + key_text("dir /s\r") + key_text("cd sub\rexit\r") + ["n"] + listing + ["q"]
        run = run_shell(keys, files=files, enter=False)
        before, after = run.screens
        shown = "".join(before.lines())
        for name in ["HELLO.PAS", "ONE.PAS", "TWO.PAS", "SUB\\"]:
            self.assertIn(name, shown, before.dump())
        self.assertEqual(after.lines(), before.lines(), after.dump())
        self.assertEqual(run.exit_code, 0, run.describe())

    def test_esc_in_the_list_returns_to_the_screen_with_the_wildcard_name(self):
        files = {"HELLO.PAS": b"", "DUV_PAS.CFG": config_file("", "", "EDIT.EXE")}
        keys = type_source("*.PAS") + ["Esc", SNAP] + type_source("HELLO.PAS") + ["q"]
        run = run_shell(keys, files=files, project=False)
        self.assertIn("Source File: *.PAS", run.screens[0].text(4))
        self.assertEqual(run.exit_code, 0)


class FullFieldTest(unittest.TestCase):
    def test_twelve_backspaces_empty_a_twelve_character_name(self):
        files = {"LONGNAME.PAS": b"", "HELLO.PAS": b""}
        keys = ["n", SNAP] + ["Backspace"] * 12 + [SNAP] + key_text("HELLO.PAS") + ["Enter", SNAP, "q"]
        run = run_shell(type_source("LONGNAME.PAS") + keys, files=files, enter=False)
        full, emptied, menu = run.screens
        self.assertIn("Source File: LONGNAME.PAS", full.text(4), full.dump())
        self.assertEqual(full.cursor, (4, 53), "in the cell after the field's last column")
        self.assertEqual(emptied.text(4)[40:52], " " * 12, emptied.dump())
        self.assertEqual(emptied.cursor, (4, 41))
        self.assertEqual(menu_title(menu), " HELLO.PAS ")
        self.assertEqual(run.exit_code, 0, run.describe())


class MissingPlaceTest(unittest.TestCase):
    """A name given with a path whose drive or directory is missing is said so
    and never cut to its bare name, which would mean a file elsewhere."""

    MENU_KEYS = "F1 Help  Arrows or a letter choose"

    def test_a_missing_drive_or_directory_on_the_command_line_keeps_the_name_or_clears_the_field(self):
        cases = [
            ("Q:\\HELLO.PAS", " Drive Q: does not exist. Press Any Key. ", "Q:\\HELLO.PAS"),
            ("C:\\SRC\\A.PAS", " Directory C:\\SRC not found. Press Any Key. ", "C:\\SRC\\A.PAS"),
            ("C:\\NOSUCH\\HELLO.PAS", " Directory C:\\NOSUCH not found. Press Any Key. ", ""),
            ("HELLO.PAS\\X.PAS", " Directory C:\\HELLO.PAS not found. Press Any Key. ", ""),
        ]
        for given, notice, field in cases:
            with self.subTest(given=given):
                # Enter on what the field holds opens nothing: the name is
                # refused as any name with a path is.
                r = run_shell([SNAP, "Esc", SNAP, "Enter", SNAP, "Esc"] + type_source("HELLO.PAS") + [SNAP, "q"],
                              enter=False, args=given)
                said, shown, entered, menu = r.screens
                self.assertEqual(box_text(said).strip(), notice.strip(), said.dump())
                self.assertNotIn(self.MENU_KEYS, said.text(25), "no menu's status row under the notice")
                self.assertEqual(shown.text(4)[40:52], field.ljust(12), shown.dump())
                if field:
                    self.assertIn("may not include", box_text(entered) or "", entered.dump())
                self.assertEqual(menu_title(menu), " HELLO.PAS ", menu.dump())
                self.assertEqual(r.exit_code, 0, r.describe())
                self.assertEqual((r.drive_c / "DUVRECNT.LST").read_bytes(), b"C:\\HELLO.PAS\r\n")

    def test_a_recent_file_on_a_missing_drive_is_said_so_and_opens_nothing(self):
        files = {"DUVRECNT.LST": b"Q:\\HELLO.PAS\r\n"}
        r = run_shell(["F3", "Enter", SNAP, "Esc", SNAP] + type_source("HELLO.PAS") + ["q"],
                      files=files, enter=False)
        said, shown = r.screens
        self.assertEqual(box_text(said).strip(), "Drive Q: does not exist. Press Any Key.", said.dump())
        self.assertEqual(shown.text(4)[40:52], "Q:\\HELLO.PAS", shown.dump())
        self.assertEqual((r.drive_c / "DUVRECNT.LST").read_bytes(), b"C:\\HELLO.PAS\r\nQ:\\HELLO.PAS\r\n")


if __name__ == "__main__":
    unittest.main()
