"""Starting DUVSHELL.EXE in DOSBox and reading its main menu off the screen."""

import json
import os
from pathlib import Path

from duvbox import key, run_dos, text

ROOT = Path(__file__).resolve().parents[2]
BUILD_DIR = Path(os.environ.get("DUV_BUILD_DIR", ROOT / "build" / "dos"))

MENU_ITEMS = ["Edit", "Compile", "Link", "Run", "Debug", "Setup", "New Source", "OS Shell", "Quit"]
MENU_ROWS = dict(zip(MENU_ITEMS, [8, 9, 10, 11, 12, 13, 14, 15, 17]))
MENU_INNER = (33, 48)

WINDOW_TEXT = 0x1E
ITEM_HIGHLIGHT = 0x3E
ITEM_DISABLED = 0x17
ITEM_LETTER = 0x1F
BORDER = 0x13
SHADOW = 0x08


def program(name):
    return BUILD_DIR / name


def program_sizes(name):
    """The sizes the link reported for NAME.EXE, in bytes: code, resident (the
    part below the swap boundary), data, bss, stack and file."""
    return json.loads((BUILD_DIR / f"{name}.sizes.json").read_text())


# The configuration record's fields, in the file's order.
CONFIG_FIELDS = ["SourceDir", "Path", "Editor", "EditorParams", "Compiler", "CompilerParams", "Linker",
                 "LinkerParams", "Debugger", "DebuggerParams", "RunDir", "RunParams", "RunExt"]


def config_file(*fields):
    """A configuration file: the thirteen fields in order, CR LF after each."""
    lines = list(fields) + [""] * (len(CONFIG_FIELDS) - len(fields))
    return "".join(line + "\r\n" for line in lines).encode("cp437")


def config_of(**fields):
    """A configuration file of the fields named (CONFIG_FIELDS), the others empty."""
    unknown = set(fields) - set(CONFIG_FIELDS)
    if unknown:
        raise ValueError(f"no such configuration fields: {sorted(unknown)}")
    return config_file(*[fields.get(name, "") for name in CONFIG_FIELDS])


# A project whose configuration names every tool, so that every item is enabled.
PROJECT_FILES = {
    "HELLO.PAS": b"program Hello;\r\n",
    "DUV_PAS.CFG": config_file("", "", "EDIT.EXE", "", "CC.EXE", "", "LINK.EXE", "", "DBG.EXE", "", "", "", "EXE"),
}


def type_source(name):
    """Keys that replace the name in the source-file screen and enter it."""
    return [key("Ctrl+Y")] + text(name) + [key("Enter")]


def run_shell(keys, files=None, project=True, enter=True, **kwargs):
    """Runs DUVSHELL.EXE from C:\\ with the given keys. With project, C:\\ holds
    HELLO.PAS and its configuration; with enter too, HELLO.PAS is entered first,
    so that keys start at the main menu."""
    all_files = {"DUVSHELL.EXE": program("DUVSHELL.EXE")}
    prefix = []
    if project:
        all_files.update(PROJECT_FILES)
        if enter:
            prefix = type_source("HELLO.PAS")
    all_files.update(files or {})
    return run_dos("DUVSHELL.EXE", keys=prefix + list(keys), files=all_files, **kwargs)


def highlighted(screen):
    """Name of the highlighted main menu item, or None when the menu is not shown."""
    found = [name for name, row in MENU_ROWS.items() if screen.attr(row, MENU_INNER[0]) == ITEM_HIGHLIGHT]
    return found[0] if len(found) == 1 else None


def item_state(screen, name):
    """'highlighted', 'enabled' or 'disabled', read from the item's attributes."""
    row = MENU_ROWS[name]
    attr = screen.attr(row, MENU_INNER[0] + 4)
    if attr == ITEM_HIGHLIGHT:
        return "highlighted"
    if attr == ITEM_DISABLED:
        return "disabled"
    return "enabled"
