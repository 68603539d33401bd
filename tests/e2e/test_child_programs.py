"""Children that are no plain program or that misbehave: batch files, a child
that leaves another video mode, Ctrl+Break while a child runs, and runs that
cannot start."""

import unittest
from pathlib import Path

from duvbox import SNAP, build_com
from shell_session import config_file, highlighted, program, run_shell, type_source

CHILDREN = Path(__file__).resolve().parents[1] / "programs" / "children"
PROMPT = "Press Any Key to Continue..."
ORDER = ["SourceDir", "Path", "Editor", "EditorParams", "Compiler", "CompilerParams", "Linker",
         "LinkerParams", "Debugger", "DebuggerParams", "RunDir", "RunParams", "RunExt"]


def project(files=None, **fields):
    """HELLO.PAS, REPORT.EXE and a configuration of the given fields."""
    record = dict.fromkeys(ORDER, "")
    record.update(fields)
    return {"HELLO.PAS": b"", "REPORT.EXE": program("REPORT.EXE"),
            "DUV_PAS.CFG": config_file(*[record[k] for k in ORDER]), **(files or {})}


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


if __name__ == "__main__":
    unittest.main()
