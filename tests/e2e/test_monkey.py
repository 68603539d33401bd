"""A bounded monkey run: seeded random keys, clicks, drags and Ctrl+Breaks
over every screen of DUV, several starts a session (tests/e2e/monkey.py);
tools/monkey.py runs many more. Each end must come within the time, with no
runtime error and an exit code of 0 or 255, leave no swap, capture or
scratch file, and give back the start's video state, drive and directory."""

import unittest

from duvbox import default_emulator
from monkey import run_session

# Seeds and the mouse driver each session finds: fixed, so a failure repeats.
SESSIONS = [(29001, "launcher"), (29002, "none"), (29003, "launcher"), (29004, "launcher")]


class MonkeyTest(unittest.TestCase):
    def test_random_keys_and_mouse_over_every_screen_end_cleanly_every_time(self):
        for seed, mouse in SESSIONS:
            with self.subTest(seed=seed, mouse=mouse):
                s = run_session(seed, default_emulator(), starts=5, mouse=mouse)
                self.assertFalse(s.hung, s.detail)
                self.assertFalse(s.runtime_error, s.detail)
                self.assertEqual(s.bad_exits, [], s.detail)
                self.assertEqual(s.leftovers, [], s.detail)
                self.assertEqual(s.state_changes, [], s.detail)
                self.assertEqual(s.ends_recorded, s.starts, s.detail)


if __name__ == "__main__":
    unittest.main()
