"""Figures of the page in headless Chromium: file sizes (raw and gzip), time from navigation to
the first frame, and main-thread time per browser frame on the home screen and in play (autoplay
at the display's pace). Prints one line each; asserts nothing.

Usage: measure_page.py PAGE_FOLDER [SECONDS]
"""

import gzip
import os
import sys
import tempfile
import shutil

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import cdp  # noqa: E402
from serve import Server  # noqa: E402


def sizes(folder):
    for name in ("dribo.wasm", "dribo.data", "dribo.js", "dribo.html"):
        with open(os.path.join(folder, name), "rb") as f:
            data = f.read()
        print("%-10s %9d bytes raw %9d gzip -9" % (name, len(data), len(gzip.compress(data, 9))))


def metrics(browser):
    values = browser.call("Performance.getMetrics")["metrics"]
    return {m["name"]: m["value"] for m in values}


def per_frame(browser, seconds, label):
    browser.evaluate("window.dribo.frames(true)")
    before = metrics(browser)
    browser.wait(seconds)
    after = metrics(browser)
    game = browser.evaluate("window.dribo.frames(false)")
    frames = max(1, game["frames"])
    task = (after["TaskDuration"] - before["TaskDuration"]) * 1000 / frames
    script = (after["ScriptDuration"] - before["ScriptDuration"]) * 1000 / frames
    print("%-6s %5d browser frames in %.0f s (%.1f fps): game %.3f ms, scripts %.3f ms, "
          "all main-thread tasks %.3f ms per frame"
          % (label, frames, seconds, frames / seconds, game["ms"] / frames, script, task))


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    folder = sys.argv[1]
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 10.0
    sizes(folder)
    scratch = tempfile.mkdtemp(prefix="dribo-measure-")
    try:
        with Server(folder) as server:
            for query, label in (("", "home"), ("?autoplay&seed=1", "play")):
                with cdp.Browser(450, 800, scratch=scratch) as browser:
                    browser.call("Performance.enable")
                    browser.navigate(server.url + "dribo.html" + query)
                    first = browser.wait_for(
                        lambda: browser.evaluate("window.driboFirstFrameMs || 0"), 30,
                        what="the first frame")
                    if label == "home":
                        print("first frame %.0f ms after navigation started" % first)
                    browser.wait(2.0)
                    per_frame(browser, seconds, label)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
