#!/usr/bin/env python3
"""The three parts of scripts/soak (see there): self-play games, the folder stock and
random sessions, run through workbench-cli, JOBS runner processes at a time.
usage: soak.py CLI WORK GAMES STOCK SESSIONS STEPS JOBS"""
import os
import queue
import random
import re
import shutil
import signal
import subprocess
import sys
import threading
import time
from concurrent.futures import ThreadPoolExecutor

CLI, WORK = sys.argv[1], sys.argv[2]
GAMES, STOCK, SESSIONS, STEPS, JOBS = (int(a) for a in sys.argv[3:8])
REPORT = re.compile(r"ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:|"
                    r"SUMMARY: |invariant broken")
failures = []
figures = []
lock = threading.Lock()


def figure(line):
    """Keeps a figure for the summary and shows it at once (the parts take a while)."""
    with lock:
        figures.append(line)
        print(line, flush=True)


def run(args, cwd, timeout, env=None):
    """Runs the runner; returns (status, stdout, stderr, peak KiB, seconds)."""
    tag = threading.get_ident()
    out_path, err_path = os.path.join(WORK, f"out{tag}.txt"), os.path.join(WORK, f"err{tag}.txt")
    start = time.time()
    with open(out_path, "wb") as out, open(err_path, "wb") as err:
        proc = subprocess.Popen([CLI] + args, cwd=cwd, stdout=out, stderr=err,
                                stdin=subprocess.DEVNULL, start_new_session=True, env=env)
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
    os.remove(out_path)
    os.remove(err_path)
    return code, out, err, usage.ru_maxrss, time.time() - start


def fail(what):
    with lock:
        failures.append(what)
        print("FAIL:", what, flush=True)


# ---- 1. self-play -------------------------------------------------------------------

def self_play(n):
    folder = os.path.join(WORK, f"play{n}")
    os.makedirs(folder, exist_ok=True)
    lines = ['press board "Not paint"']
    for _ in range(n):
        lines += ['press board "Start game"', "run board Timer2 5000", "show board Timer2",
                  "data gameSteps", "data moveCount", "show board StatusBar1"]
    script = os.path.join(folder, "play.steps")
    with open(script, "w") as f:
        f.write("\n".join(lines) + "\n")
    # The sanitizer keeps freed memory aside (256 MiB by default) to catch late uses, so
    # the peak would grow with the work done until that is full: the self-play runs keep
    # 4 MiB aside, and their peaks compare the program's own memory.
    env = dict(os.environ)
    env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":quarantine_size_mb=4"
    code, out, err, peak, secs = run(["--dir", folder, "--script", script], folder, 7200, env)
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


def part_self_play(pool):
    small_run = pool.submit(self_play, GAMES)  # the long one first
    small, big = pool.submit(self_play, max(GAMES // 10, 1)).result(), small_run.result()
    if not small or not big:
        return
    growth = big[0] - small[0]
    # A tenth of the games and all of them must need the same memory, within 16 MiB.
    if growth > 16 * 1024:
        fail(f"self-play: peak memory {small[0]} KiB for {max(GAMES // 10, 1)} games, "
             f"{big[0]} KiB for {GAMES}")
    figure(f"self-play: {GAMES} games in one process, {big[3]} moves, "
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


def part_stock(pool):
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
    code, out, err, peak, secs = pool.submit(run, ["--dir", folder, "--script", script], folder,
                                             7200).result()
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
    figure(f"stock: {STOCK} generated games through the folder stock in {secs:.0f} s: "
           f"{written} written ({positions} positions), {skipped} skipped; count "
           f"files match their records; peak memory {peak // 1024} MiB")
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


def session_folder(name):
    folder = os.path.join(WORK, name)
    for sub in ("TR/data", "TRR", "XXX/PR", "XXX/data", "RESUL", "video", "go_0", "go_0u",
                "go_1", "go_1u", "games", "data"):
        os.makedirs(os.path.join(folder, sub), exist_ok=True)
    rng = random.Random(7)
    for k in range(3):
        with open(os.path.join(folder, "games", f"{k}.sgf"), "w") as f:
            f.write(game_text(rng, k))
    return folder


def part_sessions(pool, workers):
    """Runs the sessions on `workers` runner processes at a time, each in a working folder
    of its own that its sessions share one after another."""
    files = ["games", "games/0.sgf", "games/1.sgf", "out.sgf", "out.dot", "out.png", "TR",
             "missing.sgf", "XXX/result.txt"]
    found = dump_controls(session_folder("controls"))
    count = {w: len(v) for w, v in found.items()}
    folders = queue.Queue()
    for w in range(workers):
        folders.put(session_folder(f"sessions{w}"))

    done = [0]

    def one(k):
        folder = folders.get()
        try:
            script = os.path.join(WORK, f"session{k}.steps")
            lines = session_script(random.Random(1000 + k), found, files)
            with open(script, "w") as f:
                f.write("\n".join(lines) + "\n")
            code, out, err, peak, secs = run(["--dir", folder, "--seed", str(k), "--clock",
                                              str(1700000000 + k), "--script", script], folder, 600)
            if REPORT.search(err) or code not in (0, 2) or code == -1:
                kept = os.path.join(WORK, "..", f"wb-soak-session-{k}.steps")
                shutil.copy(script, kept)
                fail(f"session {k}: status {code} after {secs:.0f} s (script kept in "
                     f"{os.path.realpath(kept)}): {err[-3000:]}")
                return secs, None
            os.remove(script)
            with lock:
                done[0] += 1
                if done[0] % 50 == 0:
                    print(f"sessions: {done[0]} of {SESSIONS} done", flush=True)
            # Status 2: a step the runner refused; the session ended early but cleanly.
            return secs, code
        finally:
            folders.put(folder)

    start = time.time()
    results = [r.result() for r in [pool.submit(one, k) for k in range(SESSIONS)]]
    worst = max((secs for secs, _ in results), default=0.0)
    ended = sum(1 for _, code in results if code is not None)
    early = sum(1 for _, code in results if code == 2)
    figure(f"sessions: {SESSIONS} random sessions of {STEPS} steps over all windows "
           f"({sum(count.values())} controls) in {time.time() - start:.0f} s, {ended} "
           f"ended cleanly ({early} at a step the runner refused), longest "
           f"{worst:.1f} s")


# The parts run side by side, JOBS runner processes at a time (each self-play run is one
# process; the sessions are spread over the rest).
start = time.time()
with ThreadPoolExecutor(max_workers=JOBS) as pool, ThreadPoolExecutor(max_workers=3) as parts:
    waits = []
    if GAMES > 0:
        waits.append(parts.submit(part_self_play, pool))
    if STOCK > 0:
        waits.append(parts.submit(part_stock, pool))
    if SESSIONS > 0:
        waits.append(parts.submit(part_sessions, pool, JOBS))
    for w in waits:
        w.result()
print()
for line in figures:
    print(line)
print(f"soak: {time.time() - start:.0f} s with {JOBS} runner processes at a time")
if failures:
    print(f"soak: {len(failures)} failures", file=sys.stderr)
    sys.exit(1)
print("soak: no failure")
