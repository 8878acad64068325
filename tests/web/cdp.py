"""A small driver for headless Chromium over the DevTools protocol.

Starts Debian's chromium with a fresh profile in a scratch folder, attaches to one page and
offers what the browser tests need: navigation, script evaluation, console lines, mouse and touch
input at page coordinates, screenshots, window sizes and permissions. Blocking calls over an
asyncio connection (python3-websockets 10 has no synchronous client).
"""

import asyncio
import base64
import json
import os
import re
import shutil
import subprocess
import tempfile
import threading
import time

import websockets

CHROMIUM = os.environ.get("DRIBO_CHROMIUM", "/usr/bin/chromium")


class ProtocolError(Exception):
    pass


class Browser:
    """One headless Chromium and one page in it; close() ends both and removes its folder."""

    def __init__(self, width=450, height=800, scratch=None):
        # One folder holds the profile and Chromium's temporary files: Chromium leaves folders of
        # its own in the temporary folder when it is ended, so it gets one that close() removes.
        self.folder = tempfile.mkdtemp(prefix="dribo-chromium-", dir=scratch)
        self.profile = os.path.join(self.folder, "profile")
        temporary = os.path.join(self.folder, "tmp")
        os.mkdir(self.profile)
        os.mkdir(temporary)
        args = [
            CHROMIUM,
            "--headless",
            "--disable-gpu",
            "--disable-quic",
            "--no-first-run",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            "--autoplay-policy=document-user-activation-required",
            "--remote-debugging-port=0",
            "--user-data-dir=" + self.profile,
            "--window-size=%d,%d" % (width, height),
        ]
        if os.geteuid() == 0:
            args.append("--no-sandbox")  # chromium refuses to run as root with its sandbox
        args.append("about:blank")
        self.process = subprocess.Popen(
            args,
            stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL,
            stderr=subprocess.PIPE,
            env=dict(os.environ, TMPDIR=temporary),
        )
        self.loop = asyncio.new_event_loop()
        asyncio.set_event_loop(self.loop)
        self.next_id = 0
        self.pending = {}
        self.console = []  # (level, text) of every console line, in order
        self.events = []  # other protocol events: (method, params)
        self.session = None
        try:
            address = self._read_address()
            self.socket = self.loop.run_until_complete(
                websockets.connect(address, max_size=64 * 1024 * 1024, ping_interval=None)
            )
            self.reader = self.loop.create_task(self._read())
            self._attach(width, height)
        except BaseException:
            self.close()
            raise

    # --- start and stop

    def _read_address(self, timeout=30.0):
        deadline = time.monotonic() + timeout
        seen = []
        while time.monotonic() < deadline:
            line = self.process.stderr.readline().decode("utf-8", "replace")
            if not line:
                if self.process.poll() is not None:
                    break
                continue
            seen.append(line)
            match = re.search(r"DevTools listening on (ws://\S+)", line)
            if match:
                # Keep draining chromium's standard error so that it never blocks on it.
                threading.Thread(target=self._discard_stderr, daemon=True).start()
                return match.group(1)
        raise RuntimeError("chromium did not start:\n" + "".join(seen[-20:]))

    def _discard_stderr(self):
        for _ in iter(self.process.stderr.readline, b""):
            pass

    def _attach(self, width, height):
        target = self.call("Target.createTarget", url="about:blank", session=False)["targetId"]
        self.session = self.call(
            "Target.attachToTarget", targetId=target, flatten=True, session=False
        )["sessionId"]
        self.call("Runtime.enable")
        self.call("Page.enable")
        self.call("Log.enable")
        self.resize(width, height)

    def close(self):
        try:
            if getattr(self, "socket", None) is not None:
                self.loop.run_until_complete(self.socket.close())
        except Exception:
            pass
        if getattr(self, "reader", None) is not None:
            self.reader.cancel()
            try:
                self.loop.run_until_complete(self.reader)
            except BaseException:
                pass
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.loop.close()
        if self.process.stderr is not None:
            self.process.stderr.close()
        shutil.rmtree(self.folder, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # --- the protocol

    async def _read(self):
        async for message in self.socket:
            data = json.loads(message)
            if "id" in data:
                future = self.pending.pop(data["id"], None)
                if future is not None and not future.done():
                    future.set_result(data)
                continue
            method, params = data.get("method"), data.get("params", {})
            if method == "Runtime.consoleAPICalled":
                text = " ".join(_console_text(arg) for arg in params.get("args", []))
                self.console.append((params.get("type", "log"), text))
            elif method == "Runtime.exceptionThrown":
                details = params.get("exceptionDetails", {})
                text = details.get("exception", {}).get("description") or details.get("text", "")
                self.console.append(("exception", text))
            elif method == "Log.entryAdded":
                entry = params.get("entry", {})
                self.console.append(("browser-" + entry.get("level", ""), entry.get("text", "")))
            else:
                self.events.append((method, params))

    def call(self, method, session=True, timeout=60.0, **params):
        """Sends one command and waits for its result; raises ProtocolError on an error answer."""
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params}
        if session:
            message["sessionId"] = self.session
        future = self.loop.create_future()
        self.pending[self.next_id] = future

        async def send_and_wait():
            await self.socket.send(json.dumps(message))
            return await asyncio.wait_for(future, timeout)

        answer = self.loop.run_until_complete(send_and_wait())
        if "error" in answer:
            raise ProtocolError("%s: %s" % (method, answer["error"].get("message")))
        return answer.get("result", {})

    def wait(self, seconds):
        """Lets the browser run (and events arrive) for `seconds`."""
        self.loop.run_until_complete(asyncio.sleep(seconds))

    # --- what tests use

    def navigate(self, url):
        self.call("Page.navigate", url=url)

    def evaluate(self, expression, await_promise=False, user_gesture=False):
        """The value of a JavaScript expression in the page (JSON-like values only)."""
        result = self.call(
            "Runtime.evaluate",
            expression=expression,
            returnByValue=True,
            awaitPromise=await_promise,
            userGesture=user_gesture,
        )
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            raise ProtocolError(
                "script failed: %s"
                % (details.get("exception", {}).get("description") or details.get("text"))
            )
        return result.get("result", {}).get("value")

    def wait_for(self, condition, timeout=30.0, step=0.05, what="a condition"):
        """Waits until `condition()` is truthy and returns its value."""
        deadline = time.monotonic() + timeout
        while True:
            value = condition()
            if value:
                return value
            if time.monotonic() > deadline:
                raise TimeoutError("timed out after %.0f s waiting for %s" % (timeout, what))
            self.wait(step)

    def wait_for_console(self, pattern, timeout=30.0, start=0):
        """The first console line from index `start` on that matches the regular expression."""
        regex = re.compile(pattern)

        def found():
            for level, text in self.console[start:]:
                if regex.search(text):
                    return (level, text)
            return None

        return self.wait_for(found, timeout, what="a console line matching %r" % pattern)

    def resize(self, width, height, scale=1.0):
        """Sets the page's viewport in CSS pixels and its device pixel ratio."""
        self.call(
            "Emulation.setDeviceMetricsOverride",
            width=width,
            height=height,
            deviceScaleFactor=scale,
            mobile=False,
        )

    def grant(self, *permissions):
        self.call("Browser.grantPermissions", permissions=list(permissions), session=False)

    def screenshot(self, path):
        """Writes the page as a PNG file and returns its bytes."""
        data = base64.b64decode(self.call("Page.captureScreenshot", format="png")["data"])
        with open(path, "wb") as out:
            out.write(data)
        return data

    def mouse(self, kind, x, y, buttons=1):
        self.call(
            "Input.dispatchMouseEvent",
            type=kind,
            x=x,
            y=y,
            button="left" if kind != "mouseMoved" or buttons else "none",
            buttons=buttons,
            clickCount=1,
        )

    def click(self, x, y):
        # A real mouse gets there first; SDL places button events where the pointer last moved.
        self.mouse("mouseMoved", x, y, buttons=0)
        self.wait(0.05)
        self.mouse("mousePressed", x, y)
        self.wait(0.05)
        self.mouse("mouseReleased", x, y, buttons=0)

    def mouse_drag(self, start, end, steps=6, pause=0.03):
        self.mouse("mouseMoved", *start, buttons=0)
        self.wait(pause)
        self.mouse("mousePressed", *start)
        for i in range(1, steps + 1):
            t = i / steps
            self.wait(pause)
            self.mouse("mouseMoved", start[0] + (end[0] - start[0]) * t, start[1] + (end[1] - start[1]) * t)
        self.wait(pause)
        self.mouse("mouseReleased", *end, buttons=0)

    def touch(self, kind, points):
        self.call(
            "Input.dispatchTouchEvent",
            type=kind,
            touchPoints=[{"x": x, "y": y, "id": 1} for x, y in points],
        )

    def touch_drag(self, start, end, steps=6, pause=0.03):
        self.touch("touchStart", [start])
        for i in range(1, steps + 1):
            t = i / steps
            self.wait(pause)
            self.touch("touchMove", [(start[0] + (end[0] - start[0]) * t, start[1] + (end[1] - start[1]) * t)])
        self.wait(pause)
        self.touch("touchEnd", [])

    def key(self, key, code, key_code):
        for kind in ("keyDown", "keyUp"):
            self.call(
                "Input.dispatchKeyEvent",
                type=kind,
                key=key,
                code=code,
                windowsVirtualKeyCode=key_code,
                nativeVirtualKeyCode=key_code,
            )


def _console_text(arg):
    if "value" in arg:
        return str(arg["value"])
    return arg.get("description", "")
