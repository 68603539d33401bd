"""DUVINST.EXE in DOSBox: its dialogue on the screen, the target directory it
makes or refuses, and the copy it has the target drive's \\command.com do.

D: is the target drive. Its \\COMMAND.COM is the stand-in from
tests/programs/installer, which logs what it was started with to
D:\\STANDIN.LOG and copies the files itself."""

import os
import shutil
import struct
import tempfile
import unittest
import weakref
from pathlib import Path

from duvbox import BREAK, SNAP, build_com, key, only_in, run_dos, text

ROOT = Path(__file__).resolve().parents[2]
BUILD_DIR = Path(os.environ.get("DUV_BUILD_DIR", ROOT / "build" / "dos"))
PROGRAMS = ROOT / "tests" / "programs" / "installer"
INSTALLER = BUILD_DIR / "DUVINST.EXE"

TITLE = "Developer's Unified Venue (DUV) Install Program"
CURRENT = "Current Drive:\\Directory is: "
DRIVE_PROMPT = "Enter the letter of the drive to install DUV: "
DIR_PROMPT = "Enter the directory where DUV is to be installed:"
COPYING = "Copying Files..."
TERMINATED = "Install program terminated."
COPY_FAILED = "Copy was unsuccessfull. Install program terminated."
FINISHED = 'Install program finished. To run DUV type "DUVSHELL" and press return.'

# What the distribution directory holds besides the installer; one file is
# bigger than the stand-in's copy buffer.
DIST_FILES = {
    "README.TXT": b"Developer's Unified Venue\r\n",
    "SAMPLE.DAT": bytes(range(256)) * 40,
}
STANDIN_FILES = {"COMMAND.COM", "STANDIN.LOG", "FAILCOPY.MRK", "READKEY.MRK"}


def creation_rows(target_dir, drive="D:"):
    """Rows 1 to 15 of a run that creates the target."""
    return {3: " " * 10 + TITLE, 6: None, 8: None, 9: "", 10: DIR_PROMPT, 11: None, 12: "",
            13: f"Creating directory {target_dir} on drive {drive}.", 14: "", 15: COPYING}


class Install:
    """One run of DUVINST.EXE from C:\\<source> with D: as the target drive."""

    def __init__(self, keys, *, source="", d_files=None, interpreter=True, source_extra=None,
                 c_files=None, run="DUVINST.EXE", **kwargs):
        self.d = Path(tempfile.mkdtemp(prefix="duvinst-d-"))
        if os.environ.get("DUV_KEEP") == "1":
            print(f"test_installer: keeping {self.d}")
        else:
            weakref.finalize(self, shutil.rmtree, self.d, True)
        if interpreter:
            (self.d / "COMMAND.COM").write_bytes(build_com(PROGRAMS / "command.asm").read_bytes())
        for name, content in (d_files or {}).items():
            path = self.d.joinpath(*name.split("\\"))
            if content is None:
                path.mkdir(parents=True, exist_ok=True)
            else:
                path.parent.mkdir(parents=True, exist_ok=True)
                path.write_bytes(content)
        prefix = source + "\\" if source else ""
        self.source_files = {"DUVINST.EXE": INSTALLER.read_bytes(), **DIST_FILES, **(source_extra or {})}
        files = {prefix + name: content for name, content in self.source_files.items()}
        files.update(c_files or {})
        self.result = run_dos(run, keys=keys, files=files, drive_d=self.d, cwd="\\" + source, **kwargs)
        self.screen = self.result.final

    def row(self, n):
        return self.screen.text(n).rstrip()

    def rows_from(self, n):
        return [self.row(r) for r in range(n, self.screen.rows + 1)]

    def log(self):
        """The stand-in's log: TAIL, CWD, MEM (paragraphs) and ENV (a list); None when it never ran."""
        path = self.d / "STANDIN.LOG"
        if not path.exists():
            return None
        entries = {"ENV": []}
        for line in path.read_bytes().decode("cp437").split("\r\n"):
            if "=" in line:
                name, value = line.split("=", 1)
                if name == "ENV":
                    entries["ENV"].append(value)
                else:
                    entries[name] = value
        entries["MEM"] = int(entries["MEM"], 16)
        return entries

    def d_tree(self):
        """Every file and directory on D: apart from the stand-in's own, as DOS paths."""
        return {"\\".join(p.relative_to(self.d).parts) for p in self.d.rglob("*")} - STANDIN_FILES

    def c_tree(self):
        return {"\\".join(p.relative_to(self.result.drive_c).parts) for p in self.result.drive_c.rglob("*")}

    def host_dir(self, dos_dir):
        """The host directory of a directory on D: (DOSBox makes names upper case)."""
        return self.d.joinpath(*[part.upper() for part in dos_dir.strip("\\").split("\\") if part])

    def describe(self):
        return self.result.describe()


def typed(drive, directory):
    return text(drive + "\r" + directory + "\r")


class InstallCase(unittest.TestCase):
    def install(self, keys, **kwargs):
        run = Install(keys, **kwargs)
        self.assertIsNotNone(run.screen, run.describe())
        return run

    def assertRows(self, run, expected):
        for row, want in expected.items():
            if want is not None:
                self.assertEqual(run.row(row), want, f"row {row}\n{run.describe()}")

    def assertCopiedInto(self, run, dos_dir, names=None):
        target = run.host_dir(dos_dir)
        names = set(run.source_files) if names is None else names
        present = {p.name for p in target.iterdir()} - STANDIN_FILES
        self.assertTrue(set(run.source_files) <= present, f"{present} in {dos_dir}\n{run.describe()}")
        for name in names:
            self.assertEqual((target / name).read_bytes(), run.source_files[name], name)

    def assertChildOutputThenFinished(self, run, first_row):
        """The stand-in's lines from first_row on, then an empty line and the closing message."""
        rows = run.rows_from(first_row)
        n = len(run.source_files)
        self.assertEqual(set(rows[:n]), set(run.source_files), run.describe())
        self.assertEqual(rows[n:n + 4], [f"{n} file(s) copied", "", FINISHED, ""], run.describe())
        self.assertEqual(run.screen.cursor, (first_row + n + 3, 1))


class CreatingTheTargetTest(InstallCase):
    @classmethod
    def setUpClass(cls):
        cls.run_ = Install([SNAP] + text("D\r") + [SNAP] + text("DUV\r"), env={"DUVMARK": "inherited"})

    def setUp(self):
        self.assertIsNotNone(self.run_.screen, self.run_.describe())

    def test_ends_with_exit_code_0(self):
        self.assertEqual(self.run_.result.exit_code, 0, self.run_.describe())

    def test_screen_rows(self):
        run = self.run_
        self.assertEqual(run.rows_from(1)[:2], ["", ""])
        self.assertRows(run, creation_rows("\\DUV"))
        self.assertEqual(run.row(6), CURRENT + "C:\\")
        self.assertEqual(run.row(8), DRIVE_PROMPT + "D")
        self.assertEqual(run.row(11), "DUV")
        self.assertEqual([run.row(4), run.row(5), run.row(7)], ["", "", ""])
        self.assertChildOutputThenFinished(run, 16)

    def test_answers_are_typed_after_the_drive_prompt_and_below_the_directory_prompt(self):
        at_drive, at_dir = self.run_.result.screens
        self.assertEqual(at_drive.cursor, (8, len(DRIVE_PROMPT) + 1), at_drive.dump())
        self.assertEqual(at_drive.text(10).rstrip(), "", "nothing below the drive prompt yet")
        self.assertEqual(at_dir.cursor, (11, 1), at_dir.dump())
        self.assertEqual(at_dir.text(10).rstrip(), DIR_PROMPT)

    def test_files_arrive_in_the_new_directory(self):
        self.assertEqual(self.run_.d_tree(), {"DUV"} | {"DUV\\" + n for n in self.run_.source_files})
        self.assertCopiedInto(self.run_, "\\DUV")

    def test_interpreter_runs_in_the_target_with_the_copy_tail_and_the_environment(self):
        log = self.run_.log()
        self.assertEqual(log["TAIL"], "/c copy C:\\*.*")
        self.assertEqual(log["CWD"], "D:\\DUV")
        self.assertIn("DUVMARK=inherited", log["ENV"])
        self.assertIn("COMSPEC=Z:\\COMMAND.COM", log["ENV"])

    @only_in("dosbox", "DOSBox-X gives each program's environment a block with about 1 KB to spare, and the installer's stays below the interpreter")
    def test_interpreter_gets_all_memory_but_the_installers_image_and_stack(self):
        header = INSTALLER.read_bytes()[:28]
        last_page, pages, _, header_paras, min_alloc, max_alloc = struct.unpack("<6H", header[2:14])
        self.assertEqual(min_alloc, max_alloc, "the EXE asks DOS for no heap")
        image = pages * 512 - (512 - last_page if last_page else 0) - header_paras * 16
        installer_paras = 16 + (image + 15) // 16 + min_alloc
        self.assertLess(installer_paras * 16, 16000 + 16 * 1024, "code, data and a 16000-byte stack")
        free_at_start = self.run_.result.info["free_paras"]
        lost = free_at_start - installer_paras - self.run_.log()["MEM"]
        # what else comes off: two environment copies and the block headers, well
        # under 2 KB; a heap would take up to 64 KB more
        self.assertGreaterEqual(lost, 0)
        self.assertLess(lost, 128, f"{free_at_start} paragraphs free, installer {installer_paras}, "
                                  f"child {self.run_.log()['MEM']}")


class StartingDirectoryTest(InstallCase):
    def test_install_source_and_copy_tail(self):
        for source, shown in [("", "C:\\"), ("DIST", "C:\\DIST\\"), ("DIST\\V2", "C:\\DIST\\V2\\")]:
            with self.subTest(source=source):
                run = self.install(typed("D", "DUV"), source=source,
                              c_files={"OTHER.TXT": b"not in the distribution"} if source else {})
                self.assertEqual(run.result.exit_code, 0, run.describe())
                self.assertEqual(run.row(6), CURRENT + shown)
                self.assertEqual(run.log()["TAIL"], f"/c copy {shown}*.*")
                self.assertCopiedInto(run, "\\DUV")
                self.assertNotIn("OTHER.TXT", {p.name for p in run.host_dir("\\DUV").iterdir()})


class DriveAnswerTest(InstallCase):
    def test_first_character_as_typed(self):
        cases = [("d", "d:"), ("D:\\APPS", "D:")]
        for answer, drive in cases:
            with self.subTest(answer=answer):
                run = self.install(typed(answer, "duv"))
                self.assertEqual(run.result.exit_code, 0, run.describe())
                self.assertEqual(run.row(8), DRIVE_PROMPT + answer)
                self.assertRows(run, creation_rows("\\duv", drive))
                self.assertEqual(run.log()["CWD"], "D:\\DUV")
                self.assertCopiedInto(run, "\\DUV")

    def test_a_drive_dos_does_not_know_is_named_before_the_directory_is_asked(self):
        for answer, reason in [("Q", " Drive Q: does not exist. "), ("q:\\DUV", " Drive q: does not exist. "),
                               ("1", " Drive 1: does not exist. "), ("", " No drive letter was typed. ")]:
            with self.subTest(answer=answer):
                run = self.install(text(answer + "\r"))
                self.assertEqual(run.result.exit_code, 1, run.describe())
                self.assertEqual(run.rows_from(8)[:5], [(DRIVE_PROMPT + answer).rstrip(), "", reason.rstrip(), TERMINATED, ""],
                                 run.describe())
                self.assertNotIn(DIR_PROMPT, run.screen)
                self.assertEqual(run.d_tree(), set())
                self.assertIsNone(run.log())
                self.assertEqual(run.c_tree(), set(run.source_files))


class DirectoryAnswerTest(InstallCase):
    def test_every_missing_level_is_made_in_turn(self):
        for existing, made in [({}, {"DUV", "DUV\\SUB", "DUV\\SUB\\DEEP"}),
                               ({"DUV": None}, {"DUV", "DUV\\SUB", "DUV\\SUB\\DEEP"}),
                               ({"DUV\\SUB": None}, {"DUV", "DUV\\SUB", "DUV\\SUB\\DEEP"})]:
            with self.subTest(existing=existing):
                run = self.install(typed("D", "DUV\\SUB\\DEEP\\"), d_files=existing)
                self.assertEqual(run.result.exit_code, 0, run.describe())
                self.assertRows(run, creation_rows("\\DUV\\SUB\\DEEP"))
                self.assertCopiedInto(run, "\\DUV\\SUB\\DEEP")
                self.assertEqual(run.d_tree(), made | {"DUV\\SUB\\DEEP\\" + n for n in run.source_files})

    def test_a_read_only_drive_is_refused_with_the_reason(self):
        # Z:, the emulator's own drive, takes no directory and no file.
        run = self.install(typed("Z", "DUV"))
        self.assertEqual(run.result.exit_code, 1, run.describe())
        # DOS's reason in brackets: DOSBox 0.74 says "file not found", DOSBox-X "access denied"
        rows = run.rows_from(13)[:4]
        self.assertEqual(rows[:1] + rows[2:], ["Creating directory \\DUV on drive Z:.", TERMINATED, ""], run.describe())
        self.assertRegex(rows[1], r"^Cannot create directory \\DUV: drive Z: cannot be written \([a-z ]+\)\.$")
        run = self.install(typed("Z", ""))
        self.assertEqual(run.result.exit_code, 1, run.describe())
        lines = run.rows_from(14)
        at = lines.index(COPY_FAILED)
        self.assertRegex(lines[at - 1], r"^[A-Z_.]+ did not arrive whole: drive Z: cannot be written \([a-z ]+\)\.$", run.describe())

    def test_a_wildcard_level_is_refused_and_the_levels_made_before_it_removed(self):
        for answer, failed in [("NEW\\SUB\\A*B\\C", "\\NEW\\SUB\\A*B"), ("NEW\\A?", "\\NEW\\A?")]:
            with self.subTest(answer=answer):
                run = self.install(typed("D", answer), d_files={"OLD": None})
                self.assertEqual(run.result.exit_code, 1, run.describe())
                self.assertEqual(run.rows_from(14)[:3], [f'Cannot create directory {failed}: no "*" or "?" in a '
                                                         "directory's name.", TERMINATED, ""], run.describe())
                self.assertEqual(run.d_tree(), {"OLD"})
                self.assertIsNone(run.log())

    def test_a_level_that_cannot_be_made_is_named(self):
        run = self.install(typed("D", "DUV\\SUB\\DEEP"), d_files={"DUV\\SUB": b"a file"})
        self.assertEqual(run.result.exit_code, 1, run.describe())
        self.assertEqual(run.rows_from(13)[:4], ["Creating directory \\DUV\\SUB\\DEEP on drive D:.",
                                                 "Cannot create directory \\DUV\\SUB: a file has that name.",
                                                 TERMINATED, ""], run.describe())
        self.assertEqual(run.d_tree(), {"DUV", "DUV\\SUB"})
        self.assertEqual((run.d / "DUV" / "SUB").read_bytes(), b"a file")
        self.assertIsNone(run.log())

    def test_empty_or_lone_backslash_copies_into_the_current_directory_of_the_drive(self):
        for answer in ["", "\\"]:
            with self.subTest(answer=answer):
                run = self.install(typed("D", answer), d_files={"SUB": None},
                              pre_commands=["d:", "cd \\SUB", "c:"])
                self.assertEqual(run.result.exit_code, 0, run.describe())
                self.assertEqual(run.row(11), answer)
                self.assertEqual(run.rows_from(12)[:2], ["", COPYING], run.describe())
                self.assertFalse(any(r.startswith("Creating") for r in run.screen.lines()))
                self.assertChildOutputThenFinished(run, 14)
                self.assertEqual(run.log()["CWD"], "D:\\SUB")
                self.assertEqual(run.d_tree(), {"SUB"} | {"SUB\\" + n for n in run.source_files})

    def test_a_target_that_is_a_file_is_refused_and_the_file_kept(self):
        run = self.install(typed("D", "DUV"), d_files={"DUV": b"a file"})
        self.assertEqual(run.result.exit_code, 1, run.describe())
        self.assertEqual(run.rows_from(13)[:4], ["Creating directory \\DUV on drive D:.",
                                                 "Cannot create directory \\DUV: a file has that name.",
                                                 TERMINATED, ""])
        self.assertEqual((run.d / "DUV").read_bytes(), b"a file")
        self.assertIsNone(run.log())

    def test_existing_target_is_used_as_it_is(self):
        run = self.install(typed("D", "\\APPS\\DUV\\"), d_files={"APPS\\DUV\\OLD.CFG": b"kept"})
        self.assertEqual(run.result.exit_code, 0, run.describe())
        self.assertEqual(run.rows_from(12)[:2], ["", COPYING], run.describe())
        self.assertChildOutputThenFinished(run, 14)
        self.assertEqual(run.log()["CWD"], "D:\\APPS\\DUV")
        self.assertCopiedInto(run, "\\APPS\\DUV")
        self.assertEqual((run.host_dir("\\APPS\\DUV") / "OLD.CFG").read_bytes(), b"kept")


class CommandInterpreterTest(InstallCase):
    def test_a_target_without_command_com_copies_with_the_interpreter_comspec_names(self):
        standin = {"TOOLS\\STANDIN.COM": build_com(PROGRAMS / "command.asm").read_bytes()}
        run = self.install(typed("D", "DUV"), interpreter=False, c_files=standin,
                           env={"COMSPEC": "C:\\TOOLS\\STANDIN.COM"})
        self.assertEqual(run.result.exit_code, 0, run.describe())
        self.assertRows(run, creation_rows("\\DUV"))
        self.assertChildOutputThenFinished(run, 16)
        self.assertEqual(run.log()["CWD"], "D:\\DUV")
        self.assertCopiedInto(run, "\\DUV")

    def test_when_no_interpreter_can_be_run_each_is_named_and_the_new_directory_kept(self):
        cases = [
            ({"COMSPEC": "C:\\NOPE.COM"}, ["Cannot run \\command.com: file not found.",
                                           "Cannot run C:\\NOPE.COM: file not found."]),
            ({"COMSPEC": ""}, ["Cannot run \\command.com: file not found.",
                               "Cannot run the command interpreter: COMSPEC is not set."]),
        ]
        for env, reasons in cases:
            with self.subTest(env=env):
                run = self.install(typed("D", "DUV"), interpreter=False, env=env)
                self.assertEqual(run.result.exit_code, 1, run.describe())
                self.assertRows(run, creation_rows("\\DUV"))
                self.assertEqual(run.rows_from(16)[:4], reasons + [COPY_FAILED, ""], "no empty line before them")
                self.assertEqual(run.d_tree(), {"DUV"})

    def test_copy_that_fails_inside_the_interpreter_is_reported(self):
        # The interpreter returns as after any COPY; the files are not there.
        run = self.install(typed("D", "DUV"), d_files={"FAILCOPY.MRK": b""})
        self.assertEqual(run.result.exit_code, 1, run.describe())
        self.assertRows(run, creation_rows("\\DUV"))
        # D: has room and takes files: the file is named without a reason
        rows = run.rows_from(16)[:5]
        self.assertEqual(rows[:2] + rows[3:], ["Insufficient disk space", "        0 file(s) copied", COPY_FAILED, ""])
        self.assertIn(rows[2], {f"{name} did not arrive whole." for name in run.source_files}, run.describe())
        self.assertNotIn(FINISHED, run.screen)
        self.assertEqual(run.d_tree(), {"DUV"})


class UsageTest(InstallCase):
    def test_slash_question_mark_prints_the_usage_to_standard_output_and_installs_nothing(self):
        for args in ("/?", "-?"):
            with self.subTest(args=args):
                run = self.install([], args=args, pre_commands=[f"C:\\DUVINST.EXE {args} > C:\\USAGE.TXT"])
                self.assertEqual(run.result.exit_code, 0, run.describe())
                lines = [line.rstrip() for line in run.screen.lines()]
                self.assertIn("DUVINST", lines, run.describe())
                self.assertTrue(any(line.startswith("Installs DUV") for line in lines), run.describe())
                self.assertNotIn(DRIVE_PROMPT.rstrip(), "\n".join(lines))
                self.assertEqual(run.d_tree(), set())
                self.assertIsNone(run.log())
                redirected = (run.result.drive_c / "USAGE.TXT").read_bytes().decode("cp437")
                self.assertTrue(redirected.startswith("Installs DUV"), redirected)
                self.assertTrue(redirected.endswith("\r\n\r\nDUVINST\r\n"), redirected)


class LineInputTest(InstallCase):
    def test_backspace_esc_and_ignored_keys(self):
        keys = (text("X\bD") + [key("Ctrl+C"), key("Left"), key("F1")] + text("\r")
                + text("WRONG\x1bD") + [key("Ctrl+C")] + text("UV\bV\r"))
        run = self.install(keys)
        self.assertEqual(run.result.exit_code, 0, run.describe())
        self.assertEqual(run.row(8), DRIVE_PROMPT + "D")
        self.assertEqual(run.row(11), "DUV")
        self.assertRows(run, creation_rows("\\DUV"))
        self.assertCopiedInto(run, "\\DUV")

    def test_answer_of_126_characters_wraps_and_is_cut_there(self):
        answer = ("LONG\\" * 26)[:126]
        run = self.install(typed("D", answer + "MORE"))
        self.assertEqual(run.row(11) + run.row(12), answer, run.describe())
        self.assertEqual(run.row(13), "")
        self.assertEqual(run.row(14) + run.row(15), f"Creating directory \\{answer} on drive D:.")
        # DOSBox takes paths up to 80 characters, DOSBox-X longer ones
        made = run.row(16) == ""
        self.assertEqual(run.result.exit_code, 0 if made else 1, run.describe())
        if made:
            self.assertCopiedInto(run, "\\" + answer)


class CtrlBreakTest(InstallCase):
    def test_at_a_prompt(self):
        run = self.install(text("D\rDU") + [BREAK] + text("V\r"))
        self.assertEqual(run.result.exit_code, 255, run.describe())
        self.assertEqual(run.row(11), "DU^C")
        self.assertEqual(run.screen.cursor, (12, 1))
        self.assertEqual(run.d_tree(), set())

    def test_at_the_drive_question(self):
        run = self.install(text("D") + [BREAK] + text("\rDUV\r"))
        self.assertEqual(run.result.exit_code, 255, run.describe())
        self.assertEqual(run.row(8), DRIVE_PROMPT + "D^C")
        self.assertNotIn(DIR_PROMPT, run.screen)
        self.assertEqual(run.d_tree(), set())

    def test_during_the_copy_is_noticed_at_the_next_output(self):
        run = self.install(typed("D", "DUV") + [BREAK], d_files={"READKEY.MRK": b""})
        self.assertEqual(run.result.exit_code, 255, run.describe())
        n = len(run.source_files)
        self.assertEqual(run.rows_from(16 + n)[:3], [f"{n} file(s) copied", "", "^C"], run.describe())
        self.assertNotIn(FINISHED, run.screen)
        self.assertCopiedInto(run, "\\DUV")


class DisplayTest(InstallCase):
    def prepared(self, how):
        prep = {"PREPVID.COM": build_com(PROGRAMS / "prepvid.asm").read_bytes()}
        return self.install(typed("D", "DUV"), source_extra=prep, run="PREPVID.COM", args=f"{how} DUVINST.EXE")

    def test_text_takes_the_colour_found_at_the_cursor_without_blink(self):
        run = self.prepared("C")
        self.assertEqual(run.result.exit_code, 0, run.describe())
        self.assertRows(run, creation_rows("\\DUV"))
        colours = {run.screen.attr(r, c) for r in range(1, 26) for c in range(1, 81)}
        self.assertEqual(colours, {0x1E}, "cleared, written and echoed in 9Eh less the blink bit")

    def test_graphics_mode_is_switched_to_colour_text(self):
        run = self.prepared("G")
        self.assertEqual(run.result.exit_code, 0, run.describe())
        self.assertEqual((run.screen.mode, run.screen.cols, run.screen.rows), (3, 80, 25))
        self.assertRows(run, creation_rows("\\DUV"))
        self.assertChildOutputThenFinished(run, 16)


if __name__ == "__main__":
    unittest.main()
