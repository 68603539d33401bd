"""The setup screen: a first start without a configuration, Esc, and accepting
with and without saving."""

import tempfile
import unittest
from pathlib import Path

from diskette import diskette_files, make_diskette
from duvbox import SNAP, key, only_in, text
from shell_session import config_file, highlighted, item_state, program, run_shell, type_source

SAVE_QUESTION = "Save Configuration to Disk? (Y/N)"


def field_keys(values):
    """Types values into the fields from the first one on; None leaves a field."""
    keys = []
    for v in values:
        if v is not None:
            keys += [key("Ctrl+Y")] + text(v)
        keys.append(key("Enter"))
    return keys


class FirstStartTest(unittest.TestCase):
    FILES = {"HELLO.PAS": b"", "SRC/HELLO.PAS": b""}

    def test_setup_screen_layout(self):
        run = run_shell(type_source("HELLO.PAS") + [SNAP, "Esc", "q"], files=self.FILES, project=False)
        s = run.screens[0]
        self.assertEqual((s.char(2, 1), s.char(2, 80), s.char(23, 1), s.char(23, 80)), ("┌", "┐", "└", "┘"))
        self.assertIn("Configuration for PAS", s.text(2))
        self.assertIn(" Esc-Abort, ^Enter-Done ", s.text(23))
        title_col = s.text(2).index("Configuration for PAS") + 1
        self.assertEqual(s.attr(2, title_col), 0x31)
        prompts = [(4, 3, "Source Dir:"), (5, 9, "Path:"), (7, 3, "  Editor:"), (8, 3, "  Params:"),
                   (10, 3, "Compiler:"), (13, 3, "  Linker:"), (16, 3, "Debugger:"), (19, 3, " Run Dir:"),
                   (20, 3, "  Params:"), (21, 3, " Run Ext:")]
        for row, col, prompt in prompts:
            self.assertEqual(s.text(row)[col - 1:col - 1 + len(prompt)], prompt, (row, prompt))
        self.assertEqual(s.cursor, (4, 14), "in the first field")
        self.assertEqual(s.attr(4, 14), 0x31, "current field")
        self.assertEqual(s.attr(5, 14), 0x1E, "other fields")

    def test_the_status_row_says_no_file_exists_yet_and_the_question_has_a_row_of_its_own(self):
        keys = type_source("HELLO.PAS") + [SNAP, "Ctrl+Enter", SNAP, "Y", SNAP, "s", SNAP, "Esc", "q"]
        run = run_shell(keys, files=self.FILES, project=False)
        first, question, menu, again = run.screens
        self.assertEqual(first.text(25).strip(),
                         "F1 Help  No DUV_PAS.CFG yet: Ctrl+Enter saves one  Tab next field  Esc cancel", first.dump())
        self.assertIn(SAVE_QUESTION, question.text(13))
        self.assertEqual(question.text(25).strip(), "Y Yes  N No  or a click on Y or N in the question",
                         question.dump())
        self.assertIn("Alt+T tools", menu.text(25), "the menu's row once the question and Setup are closed")
        self.assertEqual(again.text(25).strip(), "F1 Help  Enter, Tab next field  Ctrl+Y clear  Ctrl+Enter done  Esc cancel",
                         "with DUV_PAS.CFG saved")
        self.assertTrue((run.drive_c / "DUV_PAS.CFG").exists())

    def test_esc_applies_nothing_and_writes_nothing(self):
        # Nothing had been applied before, so the menu is as it was built.
        keys = type_source("HELLO.PAS") + field_keys(["C:\\SRC", None, "ED.EXE"]) + ["Esc", SNAP, "s", SNAP,
                                                                                      "Esc", "q"]
        run = run_shell(keys, files=self.FILES, project=False)
        menu, setup = run.screens
        self.assertEqual(highlighted(menu), "Edit")
        self.assertEqual(setup.text(4)[13:20].strip(), "", "the edits are gone")
        self.assertEqual(run.exit_code, 0)
        self.assertFalse((run.drive_c / "DUV_PAS.CFG").exists())

    def test_accept_without_saving_applies_but_writes_nothing(self):
        values = ["c:\\src", None, "ed.exe", None, "CC.EXE", None, None, None, None, None, "c:\\src\\bin"]
        keys = type_source("HELLO.PAS") + field_keys(values) + ["Ctrl+Enter", SNAP, "F1", "Esc", "n", SNAP, "s",
                                                                 SNAP, "Esc", "q"]
        run = run_shell(keys, files=self.FILES, project=False)
        question, menu, setup = run.screens
        self.assertIn(SAVE_QUESTION, question.text(13))
        self.assertEqual(setup.text(4)[13:21], "C:\\SRC\\ ", "upper-cased as typed, backslash added")
        self.assertEqual(setup.text(19)[11:23], "C:\\SRC\\BIN\\ ")
        self.assertEqual(setup.text(7)[11:18], "ed.exe ", "tool fields keep their case")
        self.assertEqual(item_state(menu, "Edit"), "highlighted")
        self.assertEqual(item_state(menu, "Compile"), "enabled")
        self.assertEqual(item_state(menu, "Link"), "disabled")
        self.assertFalse((run.drive_c / "DUV_PAS.CFG").exists())
        self.assertEqual(run.exit_code, 0)

    def test_accept_and_save_writes_the_file_byte_for_byte(self):
        values = ["c:\\src", ";c:\\tools", "ED.EXE", " -x ", None, None, None, None, None, None,
                  "bin\\", "", "exe"]
        keys = type_source("HELLO.PAS") + field_keys(values) + ["Ctrl+Enter", "Y", SNAP, "q"]
        run = run_shell(keys, files=self.FILES, project=False)
        expected = config_file("C:\\SRC\\", ";C:\\TOOLS", "ED.EXE", " -x ", "", "", "", "", "", "",
                               "BIN\\", "", "EXE")
        self.assertEqual((run.drive_c / "DUV_PAS.CFG").read_bytes(), expected)
        self.assertEqual(item_state(run.screens[0], "Edit"), "highlighted")
        self.assertEqual(run.exit_code, 0)


class SetupCommandTest(unittest.TestCase):
    def test_esc_after_edits_puts_every_field_back(self):
        files = {"HELLO.PAS": b"", "DUV_PAS.CFG": config_file("", "", "ED.EXE", "", "CC.EXE")}
        keys = ["s"] + field_keys([None, None, "", None, ""]) + [SNAP, "Esc", SNAP, "s", SNAP, "Esc", "q"]
        run = run_shell(type_source("HELLO.PAS") + keys, files=files, project=False)
        editing, menu, again = run.screens
        self.assertEqual(item_state(menu, "Edit"), "enabled")
        self.assertEqual(item_state(menu, "Compile"), "enabled")
        self.assertIn("ED.EXE", again.text(7), again.dump())
        self.assertEqual(run.exit_code, 0)


    def test_saving_over_a_configuration_replaces_it_and_leaves_no_other_file(self):
        files = {"HELLO.PAS": b"", "DUV_PAS.CFG": config_file("", "", "ED.EXE", "", "CC.EXE")}
        keys = ["s"] + field_keys([None, None, "NEW.EXE"]) + ["Ctrl+Enter", "y", "q"]
        run = run_shell(type_source("HELLO.PAS") + keys, files=files, project=False)
        self.assertEqual(run.exit_code, 0, run.describe())
        self.assertEqual((run.drive_c / "DUV_PAS.CFG").read_bytes(), config_file("", "", "NEW.EXE", "", "CC.EXE"))
        self.assertEqual(sorted(p.name for p in run.drive_c.glob("DUV_PAS.*")), ["DUV_PAS.CFG"])


class FailedSaveTest(unittest.TestCase):
    """A save that fails is reported, and the edits hold for the run as when they are not saved."""

    @staticmethod
    def notice(screen):
        """The text in the message box on row 13."""
        row = screen.text(13)
        left = row.index("║")
        return row[left + 1:row.index("║", left + 1)].strip()

    def assertEditsHeld(self, run, notice, screens=None):
        box, menu, setup = screens or run.screens
        self.assertEqual(self.notice(box), notice, box.dump())
        self.assertNotEqual(item_state(menu, "Edit"), "disabled", menu.dump())
        self.assertNotEqual(item_state(menu, "Compile"), "disabled")
        self.assertEqual(item_state(menu, "Link"), "disabled")
        self.assertEqual(setup.text(7)[11:18], "ED.EXE ", setup.dump())
        self.assertEqual(setup.text(10)[11:18], "CC.EXE ")
        self.assertEqual(run.exit_code, 0, run.describe())

    KEYS = field_keys([None, None, "ED.EXE", None, "CC.EXE"]) + ["Ctrl+Enter", "y", SNAP, "Esc", SNAP, "s", SNAP,
                                                                   "Esc", "q"]

    def test_a_directory_of_the_configuration_file_name(self):
        # The directory counts as an existing configuration: it loads as empty.
        files = {"HELLO.PAS": b"", "DUV_PAS.CFG/KEEP": b""}
        run = run_shell(type_source("HELLO.PAS") + ["s"] + self.KEYS, files=files, project=False)
        # DOS says why; DOSBox says "file not found".
        notice = self.notice(run.screens[0])
        self.assertRegex(notice, r"^Cannot save DUV_PAS\.CFG: [a-zA-Z0-9 -]+! Press Any Key\.$")
        self.assertEditsHeld(run, notice)
        self.assertEqual([p.name for p in (run.drive_c / "DUV_PAS.CFG").iterdir()], ["KEEP"])

    def test_a_full_diskette(self):
        with tempfile.TemporaryDirectory() as d:
            files = {"DUVSHELL.EXE": program("DUVSHELL.EXE"), "HELLO.PAS": b""}
            image = make_diskette(Path(d) / "FULL.IMG", files, full=True)
            # No configuration yet: the setup screen opens at once; the recent
            # list cannot be saved either once it closes.
            keys = self.KEYS[:self.KEYS.index("Esc") + 1] + [SNAP, "Esc"] + self.KEYS[self.KEYS.index("Esc") + 1:]
            run = run_shell(type_source("HELLO.PAS") + keys, project=False, floppy_image=image,
                            pre_commands=["a:"])
            box, recent, menu, setup = run.screens
            self.assertEqual(self.notice(recent), "Cannot save DUVRECNT.LST: disk full! Press Any Key.", recent.dump())
            self.assertEditsHeld(run, "Cannot save DUV_PAS.CFG: disk full! Press Any Key.", (box, menu, setup))
            self.assertEqual(sorted(diskette_files(run.workdir / "A.IMG")), ["DUVSHELL.EXE", "FILLER.DAT", "HELLO.PAS"])

    def test_a_full_diskette_keeps_the_configuration_saved_before(self):
        # The new text needs more clusters than the old file holds.
        old = config_file("", "", "ED.EXE")
        long_values = [None, None] + ["X" * 60 + ".EXE"] * 10
        with tempfile.TemporaryDirectory() as d:
            files = {"DUVSHELL.EXE": program("DUVSHELL.EXE"), "HELLO.PAS": b"", "DUV_PAS.CFG": old}
            image = make_diskette(Path(d) / "FULL.IMG", files, full=True, kb=1440)
            keys = [SNAP, "Esc", "s"] + field_keys(long_values) + ["Ctrl+Enter", "y", SNAP, "Esc", "q"]
            run = run_shell(type_source("HELLO.PAS") + keys, project=False, floppy_image=image, pre_commands=["a:"])
            recent, box = run.screens
            self.assertEqual(self.notice(recent), "Cannot save DUVRECNT.LST: disk full! Press Any Key.", recent.dump())
            self.assertEqual(self.notice(box), "Cannot save DUV_PAS.CFG: disk full! Press Any Key.", box.dump())
            on_disk = diskette_files(run.workdir / "A.IMG")
            self.assertEqual(on_disk["DUV_PAS.CFG"], old)
            self.assertEqual(sorted(on_disk), sorted(["DUV_PAS.CFG", "DUVSHELL.EXE", "FILLER.DAT", "HELLO.PAS"]))


if __name__ == "__main__":
    unittest.main()
