#!/usr/bin/env python3
"""Resident memory of the program with a window over five-minute walks, read
from outside: the menus through the Shop, a classic match played again at
each end, and the Shop alone.

    bench/client/resident_walks.py [--program build/test/bin/kestrova]
        [--server build/test/bin/kestrova-server] [--seconds 300]
        [--walks menus,match,shop] [--every 1] [--shots DIR] [--samples DIR]

Each walk runs in its own Xvfb (1440 x 900), scratch data folder and game
server (our web service with a development account holding coins, diamonds,
pass XP and trophies, so the Shop, the Pass and the Road have something to
show). The program walks itself by a drive script, a cycle of steps repeated
past the walk's end; VmRSS is read every second (--every) from the first
frame on. Printed a walk: the samples a minute apart, the steady figure
(median from the first minute on), the peak (VmHWM) and the growth (the
last minute's mean less the second's), and the same two of the anonymous
part alone with what of it is swapped out (RssAnon + VmSwap: what the
program holds; the rest are pages of its files, which the kernel drops and
reads again as it likes, by a few MiB on a busy machine). --shots keeps a picture of each cycle's first pass through its
pages.
"""

import argparse
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# Home's rows, signed in with the campaign offered.
NEW_MATCH, SHOP, ROAD, FRIENDS, BOARD, MAPS, ACCOUNT = 3, 4, 5, 7, 8, 9, 10
START = 5  # New match's Start


def keys(*names, gap=12):
    out = []
    for n in names:
        out += ["k:" + n, "w:%d" % gap]
    return out


def page(row, stay, inside=()):
    """Opens Home's row, walks it, goes back Home."""
    return ["sel:%d" % row, "k:Enter", "w:%d" % stay, *inside, "k:Escape", "w:60"]


def shop_tabs(shot):
    steps = ["k:ArrowDown", "w:12", *keys(*["ArrowRight"] * 5), *keys(*["ArrowDown"] * 4), *keys(*["ArrowRight"] * 3)]
    steps += shot("looks") + ["k:KeyE", "w:120"] + shot("showcase") + keys(*["ArrowDown"] * 3)
    steps += ["k:KeyE", "w:240"] + shot("pass") + keys(*["ArrowDown"] * 6)
    steps += ["k:KeyE", "w:120"] + shot("diamonds") + ["k:ArrowDown", "w:12", "k:KeyE", "w:60"]
    return steps


def cycle(walk, shot):
    if walk == "menus":
        return (page(NEW_MATCH, 180, shot("new-match")) + page(ROAD, 240, shot("road") + keys(*["ArrowRight"] * 4))
                + page(FRIENDS, 180, shot("friends")) + page(BOARD, 180, shot("board"))
                + page(MAPS, 240, shot("maps")) + page(ACCOUNT, 180, shot("account"))
                + page(SHOP, 300, shot("shop") + shop_tabs(shot)))
    if walk == "shop":
        return shop_tabs(shot)
    if walk == "match":
        return ["until", "w:240"] + shot("results") + ["k:Enter", "w:120"]
    raise ValueError(walk)


def drive_script(walk, shots, seconds):
    taken = set()

    def shot(name):
        # One picture a page, the first time the walk passes it.
        if not shots or name in taken:
            return []
        taken.add(name)
        return ["s:" + os.path.join(shots, "%s-%s.png" % (walk, name))]

    steps = ["w:240"]
    if walk == "shop":
        steps += ["sel:%d" % SHOP, "k:Enter", "w:300"]
    if walk == "match":
        steps += ["sel:%d" % NEW_MATCH, "k:Enter", "w:120", "sel:%d" % START, "k:Enter"]
    # More cycles than the walk's time holds, even at full speed.
    frames_a_cycle = sum(int(s[2:]) for s in cycle(walk, lambda _: []) if s.startswith("w:")) or 600
    for _ in range(seconds * 60 // frames_a_cycle + 2):
        steps += cycle(walk, shot)
    return ", ".join(steps)


def status_mib(pid, field):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1]) / 1024
    return float("nan")


def free_display():
    for n in range(150, 400):
        if not os.path.exists("/tmp/.X%d-lock" % n) and not os.path.exists("/tmp/.X11-unix/X%d" % n):
            return n
    sys.exit("no free X display number")


def start_server(args, folder):
    made = subprocess.run([args.server, "dev-account", "Ana", "--folder", folder, "--coins", "3000", "--diamonds",
                           "2000", "--pass-xp", "12000", "--trophies", "850"], capture_output=True, text=True,
                          check=True)
    token = made.stdout.strip().splitlines()[-1]
    server = subprocess.Popen([args.server, "--folder", folder, "--port", "0"], stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, text=True)
    port = None
    for line in server.stdout:
        m = re.search(r"wss://[^:]+:(\d+)/ws", line)
        if m:
            port = m.group(1)
            break
    if not port:
        server.kill()
        sys.exit("the game server did not say its port")
    # Its log is not read again; it must not fill a pipe nobody empties.
    subprocess.Popen(["cat"], stdin=server.stdout, stdout=subprocess.DEVNULL)
    return server, port, token


def one_walk(args, walk):
    display = free_display()
    disp = ":%d" % display
    scratch = tempfile.mkdtemp(prefix="kestrova-walk-")
    data, folder = os.path.join(scratch, "data"), os.path.join(scratch, "server")
    os.makedirs(data)
    xvfb = subprocess.Popen(["Xvfb", disp, "-screen", "0", "1440x900x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    server = program = None
    try:
        server, port, token = start_server(args, folder)
        time.sleep(2)
        env = dict(os.environ, DISPLAY=disp, APPDATA=data, KELMIT_SEED="7", KELMIT_WINDOW="1440x810",
                   KESTROVA_TUTORIAL="0", KESTROVA_SERVER="wss://localhost:%s/ws" % port,
                   KESTROVA_CA_FILE=os.path.join(folder, "ca.pem"), KESTROVA_ACCOUNT_TOKEN=token,
                   KELMIT_DRIVE=drive_script(walk, args.shots, args.seconds))
        for n in ("KESTROVA_WINDOW", "KESTROVA_TOUCH", "KELMIT_TOUCH", "KELMIT_BENCH"):
            env.pop(n, None)
        log_path = os.path.join(scratch, "log.txt")
        log = open(log_path, "w+")
        program = subprocess.Popen([args.program], env=env, stdout=log, stderr=subprocess.STDOUT)
        for _ in range(600):
            with open(log_path) as f:
                if "first frame presented" in f.read():
                    break
            time.sleep(0.1)
        samples, anon = [], []
        start = time.monotonic()
        while time.monotonic() - start < args.seconds:
            # On the clock, so a walk has its seconds' worth of samples.
            time.sleep(max(0.0, start + (len(samples) + 1) * args.every - time.monotonic()))
            if program.poll() is not None:
                sys.exit("%s: the program ended (status %s); its log: %s" % (walk, program.returncode, log_path))
            samples.append(status_mib(program.pid, "VmRSS"))
            # Swapped out is still the program's own: a busy machine swaps.
            anon.append(status_mib(program.pid, "RssAnon") + status_mib(program.pid, "VmSwap"))
        peak = status_mib(program.pid, "VmHWM")
        if args.samples:
            with open(os.path.join(args.samples, "%s.csv" % walk), "w") as f:
                f.write("second,vmrss_mib,rssanon_mib\n")
                for k, (rss, an) in enumerate(zip(samples, anon)):
                    f.write("%.0f,%.1f,%.1f\n" % ((k + 1) * args.every, rss, an))
        program.terminate()
        program.wait(timeout=20)
        program = None
        a_minute = max(1, round(60 / args.every))
        steady = statistics.median(samples[a_minute:])
        def growth_of(series):
            return statistics.mean(series[-a_minute:]) - statistics.mean(series[a_minute:2 * a_minute])

        every_minute = " ".join("%.1f" % s for s in samples[a_minute - 1::a_minute])
        print("%-6s VmRSS each minute: %s MiB; steady %.1f, peak %.1f, growth %+.1f MiB (samples %.1f-%.1f); "
              "anonymous %.1f, growth %+.1f" %
              (walk, every_minute, steady, peak, growth_of(samples), min(samples[a_minute:]), max(samples[a_minute:]),
               statistics.median(anon[a_minute:]), growth_of(anon)))
        sys.stdout.flush()
    finally:
        # A walk that failed part way leaves nothing running behind it.
        for p in (program, server):
            if p is not None:
                p.kill()
                p.wait()
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(scratch, ignore_errors=True)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--program", default=os.path.join(REPO, "build/test/bin/kestrova"))
    p.add_argument("--server", default=os.path.join(REPO, "build/test/bin/kestrova-server"))
    p.add_argument("--seconds", type=int, default=300)
    p.add_argument("--walks", default="menus,match,shop")
    p.add_argument("--every", type=float, default=1.0, help="seconds between samples")
    p.add_argument("--shots")
    p.add_argument("--samples", help="a folder to write each walk's samples to (WALK.csv)")
    args = p.parse_args()
    # Stopped from outside (a time limit, an engineer's kill), the walk still
    # ends its programs and removes its scratch folder on the way out.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    if args.seconds < 150:
        sys.exit("a walk needs at least two and a half minutes: the first is left out")
    if not shutil.which("Xvfb"):
        sys.exit("Xvfb is needed (apt-get install xvfb)")
    for folder in (args.shots, args.samples):
        if folder:
            os.makedirs(folder, exist_ok=True)
    for walk in args.walks.split(","):
        one_walk(args, walk)


if __name__ == "__main__":
    main()
