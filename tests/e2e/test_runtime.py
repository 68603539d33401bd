"""The runtime in DOS: start-up on dirty memory, and the exit chain at every end."""

import unittest

from duvbox import BREAK, run_dos
from shell_session import program

EXIT_CHAIN = ["exit second", "exit first"]


def probe(how, keys=(), **kwargs):
    files = {"RTPROBE.EXE": program("RTPROBE.EXE"), "MEMFILL.EXE": program("MEMFILL.EXE")}
    # MEMFILL leaves its pattern in the memory the probe is loaded into.
    run = run_dos("RTPROBE.EXE", args=how, keys=keys, files=files, pre_commands=["MEMFILL.EXE"], **kwargs)
    path = run.drive_c / "RTPROBE.TXT"
    return run, path.read_text().splitlines() if path.exists() else []


class StartUpTest(unittest.TestCase):
    def test_bss_is_cleared_constructors_run_and_the_heap_stops_at_its_limit(self):
        run, lines = probe("normal")
        self.assertEqual(lines[:3], ["bss clear", "constructed", "heap refuses past its limit"])


class EndTest(unittest.TestCase):
    def test_every_end_runs_the_exit_chain_once_in_reverse_order(self):
        cases = [
            ("normal", (), 0, []),
            ("halt", (), 42, []),
            ("divide", (), 200, ["dividing"]),
            ("key", [BREAK], 255, []),
        ]
        for how, keys, code, before in cases:
            with self.subTest(how):
                run, lines = probe(how, keys)
                self.assertEqual(run.exit_code, code, run.describe())
                self.assertEqual(lines[3:], before + EXIT_CHAIN)
        run, _ = probe("divide")
        self.assertIn("Runtime error 200", "\n".join(run.final.lines()))
        run, _ = probe("key", [BREAK])
        self.assertIn("^C", "\n".join(run.final.lines()))

    def test_a_break_that_came_before_the_key_read_ends_the_program_at_that_read(self):
        # The break arrives at a poll, while the program is busy; the key the
        # BIOS buffered for it and any typed after it are never read as keys.
        run, lines = probe("pending", [BREAK, "a"])
        self.assertEqual(lines[3:], ["break pending", "working"] + EXIT_CHAIN, run.describe())
        self.assertEqual(run.exit_code, 255, run.describe())
        self.assertIn("^C", "\n".join(run.final.lines()))


if __name__ == "__main__":
    unittest.main()
