#!/usr/bin/env python3
"""Start-up time and peak memory of the real game under Xvfb, run by hand.

  launch   milliseconds from starting the executable to its window being mapped
           on the X server, on a later start: the data folder has been through a
           first run already, so the consent screen and the first-run game are
           behind it.
  memory   peak anonymous memory (RssAnon, sampled every 2 ms) and peak resident
           memory of a new game (10_100 unless --pattern) opened by --play and
           left until its pieces have been dealt, with Mesa's software renderer
           held to LP_NUM_THREADS threads. Each run has its own copy of the data
           folder, so none resumes the game an earlier run left.

Every run uses its own Xvfb server (display :97) and a temporary data folder, so
runs repeat. Needs Xvfb, xwininfo and xev (x11-utils).

  bench/launch_and_memory.py [--game build/bin/jigsaw] [--runs 15] [--pattern 20_400]
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

DISPLAY = ":97"
CONSENT = b'{"accepted":true,"name":"GDPRData","hideFlags":0}'
PUZZLE = "Categories_flowers_01"
# Game seconds: the start animation has dealt the pieces into the tray by then.
OPEN_SECONDS = "8"


def start_xvfb():
    server = subprocess.Popen(["Xvfb", DISPLAY, "-screen", "0", "1080x1920x24", "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(500):
        if subprocess.run(["xwininfo", "-display", DISPLAY, "-root"], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode == 0:
            return server
        time.sleep(0.01)
    server.kill()
    sys.exit("Xvfb did not start")


def game_env():
    env = dict(os.environ, DISPLAY=DISPLAY, QT_QPA_PLATFORM="xcb")
    env.setdefault("LP_NUM_THREADS", "2")
    return env


def later_start_folder(game):
    """A data folder that has had its first run (consent given, first-run game played)."""
    folder = tempfile.mkdtemp(prefix="jigsaw-bench-")
    os.makedirs(os.path.join(folder, "Data"))
    with open(os.path.join(folder, "Data", "Meridian_GDPRData.json"), "wb") as record:
        record.write(CONSENT)
    subprocess.run([game, "--data-dir", folder, "--unthrottled", "--quit-after", "2"], env=game_env(),
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120, check=True)
    return folder


def launch_ms(game, folder):
    watcher = subprocess.Popen(["stdbuf", "-oL", "xev", "-display", DISPLAY, "-root", "-event", "substructure"],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    time.sleep(0.3)  # xev is listening
    begin = time.monotonic()
    process = subprocess.Popen([game, "--data-dir", folder, "--quit-after", "1"], env=game_env(),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    mapped = None
    for line in watcher.stdout:
        if line.startswith("MapNotify"):
            mapped = time.monotonic()
            break
    watcher.kill()
    watcher.wait()
    process.wait(timeout=60)
    return None if mapped is None else (mapped - begin) * 1000.0


def status_kib(pid, key):
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith(key + ":"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def peak_memory(game, later_start, pattern):
    folder = tempfile.mkdtemp(prefix="jigsaw-bench-game-")
    shutil.copytree(later_start, folder, dirs_exist_ok=True)
    process = subprocess.Popen([game, "--data-dir", folder, "--play", PUZZLE, "--pattern", pattern,
                                "--quit-after", OPEN_SECONDS], env=game_env(),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    anon = resident = 0
    while process.poll() is None:
        value = status_kib(process.pid, "RssAnon")
        if value:
            anon = max(anon, value)
        value = status_kib(process.pid, "VmHWM")
        if value:
            resident = max(resident, value)
        time.sleep(0.002)
    shutil.rmtree(folder, ignore_errors=True)
    return anon / 1024.0, resident / 1024.0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", default="build/bin/jigsaw")
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--pattern", default="10_100")
    options = parser.parse_args()
    game = os.path.abspath(options.game)

    server = start_xvfb()
    folder = later_start_folder(game)
    try:
        launches = [ms for ms in (launch_ms(game, folder) for _ in range(options.runs)) if ms is not None]
        memories = [peak_memory(game, folder, options.pattern) for _ in range(max(3, options.runs // 5))]
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(folder, ignore_errors=True)
    if not launches:
        sys.exit("the window was never mapped")
    print(f"launch to window mapped (later start): median {statistics.median(launches):.0f} ms, "
          f"min {min(launches):.0f} ms over {len(launches)} runs")
    anon = [m[0] for m in memories]
    resident = [m[1] for m in memories]
    print(f"peak anonymous memory, {options.pattern} open: median {statistics.median(anon):.1f} MiB "
          f"(peak resident {statistics.median(resident):.1f} MiB) over {len(memories)} runs, "
          f"LP_NUM_THREADS={game_env()['LP_NUM_THREADS']}")


if __name__ == "__main__":
    main()
