"""A small WebDriver client (python's standard library only) for Debian's
chromium driven by chromedriver, and the one-line server of the page."""
import base64
import contextlib
import json
import os
import shutil
import socket
import subprocess
import tempfile
import time
import urllib.error
import urllib.request


def free_port():
    with contextlib.closing(socket.socket()) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for_port(port, process, what, seconds=30):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if process.poll() is not None:
            raise RuntimeError(f"{what} ended at its start (exit {process.returncode})")
        with contextlib.closing(socket.socket()) as s:
            if s.connect_ex(("127.0.0.1", port)) == 0:
                return
        time.sleep(0.05)
    raise RuntimeError(f"{what} did not listen on 127.0.0.1:{port} within {seconds} s")


@contextlib.contextmanager
def served(folder):
    """The folder on 127.0.0.1, as scripts/web.sh serves it; yields its address."""
    port = free_port()
    server = subprocess.Popen(
        ["python3", "-m", "http.server", str(port), "--bind", "127.0.0.1", "--directory", folder],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
    try:
        wait_for_port(port, server, "the page's server")
        yield f"http://127.0.0.1:{port}/"
    finally:
        server.terminate()
        server.wait()


class WebDriverError(RuntimeError):
    pass


class Browser:
    """Headless chromium with a fresh profile, through chromedriver."""

    def __init__(self, width=900, height=1100, scale_factor=1, profile=None, keep_profile=False):
        """profile: the folder of an earlier browser's, to start again with its storage."""
        self.profile = profile or tempfile.mkdtemp(prefix="trafikon-chromium-")
        self.keep_profile = keep_profile
        self.port = free_port()
        self.driver = subprocess.Popen(
            ["chromedriver", f"--port={self.port}"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            stdin=subprocess.DEVNULL)
        try:
            wait_for_port(self.port, self.driver, "chromedriver")
            args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                    "--disable-background-networking", "--disable-component-update", "--disable-sync",
                    f"--user-data-dir={self.profile}", f"--window-size={width},{height}",
                    f"--force-device-scale-factor={scale_factor}", "--autoplay-policy=no-user-gesture-required"]
            if os.geteuid() == 0:
                args.append("--no-sandbox")  # chromium refuses to start as root with its sandbox
            caps = {"capabilities": {"alwaysMatch": {
                "browserName": "chrome",
                "goog:chromeOptions": {"binary": shutil.which("chromium") or "/usr/bin/chromium", "args": args},
                "goog:loggingPrefs": {"browser": "ALL"}}}}
            self.session = self._call("POST", "/session", caps)["sessionId"]
        except BaseException:
            self.close()
            raise

    def _call(self, method, path, body=None):
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request(f"http://127.0.0.1:{self.port}{path}", data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=120) as answer:
                return json.load(answer)["value"]
        except urllib.error.HTTPError as error:
            detail = json.load(error).get("value", {})
            raise WebDriverError(f"{method} {path}: {detail.get('error')}: {detail.get('message', '')[:500]}")

    def _session(self, method, path, body=None):
        return self._call(method, f"/session/{self.session}{path}", body)

    def open(self, address):
        self._session("POST", "/url", {"url": address})

    def run(self, script, *args):
        return self._session("POST", "/execute/sync", {"script": script, "args": list(args)})

    def run_async(self, script, *args):
        return self._session("POST", "/execute/async", {"script": script, "args": list(args)})

    def keys(self, values):
        """Each value pressed and released as real key events, in order."""
        actions = []
        for value in values:
            actions.append({"type": "keyDown", "value": value})
            actions.append({"type": "keyUp", "value": value})
        if actions:
            self._session("POST", "/actions", {"actions": [{"type": "key", "id": "keyboard", "actions": actions}]})

    def chord(self, held, value):
        """value pressed and released while held (a modifier's code) is down."""
        actions = [{"type": "keyDown", "value": held}, {"type": "keyDown", "value": value},
                   {"type": "keyUp", "value": value}, {"type": "keyUp", "value": held}]
        self._session("POST", "/actions", {"actions": [{"type": "key", "id": "keyboard", "actions": actions}]})

    def click(self, css):
        element = self._session("POST", "/element", {"using": "css selector", "value": css})
        element_id = next(iter(element.values()))
        self._session("POST", f"/element/{element_id}/click", {})

    def type_into(self, css, text):
        """text typed into the element, as a phone's keyboard types."""
        element = self._session("POST", "/element", {"using": "css selector", "value": css})
        element_id = next(iter(element.values()))
        self._session("POST", f"/element/{element_id}/value", {"text": text})

    def screenshot(self, file):
        with open(file, "wb") as out:
            out.write(base64.b64decode(self._session("GET", "/screenshot")))

    def console(self):
        try:
            return self._session("POST", "/se/log", {"type": "browser"})
        except WebDriverError:
            return []

    def close(self):
        if getattr(self, "session", None):
            with contextlib.suppress(Exception):
                self._session("DELETE", "")
            self.session = None
        if self.driver.poll() is None:
            self.driver.terminate()
            with contextlib.suppress(subprocess.TimeoutExpired):
                self.driver.wait(10)
        if not self.keep_profile:
            shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
