#!/usr/bin/env python3
"""The browser page in Debian's headless chromium: every replay of
tests/replays played as real key events must end in the state and score
file the native replays end in; random games end as the native program
ends them; the main screen is drawn with its texts; the scores survive a
reload and a browser restart; a game is resumed after a reload; a browser
that stores nothing gets the game's own box.

  page_test.py PAGE_FOLDER REPLAY_FOLDER [NATIVE_TRAFIKON [SCREENSHOT_FOLDER]]
"""
import json
import os
import pathlib
import random
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webdriver import Browser, served  # noqa: E402

# The key-script words as the PC keys the key table gives them (WebDriver's
# codes for the keys that type nothing).
KEYS = {
    "action": "\ue007", "up": "\ue013", "down": "\ue015", "left": "\ue012", "right": "\ue014",
    "soft1": "\ue031", "soft2": "\ue032", "back": "\ue00c", "star": "*", "hash": "#",
    **{str(d): str(d) for d in range(10)},
}

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL: " + what, file=sys.stderr)
    return condition


def script_keys(path):
    """The seed of a key script's header and its lines as key values."""
    return text_keys(path.read_text(encoding="utf-8"), path)


def text_keys(text, path="the script"):
    seed, keys = None, []
    for number, raw in enumerate(text.split("\n"), 1):
        line = raw.rstrip("\r")
        stripped = line.strip()
        if stripped.startswith("#"):
            if seed is None and stripped[1:].strip().startswith("seed:"):
                seed = int(stripped[1:].strip()[5:].strip())
            continue
        if not stripped:
            continue
        if line.lstrip().startswith("text ") or stripped == "text":
            keys.extend(line.lstrip()[5:])
        elif stripped in KEYS:
            keys.append(KEYS[stripped])
        else:
            raise SystemExit(f"{path}:{number}: no key for {stripped!r}")
    return seed, keys


def wait_until(browser, condition, what, seconds=60):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if browser.run(f"return Boolean({condition});"):
            return True
        time.sleep(0.02)
    for entry in browser.console():
        print("  console: " + str(entry.get("message", ""))[:300], file=sys.stderr)
    raise SystemExit(f"the page did not get to {what} within {seconds} s")


def start(browser, address, options, stored_journal=False):
    """The page (re)loaded and started; without stored_journal, with no game's
    journal in its storage (a game of its own)."""
    if not stored_journal:
        options = {"journal": None, **options}
    browser.open(address + "index.html?wait")
    wait_until(browser, "window.trafikonStart", "its start")
    browser.run("trafikonStart(arguments[0]);", options)
    wait_until(browser, "Module.page.drawn > 0 && Module.page.idle()", "its first screen")


def settle(browser):
    wait_until(browser, "Module.page.idle()", "waiting for input")
    return browser.run("return [Module.page.stateDump(), Module.page.scoreFile()];")


def play_replays(browser, address, replays):
    played = {}
    for keys_file in sorted(replays.glob("*.keys")):
        name = keys_file.stem
        seed, keys = script_keys(keys_file)
        start_scores = replays / (name + ".start.scores")
        scores = start_scores.read_text(encoding="utf-8") if start_scores.exists() else None
        began = time.monotonic()
        start(browser, address, {"seed": seed, "scores": scores})
        for at in range(0, len(keys), 400):
            browser.keys(keys[at:at + 400])
        dump, score_file = settle(browser)
        took = time.monotonic() - began
        expected = (replays / (name + ".dump.json")).read_text(encoding="utf-8")
        if check(dump == expected, f"the replay {name} ends in another state in the browser"):
            print(f"ok: {name}: {len(keys)} keys, the same end state ({took:.1f} s)")
        else:
            print(first_difference(dump, expected), file=sys.stderr)
        expected_scores = replays / (name + ".scores")
        if expected_scores.exists():
            check(score_file == expected_scores.read_text(encoding="utf-8"),
                  f"the replay {name} leaves another score file: {score_file!r}")
        else:
            check(score_file in (None, ""), f"the replay {name} wrote a score file: {score_file!r}")
        played[name] = (dump, score_file)
    return played


def random_script(game):
    """A random game of every length, ending on every kind of screen: boxes,
    the open menu, dialogs with amounts typed. Keys only: a script's typed
    text and its * and # are what real keys give only where an entry field
    has the focus (elsewhere the digit row is the keypad), so the page could
    not play them as the script means them."""
    dice = random.Random(game)
    words = ["action", "up", "down", "left", "right", "soft1", "soft2", "back"] + [str(d) for d in range(10)]
    lines = [f"# seed: {game}"]
    for _ in range(40 + game * 37 % 200):
        if dice.random() < 0.3:
            lines += ["action"] + ["down"] * dice.randrange(8) + ["action"]
        else:
            lines.append(dice.choice(words))
    return "\n".join(lines) + "\n"


def play_random_games(browser, address, trafikon, games):
    """The same keys in the page and in the native headless program: the same end."""
    same = 0
    for game in range(1, games + 1):
        with tempfile.TemporaryDirectory() as data:
            keys_file = pathlib.Path(data, "game.keys")
            keys_file.write_text(random_script(game), encoding="utf-8")
            native = subprocess.run([trafikon, "--headless", "--keys", str(keys_file), "--data-dir", data,
                                     "--dump-state", str(pathlib.Path(data, "state.json"))],
                                    stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
            if not check(native.returncode == 0, f"random game {game}: the native program failed: {native.stderr!r}"):
                continue
            expected = pathlib.Path(data, "state.json").read_text(encoding="utf-8")
            score_path = pathlib.Path(data, "Trafikon.dat")
            expected_scores = score_path.read_text(encoding="utf-8") if score_path.exists() else None
        seed, keys = text_keys(random_script(game))
        start(browser, address, {"seed": seed, "scores": None})
        for at in range(0, len(keys), 400):
            browser.keys(keys[at:at + 400])
        dump, score_file = settle(browser)
        if check(dump == expected, f"random game {game} ends in another state in the browser"):
            same += 1
        else:
            print(first_difference(dump, expected), file=sys.stderr)
        check(score_file == expected_scores,
              f"random game {game} leaves another score file: {score_file!r}, natively {expected_scores!r}")
    print(f"ok: {same} of {games} random games end as the native program ends them")


def first_difference(got, expected):
    for number, (a, b) in enumerate(zip(got.split("\n"), expected.split("\n")), 1):
        if a != b:
            return f"  line {number}: browser {a!r}\n  line {number}: expected {b!r}"
    return "  the lengths differ"


def high_scores(dump):
    return json.loads(dump)["highScores"]


def check_main_screen(browser, address, screenshots):
    """The opening screen at 2x and 3x: its title and labels, and ink where the texts are."""
    for scale in (2, 3):
        browser.open(address + f"index.html?wait&scale={scale}")
        wait_until(browser, "window.trafikonStart", "its start")
        browser.run("trafikonStart({seed: 1, journal: null});")
        wait_until(browser, "Module.page.drawn > 0 && Module.page.idle()", "its first screen")
        shown = browser.run("return Module.page.showing;")
        dump = json.loads(browser.run("return Module.page.stateDump();"))
        check(shown["title"] == dump["screen"] and shown["title"] != "", f"the page shows the title {shown!r}")
        check(shown["left"] != "" or shown["right"] != "", f"no soft-key label on the main screen: {shown!r}")
        size = browser.run("const c = document.getElementById('screen'); return [c.width, c.height];")
        check(size == [176 * scale, 220 * scale], f"the canvas at scale {scale} is {size}")
        # The title bar, the client area and the soft-key bar each hold pixels
        # of their ground and pixels of their text: drawn, not blank.
        ink = browser.run("""
            const c = document.getElementById('screen'), s = arguments[0];
            const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
            const band = (top, bottom) => {
              const ground = (top * s * c.width + 2 * s) * 4;
              let like = 0, unlike = 0;
              for (let y = top * s; y < bottom * s; ++y) for (let x = 0; x < c.width; ++x) {
                const i = (y * c.width + x) * 4;
                const d = Math.abs(data[i] - data[ground]) + Math.abs(data[i + 1] - data[ground + 1]) +
                          Math.abs(data[i + 2] - data[ground + 2]);
                if (d < 30) ++like; else if (d > 200) ++unlike;
              }
              return [unlike, like];
            };
            return [band(0, 20), band(20, 200), band(200, 220)];""", scale)
        for (text, ground), part in zip(ink, ("title bar", "client area", "soft-key bar")):
            check(text > 20 * scale and ground > 20 * scale, f"the {part} at scale {scale} looks blank: {ink}")
        saved = ""
        if screenshots:
            file = pathlib.Path(screenshots) / f"page-{scale}x.png"
            browser.screenshot(str(file))
            saved = f"; screenshot {file}"
        print(f"ok: the main screen at {scale}x, title {shown['title']!r}, labels {shown['left']!r} "
              f"{shown['right']!r}{saved}")


def check_phone_typing(browser, address, replays):
    """The name of thirty_days typed on a phone's own keyboard (the page's
    typing field) instead of real keys: the same end."""
    text = (replays / "thirty_days.keys").read_text(encoding="utf-8")
    before, name, after = text.partition("\ntext Tester\n")
    check(name != "", "thirty_days types no name")
    seed, first = text_keys(before)
    _, rest = text_keys(after)
    scores = (replays / "thirty_days.start.scores").read_text(encoding="utf-8")
    start(browser, address, {"seed": seed, "scores": scores})
    browser.keys(first)
    wait_until(browser, "Module.page.idle() && Module.page.showing.takesText", "the name's entry field")
    browser.type_into("#typing", "Tester")
    wait_until(browser, "Module.page.idle()", "the typed name")
    browser.keys(rest)
    dump, score_file = settle(browser)
    expected = (replays / "thirty_days.dump.json").read_text(encoding="utf-8")
    if check(dump == expected, "a name typed on a phone's keyboard ends thirty_days in another state"):
        print("ok: a name typed on a phone's own keyboard")
    else:
        print(first_difference(dump, expected), file=sys.stderr)


def check_mute_key(browser, address):
    """Ctrl+M turns the sounds off and on again, as File > Sounds does."""
    start(browser, address, {"seed": 1})
    sounds = [json.loads(settle(browser)[0])["runFlags"]["soundsOn"]]
    for _ in range(2):
        browser.chord("\ue009", "m")
        sounds.append(json.loads(settle(browser)[0])["runFlags"]["soundsOn"])
    if check(sounds[1] == (not sounds[0]) and sounds[2] == sounds[0], f"Ctrl+M twice gives the sounds {sounds}"):
        print("ok: Ctrl+M mutes and unmutes")


RESUME_QUESTION = "Resume your last game?"


def stored_journal(browser):
    """The game's journal in the browser's storage; it must be the program's own."""
    journal = browser.run("return Module.page.file('/stored/game.journal');")
    check(journal is not None and journal == browser.run("return Module.page.file('/trafikon/game.journal');"),
          "the stored journal is not the program's")
    return journal or ""


def answer_resume(browser, word):
    """The question of a stored journal answered; False when it was not asked."""
    if not check(RESUME_QUESTION in browser.run("return Module.page.texts;"),
                 f"the page did not ask to resume: {browser.run('return Module.page.texts;')}"):
        return False
    browser.keys([KEYS[word]])
    return True


def check_resume(browser, address, replays, screenshots):
    """trading_game played into the market, the page reloaded: Yes resumes it
    where it was and it ends as played straight; No starts as usual and sets
    the journal aside; a journal with a torn or garbage tail resumes to its
    last whole event."""
    text = (replays / "trading_game.keys").read_text(encoding="utf-8")
    first, cut, rest = text.partition("\nsoft1\n# Jet to the Ghetto\n")
    check(cut != "", "trading_game has no market to stop in")
    seed, keys = text_keys(first + "\n")
    _, rest_keys = text_keys(cut + rest)
    start(browser, address, {"seed": seed, "scores": None})
    browser.keys(keys[:-1])
    before_last, _ = settle(browser)
    journal_before_last = stored_journal(browser)
    browser.keys(keys[-1:])
    in_market, _ = settle(browser)
    journal = stored_journal(browser)
    stores = browser.run("return [Module.page.stores, Module.page.storeMs, Module.page.events];")

    # The reload plays no seed of its own: the journal's is the one.
    start(browser, address, {}, stored_journal=True)
    if screenshots:
        browser.screenshot(str(pathlib.Path(screenshots) / "page-resume-question.png"))
    if answer_resume(browser, "soft1"):
        dump, _ = settle(browser)
        if screenshots:
            browser.screenshot(str(pathlib.Path(screenshots) / "page-resumed.png"))
        if check(dump == in_market, "Yes after a reload resumes trading_game elsewhere"):
            print(f"ok: a game resumed after a reload, {len(keys)} keys in; the journal stored "
                  f"{stores[0]} times for {stores[2]} events, {stores[1] / max(1, stores[0]):.1f} ms each")
        else:
            print(first_difference(dump, in_market), file=sys.stderr)
        browser.keys(rest_keys)
        dump, score_file = settle(browser)
        check(dump == (replays / "trading_game.dump.json").read_text(encoding="utf-8"),
              "trading_game resumed in the page ends in another state")
        check(score_file == (replays / "trading_game.scores").read_text(encoding="utf-8"),
              f"trading_game resumed in the page leaves another score file: {score_file!r}")

    start(browser, address, {"seed": 1})
    fresh, _ = settle(browser)
    start(browser, address, {"seed": 1, "journal": journal}, stored_journal=True)
    if answer_resume(browser, "soft2"):
        dump, _ = settle(browser)
        if check(dump == fresh, "No to the question starts another game than a fresh one"):
            print("ok: No starts as usual")
        else:
            print(first_difference(dump, fresh), file=sys.stderr)
        check(browser.run("return Module.page.file('/stored/last-game.journal');") == journal,
              "No did not keep the journal aside")
        check("begin" not in stored_journal(browser).split("\n"), "after No the journal holds a game")

    # The line after the last whole one as a reload may find it.
    next_line = journal[len(journal_before_last):]
    for tail, what in ((next_line[:3], "torn"), ("?!\n" + next_line, "garbage")):
        start(browser, address, {"scores": None, "journal": journal_before_last + tail}, stored_journal=True)
        if answer_resume(browser, "soft1"):
            dump, _ = settle(browser)
            if check(dump == before_last, f"a journal with a {what} tail resumes elsewhere than its last whole event"):
                print(f"ok: a journal with a {what} tail resumes to its last whole event")
            else:
                print(first_difference(dump, before_last), file=sys.stderr)


def journal_lines(browser):
    """The console's lines about the journal since the last look."""
    return [str(entry.get("message", "")) for entry in browser.console() if "journal" in str(entry.get("message", ""))]


def check_storage_failures(browser, address):
    """A browser that stores nothing: the game says so with its own box, as
    when the score file cannot be opened on the desktop; it plays on without
    a journal, which one line on the console says."""
    box = "Failed to open highscores file!"
    journal_lines(browser)
    start(browser, address, {"seed": 1, "storage": "none"})
    texts = browser.run("return Module.page.texts;")
    check(box in texts, f"without storage the first screen shows {texts}")
    told = journal_lines(browser)
    check(len(told) == 1 and "not journaled" in told[0], f"without storage the console says {told}")
    # The thirty days end with a result for the table: its save is refused.
    replays = pathlib.Path(sys.argv[2])
    seed, keys = script_keys(replays / "thirty_days.keys")
    scores = (replays / "thirty_days.start.scores").read_text(encoding="utf-8")
    start(browser, address, {"seed": seed, "scores": scores, "storage": "refusing"})
    browser.keys(keys)
    settle(browser)
    check(browser.run("return Module.page.seen.has(arguments[0]);", box), "a refused save shows no box")
    told = journal_lines(browser)
    check(len(told) == 1 and "not journaled" in told[0], f"with storage refusing the console says {told}")
    check(not any("journal" in text for text in browser.run("return Array.from(Module.page.seen);")),
          "a refused journal shows a box")
    print("ok: a browser without storage, or refusing to store, gets the game's own box, and a game without a journal")


def main():
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    page, replays = sys.argv[1], pathlib.Path(sys.argv[2])
    trafikon = sys.argv[3] if len(sys.argv) > 3 else None
    screenshots = sys.argv[4] if len(sys.argv) > 4 else None
    if screenshots:
        os.makedirs(screenshots, exist_ok=True)
    with served(page) as address:
        with Browser(keep_profile=True) as browser:
            played = play_replays(browser, address, replays)
            check_main_screen(browser, address, screenshots)
            profile = browser.profile
            # The scores the last replay left, as a player finds them after a reload.
            last = sorted(played)[-1]
            expected_file = played[last][1]
            start(browser, address, {"seed": 1})
            dump, score_file = settle(browser)
            check(score_file == expected_file, f"after a reload the score file is {score_file!r}")
            check(high_scores(dump) == high_scores(played[last][0]), "after a reload the game shows other scores")
            print(f"ok: the scores of {last} survive a reload")
        with Browser(profile=profile) as browser:
            start(browser, address, {"seed": 1})
            dump, score_file = settle(browser)
            check(score_file == expected_file, f"after the browser's restart the score file is {score_file!r}")
            print("ok: and a restart of the browser")
        with Browser() as browser:
            check_resume(browser, address, replays, screenshots)
            check_phone_typing(browser, address, replays)
            check_mute_key(browser, address)
            check_storage_failures(browser, address)
            if trafikon:
                play_random_games(browser, address, trafikon, 12)
    if failures:
        print(f"{len(failures)} failure(s)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
