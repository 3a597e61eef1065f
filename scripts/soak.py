#!/usr/bin/env python3
"""The three parts of scripts/soak (see there): self-play games, the folder stock and
random sessions, run through workbench-cli. usage: soak.py CLI WORK GAMES STOCK SESSIONS STEPS"""
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import time

CLI, WORK = sys.argv[1], sys.argv[2]
GAMES, STOCK, SESSIONS, STEPS = (int(a) for a in sys.argv[3:7])
REPORT = re.compile(r"ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:|"
                    r"SUMMARY: |invariant broken")
failures = []
figures = []


def run(args, cwd, timeout):
    """Runs the runner; returns (status, stdout, stderr, peak KiB, seconds)."""
    out_path, err_path = os.path.join(WORK, "out.txt"), os.path.join(WORK, "err.txt")
    start = time.time()
    with open(out_path, "wb") as out, open(err_path, "wb") as err:
        proc = subprocess.Popen([CLI] + args, cwd=cwd, stdout=out, stderr=err,
                                stdin=subprocess.DEVNULL, start_new_session=True)
        deadline = start + timeout
        while True:
            pid, status, usage = os.wait4(proc.pid, os.WNOHANG)
            if pid:
                break
            if time.time() > deadline:
                os.killpg(proc.pid, signal.SIGKILL)
                pid, status, usage = os.wait4(proc.pid, 0)
                status = -1
                break
            time.sleep(0.05)
    code = -1 if status == -1 else os.waitstatus_to_exitcode(status)
    with open(out_path, errors="replace") as f:
        out = f.read()
    with open(err_path, errors="replace") as f:
        err = f.read()
    return code, out, err, usage.ru_maxrss, time.time() - start


def fail(what):
    failures.append(what)
    print("FAIL:", what, flush=True)


# ---- 1. self-play -------------------------------------------------------------------

def self_play(n):
    folder = os.path.join(WORK, "play")
    os.makedirs(folder, exist_ok=True)
    lines = ['press board "Not paint"']
    for _ in range(n):
        lines += ['press board "Start game"', "run board Timer2 5000", "show board Timer2",
                  "data gameSteps", "data moveCount", "show board StatusBar1"]
    script = os.path.join(folder, "play.steps")
    with open(script, "w") as f:
        f.write("\n".join(lines) + "\n")
    code, out, err, peak, secs = run(["--dir", folder, "--script", script], folder, 7200)
    if code != 0 or REPORT.search(err):
        fail(f"self-play of {n} games: status {code}: {err[-2000:]}")
        return None
    timers = re.findall(r"^Timer2 = (on|off)", out, re.M)
    steps = [int(v) for v in re.findall(r"^(\d+)$", out, re.M)]
    if len(timers) != n or any(t != "off" for t in timers):
        fail(f"self-play: {timers.count('on')} of {n} games did not end")
    if "move list is full" in out:
        fail("self-play: a game ended on a full move list")
    game_steps = steps[0::2]
    return peak, secs, max(game_steps) if game_steps else 0, sum(game_steps)


def part_self_play():
    small = self_play(max(GAMES // 10, 1))
    big = self_play(GAMES)
    if not small or not big:
        return
    growth = big[0] - small[0]
    # A tenth of the games and all of them must need the same memory, within 16 MiB.
    if growth > 16 * 1024:
        fail(f"self-play: peak memory {small[0]} KiB for {max(GAMES // 10, 1)} games, "
             f"{big[0]} KiB for {GAMES}")
    figures.append(f"self-play: {GAMES} games in one process, {big[3]} moves, "
                   f"{big[1]:.0f} s, longest game {big[2]} steps, every game ended; peak "
                   f"memory {big[0] // 1024} MiB ({small[0] // 1024} MiB for "
                   f"{max(GAMES // 10, 1)} games)")


# ---- 2. the folder stock ------------------------------------------------------------

LETTERS = "abcdefghijklmnopqrs"


def game_text(rng, k):
    kind = rng.random()
    size = 19 if kind > 0.02 else 9
    moves = []
    points = [(a, b) for a in LETTERS for b in LETTERS]
    rng.shuffle(points)
    for i in range(rng.randint(0, 120)):
        colour = "B" if i % 2 == 0 else "W"
        if rng.random() < 0.02:
            moves.append(f";{colour}[]")
        else:
            a, b = points[i]
            moves.append(f";{colour}[{a}{b}]")
    result = rng.choice(["B+R", "W+2.5", "B+12.5", "W+T", "0", "?", ""])
    re_prop = f"RE[{result}]" if result else ""
    text = f"(;GM[1]FF[4]SZ[{size}]PB[b{k}]PW[w{k}]{re_prop}" + "".join(moves) + ")"
    if kind < 0.01:
        text = text[: rng.randint(0, len(text))]  # cut short
    return text


def part_stock():
    folder = os.path.join(WORK, "stock")
    games = os.path.join(folder, "games")
    for sub in ("go_0", "go_0u", "go_1", "go_1u", "games"):
        os.makedirs(os.path.join(folder, sub), exist_ok=True)
    rng = random.Random(1)
    for k in range(STOCK):
        with open(os.path.join(games, f"g{k:05d}.sgf"), "w") as f:
            f.write(game_text(rng, k))
    script = os.path.join(folder, "stock.steps")
    with open(script, "w") as f:
        f.write("answer games\npress board \"Stock from SGF folder...\"\nsettle\n"
                "show board StatusBar1\ndata stockFolder\ndata Ntek\n")
    code, out, err, peak, secs = run(["--dir", folder, "--script", script], folder, 7200)
    if code != 0 or REPORT.search(err):
        fail(f"stock: status {code}: {err[-2000:]}")
        return
    m = re.search(r"(\d+) games? written.*?(\d+) positions; (\d+) skipped", out)
    if not m:
        fail("stock: no summary in the status bar:\n" + out[-2000:])
        return
    written, positions, skipped = (int(g) for g in m.groups())
    if written + skipped != STOCK:
        fail(f"stock: {written} written + {skipped} skipped of {STOCK} games")
    # Every count file names exactly the records its record file holds.
    records = 0
    for stream in ("0", "1"):
        for name in os.listdir(os.path.join(folder, "go_" + stream)):
            size = os.path.getsize(os.path.join(folder, "go_" + stream, name))
            with open(os.path.join(folder, f"go_{stream}u", name), "rb") as f:
                count = int.from_bytes(f.read(4), "little", signed=True)
            if size != 722 * count:
                fail(f"stock: go_{stream}/{name} holds {size} bytes, its count {count}")
            records += count
    if records != positions:
        fail(f"stock: {records} records in the files, {positions} reported")
    figures.append(f"stock: {STOCK} generated games through the folder stock in {secs:.0f} s: "
                   f"{written} written ({positions} positions), {skipped} skipped; count files "
                   f"match their records; peak memory {peak // 1024} MiB")
    shutil.rmtree(folder, ignore_errors=True)


# ---- 3. random sessions -------------------------------------------------------------

WINDOWS = ["board", "table", "tree", "bench", "about"]
# Commands whose whole-table work would make a session last minutes; a session still
# reaches every other control.
SLOW = {"3 v od 62"}


def dump_controls(folder):
    found = {}
    for w in WINDOWS:
        code, out, err, _, _ = run(["--dir", folder, "open " + w, "dump " + w], folder, 600)
        if code != 0:
            print(err)
            sys.exit("soak: cannot list the controls of " + w)
        items = []
        for line in out.splitlines():
            m = re.match(r'^(\S+) \(([\w-]+)\) "(.*)" = (.*?)((?: \[[\w ]+\])*)$', line)
            if m:
                name, kind, caption, value, _ = m.groups()
                items.append((name, kind, caption, value))
        found[w] = items
    return found


def session_script(rng, found, files):
    lines = []
    for _ in range(STEPS):
        w = rng.choice(WINDOWS)
        items = found[w]
        if not items:
            continue
        name, kind, caption, value = rng.choice(items)
        if caption in SLOW:
            continue
        if rng.random() < 0.15:
            lines.append("answer " + (rng.choice(files) if rng.random() < 0.8 else "cancel"))
        if kind in ("button", "menu-item", "check-box", "radio-button"):
            lines.append(f"press {w} {name}")
        elif kind == "radio-group":
            lines.append(f"choose {w} {name} {rng.randint(0, 1)}")
        elif kind == "edit":
            text = rng.choice(["0", "1", "2", "3", "7", "13", "17", "-1", "100", "2048",
                               "65536", "999999999", "-2147483648", "abc", ""])
            lines.append(f"type {w} {name} {text}")
        elif kind == "up-down":
            lines.append(f"type {w} {name} {rng.randint(-2, 30)}")
        elif kind == "timer":
            lines.append(f"tick {w} {name} {rng.randint(1, 20)}")
        elif kind in ("canvas", "picture"):
            lines.append(f"click {w} {rng.randint(0, 700)} {rng.randint(0, 700)} "
                         + rng.choice(["left", "right"]))
    # Whatever timers are left run a bounded while, then the tables are looked at.
    lines += ["settle 3000", "data nra", "data RAZz", "data moveCount"]
    return lines


def part_sessions():
    folder = os.path.join(WORK, "sessions")
    for sub in ("TR/data", "TRR", "XXX/PR", "XXX/data", "RESUL", "video", "go_0", "go_0u",
                "go_1", "go_1u", "games", "data"):
        os.makedirs(os.path.join(folder, sub), exist_ok=True)
    rng = random.Random(7)
    for k in range(3):
        with open(os.path.join(folder, "games", f"{k}.sgf"), "w") as f:
            f.write(game_text(rng, k))
    files = ["games", "games/0.sgf", "games/1.sgf", "out.sgf", "out.dot", "out.png", "TR",
             "missing.sgf", "XXX/result.txt"]
    found = dump_controls(folder)
    count = {w: len(v) for w, v in found.items()}
    worst = 0.0
    ended = early = 0
    for k in range(SESSIONS):
        script = os.path.join(WORK, "session.steps")
        lines = session_script(random.Random(1000 + k), found, files)
        with open(script, "w") as f:
            f.write("\n".join(lines) + "\n")
        code, out, err, peak, secs = run(["--dir", folder, "--seed", str(k), "--clock",
                                          str(1700000000 + k), "--script", script], folder, 600)
        worst = max(worst, secs)
        if REPORT.search(err) or code not in (0, 2) or code == -1:
            kept = os.path.join(WORK, "..", f"wb-soak-session-{k}.steps")
            shutil.copy(script, kept)
            fail(f"session {k}: status {code} after {secs:.0f} s (script kept in "
                 f"{os.path.realpath(kept)}): {err[-3000:]}")
            continue
        if code == 2:
            # A step the runner refused: the session ended early but cleanly.
            early += 1
        ended += 1
    figures.append(f"sessions: {SESSIONS} random sessions of {STEPS} steps over all windows "
                   f"({sum(count.values())} controls), {ended} ended cleanly ({early} at a step the "
                   f"runner refused), longest "
                   f"{worst:.1f} s")


part_self_play() if GAMES > 0 else None
part_stock() if STOCK > 0 else None
part_sessions() if SESSIONS > 0 else None
print()
for line in figures:
    print(line)
if failures:
    print(f"soak: {len(failures)} failures", file=sys.stderr)
    sys.exit(1)
print("soak: no failure")
