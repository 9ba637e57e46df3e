#!/usr/bin/env python3
"""Kills two games that share one data directory, again and again, at random moments.

Two headless bots play on one data directory. Every so often one of them is killed with SIGKILL
(while it starts, reads, writes or plays) and started again with a new seed. Between kills the
store is read as another program would see it: every value read there is a finished write.

At the end, and after every kill, the store must be sound (SQLite's integrity check, no file
moved aside as damaged), no record or counter may ever have gone down between two reads, and
each must be at least the highest value ever read. A build with the leaderboard service keeps
leaderboards.json beside the store: it must always read as whole JSON and its scores must never
go down either. Prints the figures; exits 1 on any failure.

    tools/reliability/kill_test.py --binary build/idiom-hunt --kills 1000
"""

import argparse
import json
import os
import random
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

GROWING = ("kSimplyMaxLevelKey", "kMediumMaxLevelKey", "kHardMaxLevelKey", "EnterGameNumKey")


def read_store(path):
    """The store's rows, or None while there is no readable store yet."""
    if not os.path.exists(path):
        return None
    try:
        db = sqlite3.connect(f"file:{path}?mode=ro", uri=True, timeout=5)
        try:
            return dict(db.execute("SELECT key, value FROM prefs").fetchall())
        finally:
            db.close()
    except sqlite3.OperationalError:
        return None  # created but without its table yet, or a log only a writer may recover


def integrity(path):
    db = sqlite3.connect(path, timeout=5)  # read-write: recovers what a killed game left in its journal or log
    try:
        return db.execute("PRAGMA integrity_check").fetchone()[0]
    finally:
        db.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default="build/idiom-hunt")
    parser.add_argument("--kills", type=int, default=1000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--max-delay", type=float, default=0.25, help="longest wait before a kill, seconds")
    args = parser.parse_args()

    rng = random.Random(args.seed)
    data = tempfile.mkdtemp(prefix="idiom-hunt-kill-")
    store = os.path.join(data, "prefs.sqlite3")
    next_seed = [args.seed * 1000]

    def start():
        next_seed[0] += 1
        return subprocess.Popen(
            [args.binary, "--headless", "--autoplay", "100000000", "--network", "online",
             "--seed", str(next_seed[0]), "--data-dir", data],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    highest = {key: 0 for key in GROWING}
    best_scores = {}
    failures = []
    reads = 0
    boards = os.path.join(data, "leaderboards.json")

    def observe_boards():
        if not os.path.exists(boards):
            return
        try:
            with open(boards, encoding="utf-8") as f:
                scores = json.load(f)["scores"]
        except (OSError, ValueError, KeyError) as e:
            failures.append(f"leaderboards.json does not read: {e}")
            return
        for board, score in scores.items():
            if score < best_scores.get(board, score):
                failures.append(f"{board} went down from {best_scores[board]} to {score}")
            best_scores[board] = max(best_scores.get(board, score), score)

    def observe():
        nonlocal reads
        observe_boards()
        rows = read_store(store)
        if rows is None:
            return
        reads += 1
        for key in GROWING:
            value = rows.get(key)
            if value is None:
                continue
            if value < highest[key]:
                failures.append(f"{key} went down from {highest[key]} to {value}")
            highest[key] = max(highest[key], value)

    games = [start(), start()]
    began = time.monotonic()
    for kill in range(args.kills):
        deadline = time.monotonic() + rng.uniform(0.0, args.max_delay)
        while time.monotonic() < deadline:
            observe()
            time.sleep(0.005)
        victim = rng.randrange(2)
        if games[victim].poll() is not None:
            failures.append(f"game {victim} ended by itself with code {games[victim].returncode}")
        games[victim].send_signal(signal.SIGKILL)
        games[victim].wait()
        if os.path.exists(store) and integrity(store) != "ok":
            failures.append(f"kill {kill}: the store fails the integrity check")
        observe()
        games[victim] = start()
        if failures:
            break
    for game in games:
        game.send_signal(signal.SIGKILL)
        game.wait()
    seconds = time.monotonic() - began

    final = read_store(store) or {}
    for key in GROWING:
        if final.get(key, 0) < highest[key]:
            failures.append(f"{key} ends at {final.get(key)}, below {highest[key]} read before")
    aside = [name for name in os.listdir(data) if ".corrupt-" in name]
    if aside:
        failures.append("stores moved aside as damaged: " + ", ".join(aside))

    print(f"kill test: {kill + 1} kills of two games on one store in {seconds:.0f} s, {reads} reads of the store, "
          f"{len(aside)} stores damaged; records {final.get('kSimplyMaxLevelKey')}/"
          f"{final.get('kMediumMaxLevelKey')}/{final.get('kHardMaxLevelKey')}, "
          f"{final.get('EnterGameNumKey')} menu visits"
          + (f"; leaderboards {best_scores}" if best_scores else ""))
    for failure in failures:
        print("kill test: " + failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
