"""What README.TXT and DUV.HLP tell a DOS user holds for the programs the
build makes: the files a hand install copies are the ones DUVSHELL needs,
every key a screen's status row names has its line in README.TXT's keys
section and its place in the help F1 shows there, and the command-line
answers the manual shows are DUVSHELL's own.

The status rows are read from DUVSHELL's screens, so a key added to a row
fails here until the manual and the help tell it."""

import re
import unittest

from duvbox import SNAP, key, run_dos, text
from shell_session import BUILD_DIR, ROOT, type_source

DIST_DIR = BUILD_DIR.parent / "dist"
DEMO_DIR = BUILD_DIR.parent / "demo"
HELP_TOPICS_HEADER = ROOT / "shell" / "help" / "help_topics.h"


def readme():
    return (DIST_DIR / "README.TXT").read_bytes().decode("cp437").replace("\r\n", "\n")


def readme_section(title):
    """The numbered section of README.TXT with this title, up to the next one."""
    text_ = readme()
    start = re.search(rf"^\d+\. {re.escape(title)}\n-+\n", text_, re.M)
    end = re.search(r"^\d+\. .+\n-+\n", text_[start.end():], re.M)
    return text_[start.end():start.end() + (end.start() if end else len(text_))]


def keys_part(heading):
    """The part of section 11 (Keys of every screen) under the heading, up to the next one."""
    section = readme_section("Keys of every screen")
    lines = section.split("\n")
    at = next(i for i, line in enumerate(lines) if line == heading)
    end = next((i for i in range(at + 1, len(lines)) if lines[i] and not lines[i].startswith(" ")), len(lines))
    return "\n".join(lines[at + 1:end])


def help_topics():
    """{number: text} of DUV.HLP's topics, the title line included."""
    topics, number = {}, None
    for line in (DIST_DIR / "DUV.HLP").read_bytes().decode("cp437").split("\r\n"):
        mark = re.match(r"@(\d+) ?(.*)", line)
        if mark:
            number = int(mark.group(1))
            topics[number] = mark.group(2)
        elif number is not None:
            topics[number] += "\n" + line
    return topics


def topic_numbers_of(screen):
    """The topic numbers the program's own table (help_topics.h) gives a screen's help:
    a range First..Last, or one constant, found by the names ScreenOf returns them for."""
    header = HELP_TOPICS_HEADER.read_text()
    constants = {name: int(value) for name, value in re.findall(r"constexpr u16 (\w+) = (\d+);", header)}
    for first, last, name in re.findall(r"topic >= (\w+) && topic <= (\w+)\) return \"([^\"]+)\"", header):
        if name == screen:
            return set(range(constants[first], constants[last] + 1))
    for constant, name in re.findall(r"case (\w+):\s*return \"([^\"]+)\"", header):
        if name == screen:
            return {constants[constant]}
    raise AssertionError(f"help_topics.h gives no topic to the screen {screen!r}")


# A key as a status row names it: a function key, a Ctrl, Alt or Shift
# combination, a named key, or a letter standing alone as a word.
KEY = re.compile(r"(?<![\w+])(?:(?:Ctrl|Alt|Shift)\+(?:F\d{1,2}|[A-Z][a-z]*)|F\d{1,2}|Esc|Enter|Tab|PgUp|PgDn"
                 r"|Home|End|Ins|Del|Backspace|Arrows|[A-Z])(?![\w+])")


def keys_named(row):
    return list(dict.fromkeys(KEY.findall(row)))


def mentions(text_, name):
    """Whether the text tells the key: by its name as a word, the arrows as arrow keys or Up, Down."""
    if name == "Arrows":
        return re.search(r"\barrow", text_, re.I) is not None or "Up, Down" in text_
    return re.search(rf"(?<![\w+]){re.escape(name)}(?![\w+])", text_) is not None


# screen, in the order of the session's snapshots: (its heading in README.TXT's
# section 11, the screen its help topics belong to in help_topics.h, or None
# for a screen without help). A new screen that takes keys gets a row here
# and its keys in the session.
SCREENS = {
    "the Source File field": ("Source File window", "Source File"),
    "the help window": ("Every screen", None),
    "a notice": ("Questions and notices", None),
    "the directory list": ("Directory list (a source name with * or ?)", "Directory List"),
    "the main menu": ("Main menu", "Main Menu"),
    "the Tools menu": ("Tools menu and help contents", "Tools Menu"),
    "the help contents": ("Tools menu and help contents", None),
    "the Setup screen": ("Setup screen", "Setup"),
    "a (Y/N) question": ("Questions and notices", None),
    "the Recent Files list": ("Source File window", "Recent Files"),
    "a first Setup": ("Setup screen", "Setup"),
    "the Messages window": ("Messages window", "Messages Window"),
}


class StatusRowKeysTest(unittest.TestCase):
    """One session on the demo drive, a snapshot at each screen that takes keys."""

    @classmethod
    def setUpClass(cls):
        keys = ([SNAP]                                          # the Source File field
                + [key("F1"), SNAP, key("Esc")]                 # its help
                + [key("F3"), SNAP, key("Enter")]               # no recent file yet: a notice
                + text("PAS\r") + [SNAP]                        # *.PAS: the directory list
                + text("HH\r") + [SNAP]                         # HELLO.PAS picked: the main menu
                + [key("Alt+T"), SNAP, key("Esc")]              # the Tools menu of DUVTOOLS.LST
                + [key("Shift+F1"), SNAP, key("Esc")]           # the help contents
                + ["s", SNAP, key("Esc")]                       # Setup
                + ["n"] + type_source("NEW.PAS") + [SNAP, "n"]  # a missing file: the question
                + [key("F3"), SNAP, key("Esc")]                 # Recent Files, HELLO.PAS in it
                + type_source("NEW.ASM") + [SNAP, key("Esc"), "n"]  # no DUV_ASM.CFG: a first Setup
                + type_source("BUGGY.C") + ["c", SNAP, key("Esc"), "q"])  # the captured Compile
        files = {p.name: p for p in DEMO_DIR.iterdir()}
        files["DUVTOOLS.LST"] = b"Show the file=C:\\TOOLS\\EDITOR.EXE $FILE\r\n"
        cls.run_ = run_dos("DUVSHELL.EXE", keys=keys, files=files)
        cls.rows = {name: screen.text(screen.rows).strip() for name, screen in zip(SCREENS, cls.run_.screens)}

    def test_the_session_reaches_every_screen(self):
        self.assertEqual(len(self.run_.screens), len(SCREENS), self.run_.describe())
        expect = {"the Source File field": "Source File:", "the directory list": "HELLO.PAS",
                  "the Setup screen": "Configuration for PAS", "a (Y/N) question": "(Y/N)",
                  "the Messages window": "BUGGY.C(4,5)", "the Recent Files list": "HELLO.PAS",
                  "a first Setup": "Configuration for ASM", "the Tools menu": "Show the file",
                  "the help contents": "Contents"}
        for (name, screen) in zip(SCREENS, self.run_.screens):
            if name in expect:
                self.assertIn(expect[name], "\n".join(screen.lines()), f"{name}\n{screen.dump()}")
        self.assertEqual(self.run_.exit_code, 0, self.run_.describe())

    def test_every_key_a_status_row_names_has_its_line_in_the_manual(self):
        every_screen = keys_part("Every screen")
        missing = []
        for name, (heading, _) in SCREENS.items():
            told = keys_part(heading) + "\n" + every_screen
            missing += [f"{name}'s status row \"{self.rows[name]}\" names {k}: README.TXT, section 11, "
                        f"\"{heading}\" does not" for k in keys_named(self.rows[name]) if not mentions(told, k)]
        self.assertEqual(missing, [], "\n".join(missing))

    def test_every_key_a_status_row_names_is_in_the_help_f1_shows_there(self):
        topics = help_topics()
        missing = []
        for name, (_, help_screen) in SCREENS.items():
            if help_screen is None:
                continue
            numbers = sorted(n for n in topic_numbers_of(help_screen) if n in topics)
            self.assertTrue(numbers, f"DUV.HLP has no topic for {help_screen}")
            told = "\n".join(topics[n] for n in numbers)
            missing += [f"{name}'s status row \"{self.rows[name]}\" names {k}: no DUV.HLP topic of {help_screen} "
                        f"({', '.join(map(str, numbers))}) tells it" for k in keys_named(self.rows[name])
                        if k != "F1" and not mentions(told, k)]
        self.assertEqual(missing, [], "\n".join(missing))

    def test_rows_with_f1_are_the_screens_with_help(self):
        for name, (_, help_screen) in SCREENS.items():
            if "F1 Help" in self.rows[name]:
                self.assertIsNotNone(help_screen, f"{name}'s row offers F1 Help: give the screen a topic")


class KeyNamesTest(unittest.TestCase):
    def test_a_row_names_function_keys_combinations_named_keys_and_lone_letters(self):
        row = "F1 Help  Arrows or a letter choose, Enter runs  F9 makes  Ctrl+Y clear  M messages  Q quits  Esc"
        self.assertEqual(keys_named(row), ["F1", "Arrows", "Enter", "F9", "Ctrl+Y", "M", "Q", "Esc"])
        self.assertEqual(keys_named("Y Yes  N No  Shift+Tab back  Alt+F5 user screen  PgUp, PgDn"),
                         ["Y", "N", "Shift+Tab", "Alt+F5", "PgUp", "PgDn"])

    def test_a_key_is_told_as_a_word_and_the_arrows_as_arrow_keys(self):
        for text_, name, told in (("  M   the Messages window", "M", True), ("  Ctrl+Q R", "Q", False),
                                  ("  F9  make; Ctrl+F9: make and run", "F9", True),
                                  ("  Ctrl+F9: make and run", "F9", False),
                                  ("  arrow keys   move", "Arrows", True), ("  Up, Down   move", "Arrows", True),
                                  ("  PgUp   a page", "Arrows", False)):
            with self.subTest(text=text_, key=name):
                self.assertEqual(mentions(text_, name), told)


class HandInstallTest(unittest.TestCase):
    """The files README.TXT's hand install copies are enough for every screen, F1's help included."""

    def hand_install_files(self):
        section = readme_section("Installing DUV")
        paragraph = section[section.index("install by hand"):].split("\n\n")[0]
        named = set(re.findall(r"\b[A-Z0-9_]+\.[A-Z]{3}\b", paragraph))
        return {p.name: p for p in DIST_DIR.iterdir() if p.name in named}

    def test_a_hand_install_holds_duvshell_and_its_help_and_f1_shows_the_help(self):
        files = self.hand_install_files()
        self.assertIn("DUVSHELL.EXE", files)
        r = run_dos("DUVSHELL.EXE", keys=[key("F1"), SNAP, key("Esc"), key("Alt+X")],
                    files={"DUV\\" + name: path for name, path in files.items()}, cwd="\\DUV")
        shown = "\n".join(r.screens[0].lines()) if r.screens else ""
        self.assertNotIn("not found", shown, r.describe())
        self.assertIn("Source File", shown, r.describe())
        self.assertIn("Ctrl+Y", shown, "the Source File topic")
        self.assertEqual(r.exit_code, 0, r.describe())


class CommandLineAnswersTest(unittest.TestCase):
    def test_each_answer_the_manual_shows_is_what_duvshell_writes_with_exit_code_1(self):
        shown = re.findall(r"^  (DUVSHELL: (\S+): .+)$", readme(), re.M)
        self.assertTrue(shown, "README.TXT shows no refused name")
        for line, name in shown:
            with self.subTest(name=name):
                r = run_dos("DUVSHELL.EXE", args=name, files={"DUVSHELL.EXE": DIST_DIR / "DUVSHELL.EXE"},
                            pre_commands=[f"C:\\DUVSHELL.EXE {name} > C:\\OUT.TXT"])
                self.assertEqual(r.exit_code, 1, r.describe())
                self.assertEqual((r.drive_c / "OUT.TXT").read_bytes().decode("cp437"), line + "\r\n")


if __name__ == "__main__":
    unittest.main()
