#!/usr/bin/env python3
"""The browser page's size and speed beside the native headless program's:
the page's bytes (raw and gzip), the time from loading the page to its first
drawn screen and the time per key event in headless chromium, what storing
the journal costs per key event at a player's pace, and the native headless
time per key event on the same replays.

  bench/web.py PAGE_FOLDER NATIVE_TRAFIKON REPLAY_FOLDER [ROUNDS]
"""
import gzip
import os
import pathlib
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "web"))
from page_test import script_keys, settle, start, wait_until  # noqa: E402
from webdriver import Browser, served  # noqa: E402


def sizes(page):
    groups = {"wasm": ["*.wasm"], "JS": ["*.js"], "HTML": ["*.html"], "fonts": ["*.ttf"], "sounds": ["*.wav"]}
    print(f"{'page bytes':<12}{'raw':>12}{'gzip -9':>12}")
    total_raw = total_gz = 0
    for name, patterns in groups.items():
        files = [f for p in patterns for f in sorted(pathlib.Path(page).glob(p))]
        raw = sum(f.stat().st_size for f in files)
        gz = sum(len(gzip.compress(f.read_bytes(), 9)) for f in files)
        total_raw += raw
        total_gz += gz
        print(f"{name:<12}{raw:>12,}{gz:>12,}")
    print(f"{'all':<12}{total_raw:>12,}{total_gz:>12,}")


def spread(values):
    return f"median {statistics.median(values):.2f}, min {min(values):.2f}, max {max(values):.2f}"


def browser_times(page, replays, rounds):
    first, per_key_page, per_key_driver = [], [], []
    with served(page) as address, Browser() as browser:
        for _ in range(rounds):
            browser.open(address + "index.html")
            wait_until(browser, "Module.page.drawn > 0 && Module.page.idle()", "its first screen")
            first.append(browser.run("return Module.page.firstDrawn;"))
        for _ in range(rounds):
            for keys_file in sorted(replays.glob("*.keys")):
                seed, keys = script_keys(keys_file)
                start(browser, address, {"seed": seed, "scores": None})
                before = browser.run("return [Module.page.events, Module.page.busyMs];")
                began = time.monotonic()
                for at in range(0, len(keys), 400):
                    browser.keys(keys[at:at + 400])
                settle(browser)
                took = time.monotonic() - began
                after = browser.run("return [Module.page.events, Module.page.busyMs];")
                events = after[0] - before[0]
                per_key_page.append((after[1] - before[1]) / max(1, events))
                per_key_driver.append(took * 1000 / max(1, events))
    print(f"page load to the first drawn screen, ms ({rounds} loads): {spread(first)}")
    print(f"per key event in the page (the program's own time, storage included), µs: "
          f"{spread([t * 1000 for t in per_key_page])}")
    print(f"per key event through WebDriver (sent, handled, idle again), ms: {spread(per_key_driver)}")


def store_times(page, replays):
    """trading_game a key at a time, each handled before the next comes (as
    a player's are): the journal is stored before each wait, after the
    screen is drawn."""
    seed, keys = script_keys(replays / "trading_game.keys")
    with served(page) as address, Browser() as browser:
        start(browser, address, {"seed": seed, "scores": None})
        before = browser.run("return [Module.page.events, Module.page.stores, Module.page.storeMs];")
        per_store = []
        for key in keys:
            stores = browser.run("return [Module.page.stores, Module.page.storeMs];")
            browser.keys([key])
            wait_until(browser, "Module.page.idle()", "waiting for input")
            after = browser.run("return [Module.page.stores, Module.page.storeMs];")
            if after[0] > stores[0]:
                per_store.append((after[1] - stores[1]) / (after[0] - stores[0]))
        after = browser.run("return [Module.page.events, Module.page.stores, Module.page.storeMs];")
        journal = browser.run("return Module.page.file('/trafikon/game.journal').length;")
    events, stores, ms = (a - b for a, b in zip(after, before))
    print(f"storing at a player's pace (trading_game, {len(keys)} keys, {events} events, a journal of {journal} bytes "
          f"at the end): {stores} stores, {ms / max(1, events):.2f} ms per key event; per store, ms: {spread(per_store)}")


def native_times(trafikon, replays, rounds):
    """The native headless program's start-up (an empty script) and its time
    per key event beyond it, on the same replays."""
    def run(keys_file, start_scores):
        with tempfile.TemporaryDirectory() as data:
            if start_scores is not None and start_scores.exists():
                pathlib.Path(data, "Trafikon.dat").write_bytes(start_scores.read_bytes())
            began = time.monotonic()
            subprocess.run([trafikon, "--headless", "--keys", str(keys_file), "--data-dir", data], check=True,
                           stdout=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
            return (time.monotonic() - began) * 1000

    with tempfile.TemporaryDirectory() as folder:
        empty = pathlib.Path(folder, "empty.keys")
        empty.write_text("", encoding="utf-8")
        start_up = [run(empty, None) for _ in range(rounds)]
    per_key = []
    for _ in range(rounds):
        for keys_file in sorted(replays.glob("*.keys")):
            _, keys = script_keys(keys_file)
            took = run(keys_file, keys_file.with_suffix(".start.scores"))
            per_key.append(max(0.0, took - statistics.median(start_up)) * 1000 / (2 * len(keys)))
    print(f"native headless start-up to the end of an empty script, ms: {spread(start_up)}")
    print(f"native headless per key event beyond the start-up, µs: {spread(per_key)}")


def main():
    if len(sys.argv) < 4:
        raise SystemExit(__doc__)
    page, trafikon, replays = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])
    rounds = int(sys.argv[4]) if len(sys.argv) > 4 else 15
    sizes(page)
    browser_times(page, replays, rounds)
    store_times(page, replays)
    native_times(trafikon, replays, rounds)


if __name__ == "__main__":
    os.environ.setdefault("HOME", tempfile.gettempdir())
    main()
