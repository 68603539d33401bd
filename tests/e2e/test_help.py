"""F1 help on what has the focus, each screen's own status row, and help
from an installed copy: the window, its scrolling and closing, the screen
given back cell for cell, and the notice without DUV.HLP."""

import unittest

from duvbox import BREAK, SNAP, click, double_click, key, right_click, run_dos, text
from shell_session import BUILD_DIR, run_shell, type_source

DIST_DIR = BUILD_DIR.parent / "dist"
DIST_IMAGE = BUILD_DIR.parent / "DUV.IMG"
HELP_FILES = {"DUV.HLP": DIST_DIR / "DUV.HLP"}
NOT_FOUND = " Help file DUV.HLP not found. Press Any Key. "
DAMAGED = " Help file DUV.HLP is damaged. Press Any Key. "
NO_TOPIC = " Help topic not found in DUV.HLP. Press Any Key. "
HELP_STATUS = "Arrows, PgUp, PgDn, Home, End scroll  Esc or F1 closes"
TOP, BOTTOM = 3, 22  # the help window's frame rows
CONTENTS_LINE = "Shift+F1 or a click here: Help: Contents, every topic by title"


def help_title(screen):
    """The title in the help window's top frame line, or None."""
    row = screen.text(TOP)
    if "Help: " not in row:
        return None
    return row[row.index("Help: ") + 6:].split(" ═")[0].strip(" ═")


def help_text(screen):
    return "\n".join(screen.text(r)[6:74].rstrip() for r in range(TOP + 1, BOTTOM))


def same_screen(a, b):
    return a.cells == b.cells and a.cursor == b.cursor


class FocusTest(unittest.TestCase):
    def test_f1_explains_the_highlighted_item_and_esc_gives_the_screen_back(self):
        run = run_shell([SNAP, "F1", SNAP, "Esc", SNAP, "Down", "Down", "Down", "F1", SNAP, "F1", SNAP, "q"],
                        files=HELP_FILES)
        menu, edit, back, run_item, back2 = run.screens
        self.assertEqual(help_title(edit), "Edit", edit.dump())
        self.assertIn("<Editor> HELLO.PAS <Params>", help_text(edit))
        self.assertEqual(edit.text(25).strip(), HELP_STATUS)
        self.assertTrue(same_screen(menu, back), back.dump())
        self.assertEqual(help_title(run_item), "Run", run_item.dump())
        self.assertIn("<Run Dir>HELLO.<Run Ext> <Params>", help_text(run_item))
        self.assertIsNone(help_title(back2), "F1 again closes it")
        self.assertEqual(run.exit_code, 0, run.describe())

    def test_each_setup_field_has_its_own_text(self):
        # Setup opens on Source Dir; Enter moves to the next field.
        keys = ["s"]
        for _ in range(13):
            keys += ["F1", SNAP, "Esc", "Enter"]
        run = run_shell(keys + ["Esc", "q"], files=HELP_FILES)
        titles = [help_title(s) for s in run.screens]
        self.assertEqual(titles, ["Source Dir", "Path", "Editor", "Editor Params", "Compiler", "Compiler Params",
                                  "Linker", "Linker Params", "Debugger", "Debugger Params", "Run Dir",
                                  "Run Params", "Run Ext"], run.screens[0].dump())
        texts = [help_text(s) for s in run.screens]
        for index, words in ((0, "trailing backslash"), (1, ";C:\\PASCAL\\BIN"), (3, "$LINE"), (3, "$COL"),
                             (5, "$CAP"), (10, "<Run Dir>HELLO.<Run Ext>"), (10, "<Debugger> <Run Dir>HELLO")):
            self.assertIn(words, texts[index], titles[index])

    def test_the_source_field_the_list_and_the_messages_window_have_help(self):
        run = run_shell([SNAP, "F1", SNAP, "Esc", SNAP] + text("PAS") + ["Enter", SNAP, "F1", SNAP, "Esc", "Esc",
                        "Esc", "m", "Esc", "q"], files=HELP_FILES, enter=False)
        field, field_help, field_back, the_list, list_help = run.screens[:5]
        self.assertEqual(help_title(field_help), "Source File", field_help.dump())
        self.assertIn("Ctrl+Y", help_text(field_help))
        self.assertIn("*.", help_text(field_help))
        self.assertTrue(same_screen(field, field_back), field_back.dump())
        self.assertIn("F1 Help", field.text(25))
        self.assertIn("a letter jumps", the_list.text(25), the_list.dump())
        self.assertEqual(help_title(list_help), "Directory List", list_help.dump())

    def test_the_messages_window_explains_its_keys_and_formats(self):
        from test_messages import project, run as run_capture
        run = run_capture(["c", SNAP, "F1", SNAP, "Esc", SNAP, "Esc", "q"], project(files=HELP_FILES))
        window, help_screen, back = run.screens
        self.assertEqual(help_title(help_screen), "Messages Window", help_screen.dump())
        self.assertIn("HELLO.PAS(12,5): text", help_text(help_screen))
        self.assertIn("Enter edits at the message", window.text(25))
        self.assertTrue(same_screen(window, back), back.dump())


class WindowTest(unittest.TestCase):
    def test_a_long_text_scrolls_and_a_right_click_closes_it(self):
        # A topic of 40 numbered lines for Edit, the item the menu starts on;
        # the window shows 18 of them. The click needs a mouse driver, also when
        # DUV_MOUSE=none runs the others without one.
        long_help = ("@30 Edit\r\n" + "".join(f"line {n}\r\n" for n in range(1, 41))).encode()
        run = run_shell(["F1", SNAP, "Down", SNAP, "End", SNAP, "PgUp", SNAP, "Home", SNAP, "PgDn", SNAP,
                         right_click(12, 40), SNAP, "q"], files={"DUV.HLP": long_help}, mouse="launcher")
        first, down, end, page_up, home, page_down, closed = run.screens

        def shown(screen):
            return [line.strip() for line in help_text(screen).splitlines()]

        self.assertEqual(help_title(first), "Edit", first.dump())
        self.assertEqual(shown(first)[0], "line 1")
        self.assertEqual(shown(first)[-1], "line 18")
        self.assertEqual(shown(down)[0], "line 2")
        self.assertEqual(shown(end)[-3:], ["line 40", "", CONTENTS_LINE], "the contents line at the foot: " + end.dump())
        self.assertEqual(shown(page_up)[-1], "line 24")
        self.assertEqual(shown(home), shown(first))
        self.assertEqual(shown(page_down)[0], "line 19")
        self.assertIsNone(help_title(closed), closed.dump())
        self.assertIn("M messages", closed.text(25))
        self.assertEqual(run.exit_code, 0, run.describe())

    def test_ctrl_break_in_help_acts_on_the_screen_below(self):
        # At the menu it does nothing; in Setup it is Esc.
        run = run_shell(["F1", BREAK, SNAP, "s", "F1", BREAK, SNAP, "q"], files=HELP_FILES)
        menu, after_setup = run.screens
        self.assertIsNone(help_title(menu), menu.dump())
        self.assertIn("Alt+T tools", menu.text(25))
        self.assertIn("M messages", menu.text(25))
        self.assertNotIn("Configuration for", "\n".join(after_setup.lines()), after_setup.dump())
        self.assertEqual(run.exit_code, 0, run.describe())


class HelpFileTest(unittest.TestCase):
    def test_without_the_help_file_f1_gives_a_notice_and_nothing_breaks(self):
        run = run_shell([SNAP, "F1", SNAP, "Enter", SNAP, "q"])
        before, notice, after = run.screens
        self.assertIn(NOT_FOUND, notice.text(13), notice.dump())
        self.assertTrue(same_screen(before, after), after.dump())
        self.assertEqual(run.exit_code, 0, run.describe())

    def test_a_damaged_help_file_gives_a_notice(self):
        wide = b"@30 Edit\r\n" + b"x" * 69 + b"\r\n"
        for name, data in (("not a help file", b"hello\r\n"), ("a line wider than the window", wide)):
            with self.subTest(name):
                run = run_shell(["F1", SNAP, "Enter", "q"], files={"DUV.HLP": data})
                self.assertIn(DAMAGED, run.screens[0].text(13), run.screens[0].dump())

    def test_a_sound_file_without_the_topic_says_the_topic_is_missing_and_its_row_says_what_closes_it(self):
        # F1 on Edit asks for topic 30; the file, cut short, has only topic 1.
        run = run_shell([SNAP, "F1", SNAP, "x", SNAP, "q"], files={"DUV.HLP": b"@1 Source Dir\r\nThe dir"})
        before, notice, after = run.screens
        self.assertIn(NO_TOPIC, notice.text(13), notice.dump())
        self.assertNotIn("M messages", notice.text(25), "the notice has a row of its own")
        self.assertIn("Any key or a click", notice.text(25), notice.dump())
        self.assertTrue(same_screen(before, after), after.dump())
        self.assertEqual(run.exit_code, 0, run.describe())

    def test_a_topic_whose_mark_gives_no_title_is_titled_with_its_screen(self):
        files = {"DUV.HLP": b"@20\r\nabout the field\r\n@30 \r\nabout editing\r\n"}
        run = run_shell([SNAP, "F1", SNAP, "Esc"] + type_source("HELLO.PAS") + ["F1", SNAP, "Esc", "q"], files=files,
                        enter=False)
        field, field_help, edit_help = run.screens
        self.assertEqual(help_title(field_help), "Source File", field_help.dump())
        self.assertIn("about the field", help_text(field_help))
        self.assertEqual(help_title(edit_help), "Main Menu", edit_help.dump())
        self.assertIn("about editing", help_text(edit_help))

    def test_help_works_from_an_install_made_with_duvinst_from_the_image(self):
        keys = text("C\r") + text("\\DUV\r")
        run = run_dos("A:\\DUVINST.EXE", keys=keys, floppy_image=DIST_IMAGE,
                      pre_commands=["copy Z:\\COMMAND.COM C:\\ > NUL", "a:"])
        self.assertEqual(run.exit_code, 0, run.describe())
        installed = run.drive_c / "DUV"
        files = {p.name: p for p in installed.iterdir()}
        self.assertIn("DUV.HLP", files)
        # Started from C:\ by its path: the help file is found beside the EXE.
        # HELLO.PAS has no configuration yet, so Setup opens on Source Dir.
        shell = run_dos("C:\\DUV\\DUVSHELL.EXE", keys=type_source("HELLO.PAS") + ["F1", SNAP, "Esc", "Esc", "q"],
                        files={f"DUV\\{n}": p for n, p in files.items()} | {"HELLO.PAS": b"program Hello;\r\n"})
        self.assertEqual(help_title(shell.screens[0]), "Source Dir", shell.screens[0].dump())
        self.assertIn("trailing backslash", help_text(shell.screens[0]))


# The contents list: every topic's title, 16 rows at a time, inner columns 20 to 61.
CONTENTS_TOP, CONTENTS_ROWS, CONTENTS_LEFT, CONTENTS_RIGHT = 5, 16, 20, 61


def foot_row(title):
    """The screen row of the contents line under a topic that fits the window."""
    data = (DIST_DIR / "DUV.HLP").read_bytes().decode("cp437").split("\r\n")
    start = next(i for i, line in enumerate(data) if line.startswith("@") and line.split(" ", 1)[1] == title)
    end = next((i for i in range(start + 1, len(data)) if data[i].startswith("@")), len(data))
    body = data[start + 1:end]
    while body and not body[-1]:
        body.pop()
    assert len(body) + 2 <= BOTTOM - TOP - 1, title
    return TOP + 1 + len(body) + 1


def topic_titles():
    data = (DIST_DIR / "DUV.HLP").read_bytes().decode("cp437")
    return [line.split(" ", 1)[1] for line in data.split("\r\n") if line.startswith("@")]


def contents_rows(screen):
    return [screen.text(r)[CONTENTS_LEFT - 1:CONTENTS_RIGHT].strip()
            for r in range(CONTENTS_TOP, CONTENTS_TOP + CONTENTS_ROWS)]


def contents_highlight(screen):
    rows = [r for r in range(CONTENTS_TOP, CONTENTS_TOP + CONTENTS_ROWS)
            if screen.attr(r, CONTENTS_LEFT + 1) == 0x3E]
    return screen.text(rows[0])[CONTENTS_LEFT - 1:CONTENTS_RIGHT].strip() if len(rows) == 1 else None


class ContentsTest(unittest.TestCase):
    def test_shift_f1_lists_every_topic_enter_opens_one_and_esc_goes_back(self):
        titles = topic_titles()
        run = run_shell([SNAP, "Shift+F1", SNAP, "End", SNAP, "Enter", SNAP, "Esc", SNAP, "Esc", SNAP, "q"],
                        files=HELP_FILES)
        menu, first, end, topic, back, closed = run.screens
        self.assertIn(" Help: Contents ", first.text(CONTENTS_TOP - 1), first.dump())
        self.assertEqual(contents_rows(first), titles[:CONTENTS_ROWS])
        self.assertEqual(contents_highlight(first), titles[0])
        self.assertEqual(contents_rows(end), titles[-CONTENTS_ROWS:], "every topic: " + end.dump())
        self.assertEqual(contents_highlight(end), titles[-1])
        self.assertEqual(help_title(topic), titles[-1], topic.dump())
        self.assertTrue(same_screen(back, end), "Esc in the topic goes back to the list: " + back.dump())
        self.assertTrue(same_screen(closed, menu), "Esc in the list to the screen that asked: " + closed.dump())
        self.assertEqual(run.exit_code, 0, run.describe())

    def test_from_any_screen_and_from_the_foot_of_a_topic_by_keys_and_by_the_mouse(self):
        titles = topic_titles()
        run = run_shell(["s", SNAP, "Shift+F1", *double_click(CONTENTS_TOP + 1, 30), SNAP, "Esc", "Esc", SNAP,
                         "Esc", "F1", *click(foot_row("Setup"), 30), SNAP, *right_click(1, 1), SNAP,
                         "F1", "Shift+F1", SNAP, "Esc", "q"], files=HELP_FILES, mouse="launcher")
        setup, path, setup_back, from_foot, closed, from_key = run.screens
        self.assertEqual(help_title(path), titles[1], "a double click opens a topic: " + path.dump())
        self.assertTrue(same_screen(setup_back, setup), setup_back.dump())
        self.assertIn(" Help: Contents ", from_foot.text(CONTENTS_TOP - 1), "a click on the foot line: " + from_foot.dump())
        self.assertIsNone(help_title(closed), closed.dump())
        self.assertNotIn(" Help: Contents ", closed.text(CONTENTS_TOP - 1), "a right click closes the list")
        self.assertIn(" Help: Contents ", from_key.text(CONTENTS_TOP - 1), "Shift+F1 in a topic: " + from_key.dump())

    def test_without_the_help_file_shift_f1_tells_so(self):
        run = run_shell(["Shift+F1", SNAP, "x", "q"])
        self.assertIn(NOT_FOUND, run.screens[0].text(13), run.screens[0].dump())


if __name__ == "__main__":
    unittest.main()
