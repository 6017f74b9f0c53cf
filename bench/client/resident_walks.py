#!/usr/bin/env python3
"""Resident memory of the program with a window over five-minute walks, read
from outside: the menus through the Shop, a classic match played again at
each end, and the Shop alone.

    bench/client/resident_walks.py [--program build/test/bin/kestrova]
        [--server build/test/bin/kestrova-server] [--seconds 300]
        [--walks menus,match,shop] [--every 1] [--shots DIR] [--samples DIR]
        [--match-fast N]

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

A minute's mean depends on which screens that minute happened to hold, so
each cycle also marks one point in its drive script (the menus back on Home
after the Shop, the Shop on its Pass tab, the match on its results), where
the walk stays four seconds. Each cycle's figure is the least of the
readings taken every tenth of a second from one to three and a half seconds
after its mark (what stays held under the buffers a frame takes and gives
back), and the cycle-aligned growth is the last cycle's figure less the
second's (the first still brings screens in for the first time), and less
the first cycle's of the walk's second half, for VmRSS and the anonymous
part. Beside it, each cycle's mean over the whole cycle, and each minute and
at each point the file pages resident by what they belong to (the program's
own code, the software renderer's libraries, other files) with the major
faults over the walk (pages read from disk again: ones the kernel dropped).
A match lasts about nine minutes; --match-fast N plays N extra steps a frame
so that ten minutes hold several.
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

# The point of a cycle its figures are taken at: a wait of nothing, which
# the walks use nowhere else, so its line in the drive's log marks it.
MARK = "w:0"
MARK_LOG = "roteiro: " + MARK
SETTLE, WINDOW = 1.0, 2.5  # seconds after the mark; the walk stays four
POINT_EVERY = 0.1  # seconds between readings at a cycle's point


def keys(*names, gap=12):
    out = []
    for n in names:
        out += ["k:" + n, "w:%d" % gap]
    return out


def page(row, stay, inside=()):
    """Opens Home's row, walks it, goes back Home."""
    return ["sel:%d" % row, "k:Enter", "w:%d" % stay, *inside, "k:Escape", "w:60"]


def shop_tabs(shot, mark=()):
    steps = ["k:ArrowDown", "w:12", *keys(*["ArrowRight"] * 5), *keys(*["ArrowDown"] * 4), *keys(*["ArrowRight"] * 3)]
    steps += shot("looks") + ["k:KeyE", "w:120"] + shot("showcase") + keys(*["ArrowDown"] * 3)
    steps += ["k:KeyE", *mark, "w:240"] + shot("pass") + keys(*["ArrowDown"] * 6)
    steps += ["k:KeyE", "w:120"] + shot("diamonds") + ["k:ArrowDown", "w:12", "k:KeyE", "w:60"]
    return steps


def cycle(walk, shot):
    if walk == "menus":
        return ([MARK, "w:240"] + page(NEW_MATCH, 180, shot("new-match"))
                + page(ROAD, 240, shot("road") + keys(*["ArrowRight"] * 4))
                + page(FRIENDS, 180, shot("friends")) + page(BOARD, 180, shot("board"))
                + page(MAPS, 240, shot("maps")) + page(ACCOUNT, 180, shot("account"))
                + page(SHOP, 300, shot("shop") + shop_tabs(shot)))
    if walk == "shop":
        return shop_tabs(shot, [MARK])
    if walk == "match":
        return ["until", MARK, "w:240"] + shot("results") + ["k:Enter", "w:120"]
    raise ValueError(walk)


def drive_script(walk, shots, seconds, match_fast=0):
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
        if match_fast:
            steps += ["f:%d" % match_fast]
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


def file_pages_mib(pid, program):
    """Resident file pages by what they belong to, and the major faults so far."""
    own = driver = other = 0
    path = None
    with open("/proc/%d/smaps" % pid) as f:
        for line in f:
            head = line.split(None, 5)
            if len(head) >= 5 and "-" in head[0] and not head[0].endswith(":"):
                path = head[5].strip() if len(head) == 6 else ""
            elif line.startswith("Rss:") and path and path.startswith("/"):
                kib = int(line.split()[1])
                name = os.path.basename(path)
                if os.path.realpath(path) == program:
                    own += kib
                elif name.startswith(("libvulkan_lvp", "libLLVM", "libgallium")):
                    driver += kib
                else:
                    other += kib
    with open("/proc/%d/stat" % pid) as f:
        major = int(f.read().rsplit(")", 1)[1].split()[9])
    return own / 1024, driver / 1024, other / 1024, major


def start_xvfb():
    """An Xvfb on a display number nobody holds, and that number. Walks run
    side by side: two that saw the same number free would share one server,
    and the first to end would take the other's window with it, so a number
    counts as ours only once its lock file names our Xvfb."""
    for n in range(150, 400):
        lock = "/tmp/.X%d-lock" % n
        if os.path.exists(lock) or os.path.exists("/tmp/.X11-unix/X%d" % n):
            continue
        xvfb = subprocess.Popen(["Xvfb", ":%d" % n, "-screen", "0", "1440x900x24", "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            try:
                with open(lock) as f:
                    if int(f.read().strip() or 0) == xvfb.pid and os.path.exists("/tmp/.X11-unix/X%d" % n):
                        return xvfb, ":%d" % n
            except (OSError, ValueError):
                pass
            if xvfb.poll() is not None:
                break  # another took the number first
            time.sleep(0.1)
        xvfb.kill()
        xvfb.wait()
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
    xvfb, disp = start_xvfb()
    scratch = tempfile.mkdtemp(prefix="kestrova-walk-")
    data, folder = os.path.join(scratch, "data"), os.path.join(scratch, "server")
    os.makedirs(data)
    server = program = None
    try:
        server, port, token = start_server(args, folder)
        time.sleep(2)
        env = dict(os.environ, DISPLAY=disp, APPDATA=data, KELMIT_SEED="7", KELMIT_WINDOW="1440x810",
                   KESTROVA_TUTORIAL="0", KESTROVA_SERVER="wss://localhost:%s/ws" % port,
                   KESTROVA_CA_FILE=os.path.join(folder, "ca.pem"), KESTROVA_ACCOUNT_TOKEN=token,
                   KELMIT_DRIVE=drive_script(walk, args.shots, args.seconds, args.match_fast))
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
        # Each cycle's mark (seconds into the walk), the readings of its
        # point, and the file pages there; the file pages each minute.
        marks, points, files, minute_files = [], [], [], []
        log_at = 0
        program_path = os.path.realpath(args.program)
        start = time.monotonic()
        ticks = 0
        a_tick = min(POINT_EVERY, args.every)
        while (ticks + 1) * a_tick <= args.seconds + 1e-9:
            ticks += 1
            now = ticks * a_tick
            time.sleep(max(0.0, start + now - time.monotonic()))
            if program.poll() is not None:
                # The scratch folder goes on the way out: its log's end goes with the message.
                with open(log_path, errors="replace") as f:
                    tail = "".join(f.readlines()[-40:])
                sys.exit("%s: the program ended (status %s) %.0f s into the walk; the end of its log:\n%s" %
                         (walk, program.returncode, now, tail))
            # The drive logs each step as it runs it: a mark is placed at the
            # tick it was first seen at.
            with open(log_path, "rb") as f:
                f.seek(log_at)
                text = f.read()
            text = text[:text.rfind(b"\n") + 1]  # whole lines only
            log_at += len(text)
            for _ in range(text.count(MARK_LOG.encode())):
                marks.append(now)
                points.append([])
            sample_due = now + 1e-9 >= (len(samples) + 1) * args.every
            in_point = bool(marks) and marks[-1] + SETTLE <= now + 1e-9 < marks[-1] + SETTLE + WINDOW
            if not (sample_due or in_point):
                continue
            rss = status_mib(program.pid, "VmRSS")
            # Swapped out is still the program's own: a busy machine swaps.
            an = status_mib(program.pid, "RssAnon") + status_mib(program.pid, "VmSwap")
            if sample_due:
                # On the clock, so a walk has its seconds' worth of samples.
                samples.append(rss)
                anon.append(an)
                if len(samples) % max(1, round(60 / args.every)) == 0:
                    minute_files.append(file_pages_mib(program.pid, program_path))
            if in_point:
                points[-1].append((rss, an))
                if len(files) < len(marks):
                    files.append(file_pages_mib(program.pid, program_path))
        peak = status_mib(program.pid, "VmHWM")
        # A cycle's figure: the least of its point's readings, what stays
        # held under the buffers a frame takes and gives back (Home swings by
        # 3 MiB from one second to the next); only whole windows count.
        whole_points = [(t, p) for t, p in zip(marks, points) if t + SETTLE + WINDOW <= args.seconds and p]
        at_point = [(min(r for r, _ in p), min(a for _, a in p)) for _, p in whole_points]
        if args.samples:
            with open(os.path.join(args.samples, "%s.csv" % walk), "w") as f:
                f.write("second,vmrss_mib,rssanon_mib\n")
                for k, (rss, an) in enumerate(zip(samples, anon)):
                    f.write("%.0f,%.1f,%.1f\n" % ((k + 1) * args.every, rss, an))
            with open(os.path.join(args.samples, "%s-cycles.csv" % walk), "w") as f:
                f.write("mark_second,vmrss_mib,anonymous_mib,own_code_mib,renderer_libraries_mib,other_files_mib,"
                        "major_faults\n")
                for (t, _), (rss, an), (own, driver, other, major) in zip(whole_points, at_point, files):
                    f.write("%.1f,%.1f,%.1f,%.1f,%.1f,%.1f,%d\n" % (t, rss, an, own, driver, other, major))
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

        def cycle_mean(series, t0, t1):
            picked = [v for k, v in enumerate(series) if t0 <= (k + 1) * args.every < t1]
            return statistics.mean(picked) if picked else float("nan")

        whole = [(cycle_mean(samples, t0, t1), cycle_mean(anon, t0, t1)) for t0, t1 in zip(marks, marks[1:])]
        starts = [t for t, _ in whole_points]

        def listed(pairs, k):
            return " ".join("%.1f" % p[k] for p in pairs) or "-"

        def growth(pairs, k, since):
            # The last cycle less cycle `since` (the second: the first still
            # brings screens in for the first time), at least one cycle on.
            return "%+.1f" % (pairs[-1][k] - pairs[since][k]) if 0 <= since < len(pairs) - 1 else "n/a"

        # The walk's second half on its own: from the first cycle that
        # starts at or after its middle.
        half = next((k for k, t in enumerate(starts) if t >= args.seconds / 2), -1)
        print("%-6s cycles at %s s; at each point VmRSS %s, anonymous %s MiB; cycle-aligned growth (last less second) "
              "VmRSS %s, anonymous %s; over the second half %s, %s" %
              (walk, " ".join("%.0f" % t for t in starts) or "-", listed(at_point, 0), listed(at_point, 1),
               growth(at_point, 0, 1), growth(at_point, 1, 1), growth(at_point, 0, half), growth(at_point, 1, half)))
        print("%-6s whole cycles' means VmRSS %s, anonymous %s MiB; growth (last less second) %s, %s" %
              (walk, listed(whole, 0), listed(whole, 1), growth(whole, 0, 1), growth(whole, 1, 1)))

        def file_list(rows):
            return " ".join("%.1f/%.1f/%.1f" % r[:3] for r in rows) or "-"

        print("%-6s file pages resident (own code / renderer libraries / other, MiB) each minute: %s; at each point: "
              "%s; major faults %d over the walk" %
              (walk, file_list(minute_files), file_list(files), minute_files[-1][3] if minute_files else 0))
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
    p.add_argument("--samples", help="a folder to write each walk's samples to (WALK.csv, WALK-cycles.csv)")
    p.add_argument("--match-fast", type=int, default=0,
                   help="extra match steps a frame in the match walk, so that ten minutes hold several matches")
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
