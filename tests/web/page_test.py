"""Browser tests: the page as the build makes it, served on 127.0.0.1 and played in headless
Chromium through the DevTools protocol, with mouse, touch and keys as a player's.

Usage: page_test.py PAGE_FOLDER [unittest arguments, e.g. PageTest.test_home_screen_draws]
Environment: DRIBO_KEEP_SHOTS=FOLDER keeps the screenshots there (they go with the scratch
folder otherwise).
"""

import json
import os
import re
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import cdp  # noqa: E402
import png  # noqa: E402
from serve import Server  # noqa: E402

PAGE_FOLDER = None
SHOT_RE = r"^Shoot Position"
PREFS = "/libsdl/Korva/Dribo/prefs.json"


def distance(a, b):
    return sum((x - y) ** 2 for x, y in zip(a, b)) ** 0.5


def share_near(pixels, colour, within=60):
    """The share of `pixels` within `within` of `colour`."""
    return sum(1 for p in pixels if distance(p, colour) <= within) / max(1, len(pixels))


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = Server(PAGE_FOLDER)

    @classmethod
    def tearDownClass(cls):
        cls.server.close()

    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="dribo-web-test-")
        self.browser = cdp.Browser(450, 800, scratch=self.scratch)

    def tearDown(self):
        self.browser.close()
        keep = os.environ.get("DRIBO_KEEP_SHOTS")
        if keep:
            os.makedirs(keep, exist_ok=True)
            for name in os.listdir(self.scratch):
                if name.endswith(".png"):
                    shutil.copy(os.path.join(self.scratch, name), keep)
        shutil.rmtree(self.scratch, ignore_errors=True)

    # --- helpers

    def open(self, query="", width=450, height=800):
        self.browser.resize(width, height)
        self.browser.navigate(self.server.url + "dribo.html" + query)
        self.browser.wait_for(
            lambda: self.browser.evaluate("window.driboFirstFrameMs || 0"), 30, what="the first frame"
        )
        self.browser.wait(0.5)  # the home screen's entrance

    def reload(self, query=""):
        self.browser.evaluate("window.driboFirstFrameMs = 0")
        self.browser.navigate(self.server.url + "dribo.html" + query)
        self.browser.wait_for(
            lambda: self.browser.evaluate("window.driboFirstFrameMs || 0"), 30, what="the first frame"
        )
        self.browser.wait(0.5)

    def locate(self, name):
        return self.browser.evaluate("window.dribo.locate(%s)" % json.dumps(name))

    def wait_shown(self, name, timeout=10):
        return self.browser.wait_for(lambda: self.locate(name), timeout, what="%s on screen" % name)

    def wait_gone(self, name, timeout=10):
        self.browser.wait_for(lambda: not self.locate(name), timeout, what="%s gone" % name)

    def tap(self, name):
        at = self.wait_shown(name)
        self.browser.click(at["x"], at["y"])
        return at

    def shot(self, name):
        path = os.path.join(self.scratch, name + ".png")
        return png.read(self.browser.screenshot(path))

    def errors(self):
        return [
            (level, text)
            for level, text in self.browser.console
            if level in ("error", "exception", "assert", "browser-error")
        ]

    def field_drag(self):
        """From the middle of the field down and to the left, as a player aims."""
        return (225, 380), (170, 520)

    def store(self):
        return self.browser.evaluate(
            "(() => { try { return FS.readFile(%s, {encoding: 'utf8'}); } catch (e) { return null; } })()"
            % json.dumps(PREFS)
        )

    # --- the tests

    def test_home_screen_draws(self):
        self.open()
        image = self.shot("home")
        self.assertEqual((image.width, image.height), (450, 800))
        # The title's gold letters in the upper third, on the dark field.
        title = image.region(60, 190, 390, 290)
        self.assertGreater(share_near(title, (255, 200, 70)), 0.15, "no gold title")
        self.assertLess(max(sum(p) for p in image.region(10, 440, 440, 500)) / 3, 255)
        background = image.region(20, 460, 60, 500)
        self.assertGreater(share_near(background, (20, 24, 36), 40), 0.9, "field is not dark")
        # The bottom bar's buttons are where the scene says, in their colours.
        for name in ("btnSet", "btnFaq", "btnRank"):
            at = self.locate(name)
            self.assertIsNotNone(at, name)
            self.assertTrue(0 < at["x"] < 450 and 600 < at["y"] < 800, (name, at))
        rank = self.locate("btnRank")
        self.assertGreater(share_near(image.region(rank["x"] - 40, rank["y"] - 10, rank["x"] - 20,
                                                   rank["y"] + 10), (70, 120, 240), 70), 0.8)
        self.assertEqual(self.errors(), [])

    def test_a_mouse_drag_fires_a_volley(self):
        self.open()
        start = len(self.browser.console)
        self.browser.mouse_drag(*self.field_drag())
        self.browser.wait_for_console(SHOT_RE, 10, start)
        self.wait_shown("btnPause")

    def sound_state(self):
        return self.browser.evaluate("window.dribo.audioState()")

    def test_a_touch_drag_fires_a_volley_and_starts_the_sound(self):
        self.open()
        # The browser holds sound back until the page has had a gesture.
        self.assertEqual(self.sound_state(), "suspended")
        start = len(self.browser.console)
        self.browser.touch_drag(*self.field_drag())
        self.browser.wait_for_console(SHOT_RE, 10, start)
        self.browser.wait_for(lambda: self.sound_state() == "running", 5,
                              what="the sound running after a touch")

    def test_the_first_gesture_of_any_kind_starts_the_sound(self):
        gestures = {
            "mouse": lambda b: b.click(20, 20),
            "touch": lambda b: (b.touch("touchStart", [(20, 20)]), b.touch("touchEnd", [])),
            "key": lambda b: b.key("a", "KeyA", 65),
        }
        for kind, gesture in gestures.items():
            with self.subTest(kind):
                # A fresh browser: a page that had a gesture keeps that for good.
                self.browser.close()
                self.browser = cdp.Browser(450, 800, scratch=self.scratch)
                self.open()
                self.assertEqual(self.sound_state(), "suspended")
                gesture(self.browser)
                self.browser.wait_for(lambda: self.sound_state() == "running", 5,
                                      what="the sound running after a %s gesture" % kind)

    def test_the_pause_menu_stops_and_continues_the_game(self):
        self.open()
        self.browser.mouse_drag(*self.field_drag())
        self.tap("btnPause")
        self.wait_shown("btnContinue")
        self.shot("pause")
        self.tap("btnContinue")
        self.wait_gone("btnContinue")
        self.assertEqual(self.errors(), [])

    def test_the_sound_switch_survives_a_reload(self):
        self.open()
        self.tap("btnSet")
        button = self.wait_shown("btnSound")
        self.browser.wait(0.6)  # the dialog's entrance
        # The icon at the button's left end, as a mask of its white ink (the button's own tint
        # after a press does not count).
        box = (button["x"] - 125, button["y"] - 18, button["x"] - 85, button["y"] + 18)
        away = (5, 5)  # the pointer off the button, so that no hover tint shows

        def ink(image):
            return [sum(p) > 600 for p in image.region(*box)]

        on = ink(self.shot("sound-on"))
        self.tap("btnSound")
        self.browser.mouse("mouseMoved", *away, buttons=0)
        self.browser.wait(1.0)  # the press tint fades
        off = ink(self.shot("sound-off"))
        def mismatch(a, b):
            return sum(1 for p, q in zip(a, b) if p != q)

        self.assertGreater(mismatch(on, off), 20, "the switch did not change")
        self.browser.wait_for(lambda: self.store(), 5, what="the stored values written")
        self.reload()
        self.assertIsNotNone(self.store(), "the stored values did not come back from IndexedDB")
        self.tap("btnSet")
        self.wait_shown("btnSound")
        self.browser.mouse("mouseMoved", *away, buttons=0)
        self.browser.wait(0.6)
        again = ink(self.shot("sound-after-reload"))
        self.assertLess(mismatch(again, off), mismatch(on, off) / 4,
                        "after a reload the switch is not as the player left it")
        self.assertEqual(self.errors(), [])

    def test_help_opens_and_closes(self):
        self.open()
        self.tap("btnFaq")
        self.browser.wait(0.6)
        self.shot("help")
        close = self.wait_shown("btnClose")
        self.browser.click(close["x"], close["y"])
        self.wait_gone("btnClose")
        self.assertIsNotNone(self.locate("btnSet"))

    def test_a_seeded_autoplay_game_ends_cleanly_with_the_same_summary_twice(self):
        summaries = []
        for load in range(2):
            start = len(self.browser.console)
            if load == 0:
                self.open("?autoplay&seed=1&speed=100")
            else:
                self.reload("?autoplay&seed=1&speed=100")
            level, line = self.browser.wait_for_console(r'^\{"games"', 120, start)
            summary = json.loads(line)
            self.assertEqual(level, "info", line)
            self.assertTrue(summary["complete"], line)
            self.assertEqual((summary["errors"], summary["unfinished_rounds"]), (0, 0), line)
            summaries.append(summary)
        self.assertEqual(summaries[0], summaries[1])
        self.assertEqual(self.errors(), [])
        # The page is the player's again, at the display's pace, and nothing was kept for them.
        self.assertIsNone(self.store())

    def test_share_puts_the_text_on_the_clipboard(self):
        self.browser.grant("clipboardReadWrite", "clipboardSanitizedWrite")
        self.open("?autoplay&seed=1&speed=100")
        self.browser.wait_for_console(r'^\{"games"', 120)
        # Headless Chromium on Linux has no share sheet: the clipboard gets the text.
        self.assertFalse(self.browser.evaluate("'share' in navigator"))
        self.tap("btnShare")
        text = self.browser.wait_for(
            lambda: self.browser.evaluate("navigator.clipboard.readText()", await_promise=True),
            10, what="the share text on the clipboard")
        self.assertIn("Dribo", text)
        self.assertRegex(text, r"\d")
        self.assertEqual(self.errors(), [])

    def test_share_offers_the_browsers_share_sheet_and_copies_when_it_is_closed(self):
        self.open("?autoplay&seed=1&speed=100")
        self.browser.wait_for_console(r'^\{"games"', 120)
        # A share sheet and a clipboard that note what they were given.
        self.browser.evaluate(
            "window.given = []; navigator.share = (data) => { window.given.push(['sheet', data.title,"
            " data.text]); return window.sheetAnswer(); };"
            " navigator.clipboard.writeText = (text) => { window.given.push(['clipboard', text]);"
            " return Promise.resolve(); }"
        )
        cases = (
            ("taken", "Promise.resolve()", ["sheet"]),
            ("closed", "Promise.reject(new DOMException('closed', 'AbortError'))",
             ["sheet", "clipboard"]),
        )
        for name, answer, services in cases:
            with self.subTest(name):
                start = len(self.browser.console)
                self.browser.evaluate("window.given = []; window.sheetAnswer = () => %s; 0" % answer)
                self.tap("btnShare")
                self.browser.wait_for_console(r"host: AppShare\(", 10, start)
                given = self.browser.wait_for(
                    lambda: (lambda g: g if len(g) == len(services) else None)(
                        self.browser.evaluate("window.given")), 10, what="the share handed over")
                self.browser.wait(0.3)
                given = self.browser.evaluate("window.given")
                self.assertEqual([g[0] for g in given], services)
                self.assertIn("Dribo", given[0][1])  # the title
                if len(services) == 2:
                    self.assertEqual(given[1][1], given[0][1] + "\n" + given[0][2])
        self.assertEqual(self.errors(), [])

    def test_share_without_a_clipboard_says_so(self):
        self.open("?autoplay&seed=1&speed=100")
        self.browser.wait_for_console(r'^\{"games"', 120)
        # No permission and no focus: the browser refuses the write.
        self.browser.evaluate(
            "navigator.clipboard.writeText = () => Promise.reject(new Error('refused'))"
        )
        self.tap("btnShare")
        level, line = self.browser.wait_for_console(r"could not copy the share text", 10)
        self.assertEqual(level, "error")
        self.assertIn("refused", line)
        self.assertFalse(any("on the clipboard" in t for _, t in self.browser.console))

    def test_the_whole_field_stays_visible_when_the_page_is_resized(self):
        self.open()
        for width, height, scale in ((800, 600, 1), (400, 900, 1), (450, 800, 2), (450, 800, 1)):
            with self.subTest(size="%dx%d@%d" % (width, height, scale)):
                self.browser.resize(width, height, scale)
                self.browser.wait(0.5)
                image = self.shot("resized-%dx%d@%d" % (width, height, scale))
                box = self.browser.evaluate(
                    "(() => { const r = document.getElementById('canvas').getBoundingClientRect();"
                    " return [r.left, r.top, r.right, r.bottom, document.getElementById('canvas').width]; })()"
                )
                left, top, right, bottom, pixels = box
                self.assertTrue(left >= 0 and top >= 0 and right <= width and bottom <= height, box)
                # As large as the page allows: as tall or as wide as the page.
                self.assertTrue(bottom - top >= height * 0.99 or right - left >= width * 0.99, box)
                # Drawn at the device's pixels, not stretched.
                self.assertEqual(pixels, round((right - left) * scale))
                # Portrait, no narrower than the field is laid out for (9:16).
                self.assertTrue(9 / 16 - 0.01 <= (right - left) / (bottom - top) <= 3 / 4 + 0.01, box)
                for name in ("LeftTop", "RightTop", "WallBottom",
                             "WallTopCenter", "GameOverLine", "btnSet", "btnRank"):
                    at = self.locate(name)
                    self.assertIsNotNone(at, name)
                    self.assertTrue(left <= at["x"] <= right and top <= at["y"] <= bottom, (name, at))
                self.assertEqual((image.width, image.height), (width * scale, height * scale))

    def test_exit_on_the_home_screen_leaves_the_page_running(self):
        self.open()
        self.browser.key("Escape", "Escape", 27)
        self.browser.wait(0.6)
        self.shot("exit-asked")
        start = len(self.browser.console)
        if self.locate("btnOk"):
            self.tap("btnOk")
        self.browser.wait_for_console(r"host: AppGameExit\(\)", 5, 0)
        before = self.browser.evaluate("window.dribo.frames(false).frames")
        self.browser.wait(0.5)
        self.assertGreater(self.browser.evaluate("window.dribo.frames(false).frames"), before + 5)
        del start
        self.assertIsNotNone(self.locate("btnSet"))

    def test_a_bad_address_option_is_one_error_line_and_the_game_plays(self):
        self.open("?autoplay&speed=fast")
        bad = [t for level, t in self.browser.console if level == "error"]
        self.assertEqual(len(bad), 1, bad)
        self.assertIn("speed needs a whole number", bad[0])
        self.browser.mouse_drag(*self.field_drag())
        self.browser.wait_for_console(SHOT_RE, 10)

    def test_the_browser_leaves_nothing_in_the_temporary_folder(self):
        watched = os.path.join(self.scratch, "temporary")
        os.mkdir(watched)
        before = os.environ.get("TMPDIR")
        os.environ["TMPDIR"] = watched
        try:
            second = cdp.Browser(450, 800, scratch=self.scratch)
            try:
                second.navigate(self.server.url + "dribo.html")
                second.wait_for(
                    lambda: second.evaluate("window.driboFirstFrameMs || 0"), 30, what="a frame"
                )
            finally:
                second.close()
        finally:
            if before is None:
                del os.environ["TMPDIR"]
            else:
                os.environ["TMPDIR"] = before
        self.assertEqual(os.listdir(watched), [])

    def test_numbers_follow_the_browsers_locale(self):
        cases = {"en-US": "1,234.5", "de-DE": "1.234,5", "fr-FR": "1\u202f234,5", "en-IN": "12,34,567.5"}
        for locale, expected in cases.items():
            with self.subTest(locale):
                self.browser.call("Emulation.setLocaleOverride", locale=locale)
                self.reload()
                value = 1234567.5 if locale == "en-IN" else 1234.5
                self.assertEqual(self.browser.evaluate("window.dribo.n1(%r)" % value), expected)
                self.browser.call("Emulation.setLocaleOverride")


def main():
    global PAGE_FOLDER
    if len(sys.argv) < 2 or not os.path.isfile(os.path.join(sys.argv[1], "dribo.html")):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    PAGE_FOLDER = sys.argv[1]
    program = unittest.main(argv=[sys.argv[0]] + sys.argv[2:], exit=False)
    return 0 if program.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
