"""Captured tool output: $CAP in a Params field, the Messages window, Enter
editing the message's file at its line and column, M at the main menu, and no
capture file left behind."""

import os
import re
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

from duvbox import BREAK, SNAP, text
from shell_session import ITEM_HIGHLIGHT, config_file, highlighted, program, run_shell, type_source

PROMPT = "Press Any Key to Continue..."
MARK = "►"
WARNING_MARK = "■"
# The window's inner rectangle.
LEFT, TOP, RIGHT, BOTTOM = 4, 4, 77, 21
DEFAULT_OUTPUT = ["Capture tool 1.0", "FIRST.PAS(3,7): Error: on standard output",
                  "C:\\SRC\\SECOND.C:12:4: error: on standard error", "2 errors"]


def project(compiler_params="/O $CAP", editor="C:\\REPORT.EXE", editor_params="/L$LINE /C$COL",
            compiler="C:\\CAPTOOL.EXE", source_dir="C:\\SRC\\", files=None):
    record = [source_dir, "", editor, editor_params, compiler, compiler_params, "C:\\CAPTOOL.EXE", "/NONE",
              "", "", "", "", "EXE"]
    out = {
        "SRC/HELLO.PAS": b"program Hello;\r\n",
        "CAPTOOL.EXE": program("CAPTOOL.EXE"),
        "REPORT.EXE": program("REPORT.EXE"),
        "DUV_PAS.CFG": config_file(*record),
    }
    out.update(files or {})
    return out


def run(keys, files, **kwargs):
    return run_shell(type_source("HELLO.PAS") + list(keys), files=files, project=False, **kwargs)


def window_lines(screen):
    """The window's rows as (marker, text), trailing blanks cut."""
    rows = []
    for row in range(TOP, BOTTOM + 1):
        inner = screen.text(row)[LEFT - 1:RIGHT]
        rows.append((inner[0], inner[2:].rstrip()))
    return rows


def shown_text(screen):
    return [t for _, t in window_lines(screen) if t]


def highlighted_line(screen):
    """The text of the row drawn in the highlight, or None."""
    rows = [r for r in range(TOP, BOTTOM + 1) if screen.attr(r, LEFT + 5) == ITEM_HIGHLIGHT]
    if not rows:
        return None
    assert len(rows) == 1, screen.dump()
    return screen.text(rows[0])[LEFT + 1:RIGHT].rstrip()


def tails(r):
    path = r.drive_c / "TAIL.TXT"
    return path.read_bytes().decode("cp437").splitlines() if path.exists() else []


def report_tails(r, directory="SRC"):
    path = r.drive_c / directory / "REPORT.TXT"
    if not path.exists():
        return []
    return [l[5:] for l in path.read_bytes().decode("cp437").splitlines() if l.startswith("TAIL=")]


def capture_files(root):
    return [str(p) for p in Path(root).rglob("*") if p.name.upper().startswith("DUVCAP")]


class CaptureWindowTest(unittest.TestCase):
    def test_output_on_both_handles_opens_the_window_with_the_messages_marked(self):
        r = run(["c", SNAP, "Esc", SNAP, "q"], project())
        window, menu = r.screens
        self.assertEqual(window.text(TOP - 1)[LEFT - 2:RIGHT + 1].split("═")[0], "╔", window.dump())
        self.assertIn(" Compile ", window.text(TOP - 1), "titled with the tool's menu name")
        self.assertEqual(shown_text(window), DEFAULT_OUTPUT)
        marks = [m for m, t in window_lines(window) if t]
        self.assertEqual(marks, [" ", MARK, MARK, " "])
        self.assertEqual(highlighted_line(window), DEFAULT_OUTPUT[1], "the highlight starts on the first message")
        self.assertNotIn(PROMPT, window, "no key prompt")
        self.assertEqual(highlighted(menu), "Compile", "Esc closes it onto the main menu")
        self.assertEqual(tails(r), ["[ HELLO.PAS /O]"], "$CAP never reaches the tool")
        self.assertEqual(capture_files(r.drive_c), [])
        self.assertEqual(r.exit_code, 0, r.describe())

    def test_enter_edits_each_messages_file_at_its_line_and_column_and_the_window_comes_back(self):
        keys = ["c", "Enter", SNAP, "x", SNAP, "Down", "Enter", "x", SNAP, "Esc", "e", "x", "q"]
        r = run(keys, project())
        prompt, back, second = r.screens
        self.assertIn(PROMPT, prompt, "the editor is an ordinary tool run")
        self.assertEqual(shown_text(back), DEFAULT_OUTPUT)
        self.assertEqual(highlighted_line(back), DEFAULT_OUTPUT[1])
        self.assertEqual(highlighted_line(second), DEFAULT_OUTPUT[2])
        self.assertEqual(report_tails(r), ["[ FIRST.PAS /L3 /C7]", "[ C:\\SRC\\SECOND.C /L12 /C4]",
                                           "[ HELLO.PAS /L1 /C1]"], "an ordinary Edit gets 1 and 1")
        self.assertEqual(r.exit_code, 0, r.describe())

    def test_m_reopens_the_last_list(self):
        r = run(["m", SNAP, "x", "c", "Esc", "l", "x", "M", SNAP, "Down", SNAP, "Esc", SNAP, "q"], project())
        none, again, moved, menu = r.screens
        self.assertIn(" No tool output has been captured yet. Press Any Key. ", none, none.dump())
        self.assertIn("Any key or a click closes the notice", none.text(25), "the notice's own status row")
        self.assertEqual(shown_text(again), DEFAULT_OUTPUT, "the list of the last captured run, not the Link")
        self.assertEqual(highlighted_line(moved), DEFAULT_OUTPUT[2])
        self.assertEqual(highlighted(menu), "Link", "the menu's highlight stays where it was")
        self.assertIn("M messages", menu.text(25))
        self.assertEqual(r.exit_code, 0, r.describe())

    def test_ctrl_break_closes_the_window_as_esc_does(self):
        r = run(["c", "Down", BREAK, SNAP, "q"], project())
        self.assertEqual(highlighted(r.screens[0]), "Compile", r.screens[0].dump())
        self.assertEqual(r.exit_code, 0, r.describe())
        self.assertEqual(capture_files(r.drive_c), [])

    def test_the_editor_run_from_the_window_and_a_ctrl_break_at_its_waits_have_the_cursor_back(self):
        # (the wait, the project's options, the text at the wait; its cursor shows unless a box is up)
        cases = [
            ("key prompt after the editor", {}, PROMPT),
            ("no editor set up", {"editor": ""}, "No editor is set up: name one in Setup."),
            ("editor that cannot run", {"editor": "C:\\NOPE.EXE"}, "Cannot run C:\\NOPE.EXE: file not found."),
        ]
        for label, options, shown in cases:
            with self.subTest(label):
                r = run(["c", "Enter", SNAP, BREAK, "x"], project(**options))
                wait, f = r.screens[0], r.final
                self.assertIn(shown, wait, wait.dump())
                self.assertEqual(wait.cursor_hidden, shown != PROMPT, wait.dump())
                self.assertEqual(r.exit_code, 255, r.describe())
                lines = [f.text(row).rstrip() for row in range(1, 26)]
                last = max(row for row, line in enumerate(lines, 1) if line)
                self.assertEqual(lines[last - 1], "^C", f.dump())
                self.assertEqual(f.cursor, (last + 1, 1))
                self.assertFalse(f.cursor_hidden, f.dump())
                self.assertEqual(capture_files(r.drive_c), [])

    def test_output_without_messages_is_shown_with_nothing_to_select(self):
        r = run(["c", SNAP, "Enter", "Down", SNAP, "Esc", "q"], project("/NONE $CAP"))
        window, after = r.screens
        self.assertEqual(shown_text(window), ["Capture tool 1.0", "nothing to report", "12 lines, 0.1 sec"])
        self.assertIsNone(highlighted_line(window))
        self.assertEqual(shown_text(after), shown_text(window), "Enter has nothing to edit")
        self.assertEqual(report_tails(r), [])

    def test_a_program_that_writes_to_video_memory_leaves_nothing_captured(self):
        r = run(["c", SNAP, "Esc", "q"], project("$cap /VIDEO"))
        self.assertEqual(shown_text(r.screens[0]), ["Nothing was captured."])
        self.assertEqual(tails(r), ["[ HELLO.PAS /VIDEO]"])

    def test_a_tool_without_cap_behaves_as_before(self):
        r = run(["c", SNAP, "x", "m", SNAP, "x", "q"], project("/O"))
        prompt, notice = r.screens
        lines = [l.rstrip() for l in prompt.lines()]
        at = lines.index(PROMPT)
        self.assertEqual(lines[at - 4:at], DEFAULT_OUTPUT, prompt.dump())
        self.assertIn("No tool output has been captured yet.", notice)
        self.assertEqual(tails(r), ["[ HELLO.PAS /O]"])
        self.assertEqual(capture_files(r.drive_c), [])


class LongOutputTest(unittest.TestCase):
    def test_lines_beyond_the_limit_are_counted_and_the_keys_scroll(self):
        r = run(["c", SNAP, "PgDn", SNAP, "End", SNAP, "Up", SNAP, "Home", SNAP, "Esc", "q"], project("/HUGE $CAP"))
        first, page, end, up, home = r.screens
        self.assertEqual(shown_text(first)[0], "HUGE.PAS(1): line of a long listing")
        self.assertEqual(len(shown_text(first)), BOTTOM - TOP + 1)
        self.assertEqual(shown_text(page)[0], "HUGE.PAS(19): line of a long listing")
        self.assertEqual(highlighted_line(page), "HUGE.PAS(19): line of a long listing",
                         "a page down takes the highlight to the page's first message")
        last = shown_text(end)
        note = re.fullmatch(r"\.\.\. (\d+) more lines not kept: the list keeps 12 KB of text\.", last[-1])
        self.assertIsNotNone(note, end.dump())
        kept = int(re.fullmatch(r"HUGE\.PAS\((\d+)\).*", last[-2]).group(1))
        self.assertEqual(kept + int(note.group(1)), 1000)
        self.assertEqual(highlighted_line(up), f"HUGE.PAS({kept - 1}): line of a long listing")
        self.assertEqual(shown_text(home)[0], "HUGE.PAS(1): line of a long listing")
        self.assertEqual(capture_files(r.drive_c), [])


class MessageRulesTest(unittest.TestCase):
    LONG = "c:/djgpp/include/stdio.h:12:1: note: declared here " + "".join(f"<{n:03}>" for n in range(20)) + " END"
    OUTPUT = ["BUG.C:3:5: error: expected ';' before 'x'", "    v.at(0) = x;", "  Writer.Put(3)", LONG,
              "\tstd::cout.put(1);"] + [f"text {n}" for n in range(30)]

    def test_echoed_source_is_no_message_end_goes_to_the_last_and_the_lines_scroll_sideways(self):
        files = project("/TYPE C:\\OUT.TXT $CAP", editor_params="/L$LINE /C$COL /X$COLUMN +$LINE",
                        files={"OUT.TXT": "\r\n".join(self.OUTPUT).encode() + b"\r\n"})
        keys = ["c", SNAP, "Right", "Right", SNAP, "Left", SNAP, "Left", "Left", SNAP, "End", SNAP, "Enter", "x", "Esc", "q"]
        r = run(keys, files)
        first, right2, right1, back, end = r.screens
        width = RIGHT - LEFT - 1
        marks = [m for m, t in window_lines(first)]
        self.assertEqual(marks[:5], [MARK, " ", " ", WARNING_MARK, " "], "a note is a warning: " + first.dump())
        self.assertEqual(window_lines(first)[3][1], self.LONG[:width])
        self.assertEqual(window_lines(right2)[3][1], self.LONG[16:16 + width], right2.dump())
        self.assertEqual(window_lines(right2)[0][1], self.OUTPUT[0][16:], "every line moves")
        self.assertEqual(window_lines(right1)[3][1], self.LONG[8:8 + width])
        self.assertEqual(window_lines(back)[3][1], self.LONG[:width], "Left stops at the first column")
        self.assertEqual(highlighted_line(end), self.LONG[:width], end.dump())
        self.assertEqual(report_tails(r), ["[ c:\\djgpp\\include\\stdio.h /L12 /C1 /X$COLUMN +12]"])
        self.assertEqual(r.exit_code, 0, r.describe())

    def test_right_stops_where_the_longest_line_ends(self):
        files = project("/TYPE C:\\OUT.TXT $CAP", files={"OUT.TXT": self.LONG.encode() + b"\r\n"})
        r = run(["c"] + ["Right"] * 30 + [SNAP, "Esc", "q"], files)
        width = RIGHT - LEFT - 1
        self.assertEqual(window_lines(r.screens[0])[0][1], self.LONG[len(self.LONG) - width:], r.screens[0].dump())

    def test_one_line_over_the_limit_is_one_line(self):
        files = project("/TYPE C:\\OUT.TXT $CAP", files={"OUT.TXT": b"x\r\n" * 401})
        r = run(["c", "End", SNAP, "Esc", "q"], files)
        self.assertEqual(shown_text(r.screens[0])[-1], "... 1 more line not kept: the list keeps 400 lines.",
                         r.screens[0].dump())


class CaptureFileTest(unittest.TestCase):
    def test_the_file_goes_to_temp_then_tmp_then_the_start_directory_and_is_deleted(self):
        cases = [
            ({"TEMP": "C:\\T1", "TMP": "C:\\T2"}, "C:\\T1", "DUVCAP01.OUT"),
            ({"TEMP": "C:\\NOPE", "TMP": "C:\\T2\\"}, "C:\\T2", "DUVCAP00.OUT"),
            ({}, "C:", "DUVCAP00.OUT"),
        ]
        for env, directory, name in cases:
            with self.subTest(env=env):
                files = project("$CAP /NONE " + " ".join(f"/LIST {directory}\\DUVCAP*.OUT".split()),
                                files={"T1/DUVCAP00.OUT": b"someone else's", "T2/KEEP": b""})
                r = run(["c", "Esc", "q"], files, env=env)
                found = [t for t in tails(r) if t.startswith("FOUND")]
                expected = ["FOUND DUVCAP00.OUT", "FOUND " + name] if directory == "C:\\T1" else ["FOUND " + name]
                self.assertEqual(found, expected, r.describe())
                self.assertEqual((r.drive_c / "T1" / "DUVCAP00.OUT").read_bytes(), b"someone else's")
                self.assertEqual(capture_files(r.drive_c), [str(r.drive_c / "T1" / "DUVCAP00.OUT")])

    def test_a_tool_that_changes_directory_leaves_no_file(self):
        r = run(["c", SNAP, "Esc", "q"], project("/CD $CAP"))
        self.assertEqual(shown_text(r.screens[0]), DEFAULT_OUTPUT)
        self.assertEqual(capture_files(r.drive_c), [])

    def test_ctrl_break_at_the_notice_of_a_refused_run_leaves_no_file(self):
        r = run(["c", SNAP, BREAK, "x"], project(compiler="C:\\NOPE.EXE"))
        self.assertIn("Cannot run C:\\NOPE.EXE: file not found.", r.screens[0], r.screens[0].dump())
        self.assertEqual(r.exit_code, 255, r.describe())
        self.assertEqual(capture_files(r.drive_c), [])

    def test_the_emergency_end_after_a_tool_that_stays_resident_deletes_the_file(self):
        files = project(compiler="C:\\TSR.EXE", files={"TSR.EXE": program("TSR.EXE")})
        r = run(["c", "x", "q"], files)
        self.assertEqual(r.exit_code, 1, r.describe())
        self.assertEqual((r.drive_c / "SRC" / "REPORT.TXT").read_text().split(), ["RESIDENT"], "the tool ran")
        self.assertEqual(capture_files(r.drive_c), [])

    def test_no_directory_that_takes_the_file_is_reported_and_nothing_runs(self):
        taken = {f"{d}DUVCAP{n:02}.OUT": b"" for n in range(100) for d in ("", "SRC/")}
        cases = [("C:\\CAPTOOL.EXE", {}), ("C:\\CC.BAT", {"CC.BAT": b"@C:\\CAPTOOL.EXE %1\r\n"})]
        for compiler, extra in cases:
            with self.subTest(compiler):
                r = run(["c", SNAP, "x", "q"], project(compiler=compiler, files={**taken, **extra}))
                self.assertIn(f"Cannot run {compiler}: no room for a capture file.", r.screens[0],
                              r.screens[0].dump())
                self.assertEqual(tails(r), [])
                self.assertEqual(len(capture_files(r.drive_c)), 200)

    def test_a_tool_that_deletes_tmp_files_in_its_directory_keeps_its_output(self):
        r = run(["c", SNAP, "Esc", "q"], project("/DELTMP $CAP", files={"SRC/OLD.TMP": b"old"}))
        self.assertEqual(shown_text(r.screens[0]), DEFAULT_OUTPUT, r.screens[0].dump())
        self.assertFalse((r.drive_c / "SRC" / "OLD.TMP").exists(), "the tool's clean step ran")
        self.assertEqual(capture_files(r.drive_c), [])

    def test_a_tool_that_deletes_everything_where_the_capture_file_is_keeps_its_output(self):
        # The usual set-up: no TEMP or TMP, DUV and the sources in C:\, where
        # the file goes; the tool's clean step deletes by name while DUV holds
        # the file open, and the output is read back through that handle.
        for clean in ("/DELTMP", "/DELALL"):
            with self.subTest(clean=clean):
                files = project(f"{clean} $CAP", source_dir="", files={"HELLO.PAS": b"", "OLD.TMP": b"old"})
                r = run(["c", SNAP, "Esc", "q"], files)
                self.assertEqual(shown_text(r.screens[0]), DEFAULT_OUTPUT, r.screens[0].dump())
                self.assertFalse((r.drive_c / "OLD.TMP").exists(), "the tool's clean step ran")
                self.assertEqual(capture_files(r.drive_c), [])
                self.assertEqual(r.exit_code, 0, r.describe())

    def test_a_source_directory_that_cannot_be_entered_runs_the_tool_in_the_start_directory(self):
        # The source file is looked for where the shell is: C:\.
        r = run(["c", SNAP, "Esc", "q"], project(source_dir="C:\\NOPE\\", files={"HELLO.PAS": b""}))
        self.assertEqual(shown_text(r.screens[0]), DEFAULT_OUTPUT, r.screens[0].dump())
        self.assertEqual(tails(r), ["[ HELLO.PAS /O]"])
        self.assertEqual(capture_files(r.drive_c), [])

    @unittest.skipUnless(shutil.which("mformat") and shutil.which("mcopy"), "needs mtools")
    def test_a_full_disk_is_noted_and_the_file_deleted(self):
        with tempfile.TemporaryDirectory() as d:
            image = Path(d) / "FULL.IMG"
            env = dict(os.environ, MTOOLS_SKIP_CHECK="1")
            subprocess.run(["mformat", "-C", "-f", "1440", "-i", str(image), "::"], check=True, env=env)
            filler = Path(d) / "FILLER.BIN"
            filler.write_bytes(b"\0" * (1440 * 1024 - 64 * 1024))
            subprocess.run(["mcopy", "-i", str(image), str(filler), "::FILLER.BIN"], check=True, env=env)
            r = run(["c", "End", SNAP, "Esc", "q"], project("/FILL $CAP"), env={"TEMP": "A:\\"},
                    floppy_image=image)
            last = shown_text(r.screens[0])
            self.assertEqual(last[-1], "The output may be incomplete: the disk was full.", r.screens[0].dump())
            self.assertRegex(last[-2], r"^\.\.\. \d+ more lines not kept")
            listing = subprocess.run(["mdir", "-b", "-i", str(r.workdir / "A.IMG"), "::"], env=env,
                                     capture_output=True, text=True, check=True).stdout
            self.assertNotIn("DUVCAP", listing.upper())
            self.assertEqual(r.exit_code, 0, r.describe())

    @unittest.skipUnless(shutil.which("mformat") and shutil.which("mcopy"), "needs mtools")
    def test_temp_on_a_drive_without_room_for_the_list_is_passed_by(self):
        with tempfile.TemporaryDirectory() as d:
            image = Path(d) / "FULL.IMG"
            env = dict(os.environ, MTOOLS_SKIP_CHECK="1")
            subprocess.run(["mformat", "-C", "-f", "1440", "-i", str(image), "::"], check=True, env=env)
            filler = Path(d) / "FILLER.BIN"
            filler.write_bytes(b"\0" * (2847 * 512 - 6 * 1024))  # 6 KB left
            subprocess.run(["mcopy", "-i", str(image), str(filler), "::FILLER.BIN"], check=True, env=env)
            r = run(["c", SNAP, "Esc", "q"], project(), env={"TEMP": "A:\\"}, floppy_image=image)
            self.assertEqual(shown_text(r.screens[0]), DEFAULT_OUTPUT, r.screens[0].dump())
            self.assertEqual(capture_files(r.drive_c), [])
            self.assertEqual(r.exit_code, 0, r.describe())


class CountedMessagesTest(unittest.TestCase):
    """Errors and warnings counted in the frame and marked apart; Alt+F8 and
    Alt+F7 run the Editor at the next and previous message from the main menu."""
    OUTPUT = ["Compiling", "ONE.PAS(1): Error: first", "TWO.PAS(2): Warning: second", "  echoed TWO.PAS(9): Error",
              "THREE.PAS(3) Fatal: third"]

    def files(self):
        return project("/TYPE C:\\OUT.TXT $CAP", files={"OUT.TXT": "\r\n".join(self.OUTPUT).encode() + b"\r\n"})

    def test_the_frame_counts_errors_and_warnings_and_the_marks_differ(self):
        r = run(["c", SNAP, "Esc", "q"], self.files())
        window = r.screens[0]
        self.assertIn(" Compile (2 errors, 1 warning) ", window.text(TOP - 1), window.dump())
        marks = [m for m, t in window_lines(window) if t]
        self.assertEqual(marks, [" ", MARK, WARNING_MARK, " ", MARK])
        r = run(["c", SNAP, "Esc", "q"], project("/NONE $CAP"))
        self.assertIn(" Compile (no messages) ", r.screens[0].text(TOP - 1), r.screens[0].dump())

    def test_alt_f8_and_alt_f7_step_through_the_messages_and_m_shows_where_the_user_is(self):
        keys = ["c", "Esc", "Alt+F8", SNAP, "x", "Alt+F8", "x", "m", SNAP, "Esc", "Alt+F7", "x",
                "Alt+F7", SNAP, "x", "Alt+F8", "x", "Alt+F8", "x", "Alt+F8", SNAP, "x", SNAP, "q"]
        r = run(keys, self.files())
        prompt, window, before_first, past_last, menu = r.screens
        self.assertIn(PROMPT, prompt, "the usual key prompt")
        self.assertEqual(highlighted_line(window), self.OUTPUT[2], "the highlight follows: " + window.dump())
        self.assertIn("No more messages. Press Any Key.", before_first, before_first.dump())
        self.assertIn("No more messages. Press Any Key.", past_last, past_last.dump())
        self.assertEqual(report_tails(r), ["[ ONE.PAS /L1 /C1]", "[ TWO.PAS /L2 /C1]", "[ ONE.PAS /L1 /C1]",
                                           "[ TWO.PAS /L2 /C1]", "[ THREE.PAS /L3 /C1]"])
        self.assertEqual(highlighted(menu), "Compile", menu.dump())
        self.assertEqual(r.exit_code, 0, r.describe())

    def test_a_new_capture_starts_again_at_the_first_message_and_enter_in_the_window_moves_the_place(self):
        keys = ["c", "Esc", "Alt+F8", "x", "Alt+F8", "x", "c", "Esc", "Alt+F8", "x",
                "m", "End", "Enter", "x", "Esc", "Alt+F7", "x", "q"]
        r = run(keys, self.files())
        self.assertEqual(report_tails(r), ["[ ONE.PAS /L1 /C1]", "[ TWO.PAS /L2 /C1]", "[ ONE.PAS /L1 /C1]",
                                           "[ THREE.PAS /L3 /C1]", "[ TWO.PAS /L2 /C1]"])

    def test_without_a_list_alt_f8_and_alt_f7_say_so(self):
        for k in ("Alt+F8", "Alt+F7"):
            with self.subTest(key=k):
                r = run([k, SNAP, "x", SNAP, "q"], self.files())
                notice, menu = r.screens
                self.assertIn("No tool output has been captured yet. Press Any Key.", notice, notice.dump())
                self.assertEqual(highlighted(menu), "Edit", menu.dump())
                self.assertEqual(report_tails(r), [])


if __name__ == "__main__":
    unittest.main()
