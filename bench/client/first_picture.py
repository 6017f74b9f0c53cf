#!/usr/bin/env python3
"""The first pictures of the program as a player sees them: the screen of an
X display grabbed from outside as fast as it can be read, from the moment the
program is started, then each grab set against the settled picture.

    bench/client/first_picture.py [--program build/test/bin/kestrova]
        [--seconds 3] [--runs 5] [--shots DIR] [--resident-at 14]

Starts its own Xvfb (1440 x 900) for each run and a scratch data folder, so
no player's settings steer the figures. For each run it prints when the
first picture with content appeared, when the picture first came within
`--close` of the settled one (the last grab; the Home's hero and particles
move, so "the same" is most of the screen to within a few steps), and the
log's start-up lines, and the program's resident peak (VmHWM) by the end of
the run; then the medians over the runs. With --resident-at the program
stays on Home, ungrabbed, until that many seconds after its start, and its
resident memory (VmRSS, and RssAnon: what it holds itself) and peak are read
then. With --shots the grabs are written as PPM files with their times in
their names.
"""

import argparse
import ctypes
import ctypes.util
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

WIDTH, HEIGHT = 1440, 900


class XImage(ctypes.Structure):
    _fields_ = [
        ("width", ctypes.c_int),
        ("height", ctypes.c_int),
        ("xoffset", ctypes.c_int),
        ("format", ctypes.c_int),
        ("data", ctypes.POINTER(ctypes.c_ubyte)),
        ("byte_order", ctypes.c_int),
        ("bitmap_unit", ctypes.c_int),
        ("bitmap_bit_order", ctypes.c_int),
        ("bitmap_pad", ctypes.c_int),
        ("depth", ctypes.c_int),
        ("bytes_per_line", ctypes.c_int),
        ("bits_per_pixel", ctypes.c_int),
    ]


def open_x():
    x = ctypes.CDLL(ctypes.util.find_library("X11"))
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XGetImage.restype = ctypes.POINTER(XImage)
    x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                            ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x.XDestroyImage = None  # a macro; the image is freed through XFree below
    x.XFree.argtypes = [ctypes.c_void_p]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return x


def grab(x, display, root):
    img = x.XGetImage(display, root, 0, 0, WIDTH, HEIGHT, 0xFFFFFFFF, 2)  # ZPixmap
    if not img:
        return None
    im = img.contents
    data = ctypes.string_at(im.data, im.bytes_per_line * im.height)
    x.XFree(im.data)
    x.XFree(img)
    return data


# Every 7th pixel of every 5th row: enough to tell a picture from another.
def sample(data):
    out = bytearray()
    stride = WIDTH * 4
    for y in range(0, HEIGHT, 5):
        row = data[y * stride:(y + 1) * stride]
        out += row[0::28] + row[1::28] + row[2::28]
    return bytes(out)


def close_to(a, b, step=12):
    differ = sum(1 for p, q in zip(a, b) if abs(p - q) > step)
    return differ / max(len(a), 1)


def write_ppm(path, data):
    rgb = bytearray(WIDTH * HEIGHT * 3)
    rgb[0::3] = data[2::4]
    rgb[1::3] = data[1::4]
    rgb[2::3] = data[0::4]
    with open(path, "wb") as f:
        f.write(b"P6 %d %d 255\n" % (WIDTH, HEIGHT))
        f.write(rgb)


def one_run(args, run, x):
    disp = ":%d" % (170 + run)
    xvfb = subprocess.Popen(["Xvfb", disp, "-screen", "0", "%dx%dx24" % (WIDTH, HEIGHT), "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    display = None
    for _ in range(200):
        display = x.XOpenDisplay(disp.encode())
        if display:
            break
        time.sleep(0.02)
    if not display:
        xvfb.kill()
        sys.exit("Xvfb did not start")
    root = x.XDefaultRootWindow(display)
    data_dir = tempfile.mkdtemp(prefix="kestrova-first-picture-")
    env = dict(os.environ, DISPLAY=disp, APPDATA=data_dir, KELMIT_SEED="7", KELMIT_WINDOW="1440x810")
    for n in ("KESTROVA_WINDOW", "KESTROVA_TOUCH", "KELMIT_TOUCH", "KESTROVA_GPU_PICTURE"):
        env.pop(n, None)
    log = open(os.path.join(data_dir, "log.txt"), "w+")
    blank = grab(x, display, root)
    blank_sample = sample(blank)
    started = time.monotonic()
    program = subprocess.Popen([args.program], env=env, stdout=log, stderr=subprocess.STDOUT)
    grabs = []
    while time.monotonic() - started < args.seconds:
        data = grab(x, display, root)
        if data is not None:
            grabs.append((time.monotonic() - started, data))
    if args.resident_at:
        time.sleep(max(0.0, args.resident_at - (time.monotonic() - started)))
    peak = resident = anon = None
    try:
        with open("/proc/%d/status" % program.pid) as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    peak = int(line.split()[1]) / 1024
                elif line.startswith("VmRSS:"):
                    resident = int(line.split()[1]) / 1024
                elif line.startswith("RssAnon:"):
                    anon = int(line.split()[1]) / 1024
    except OSError:
        pass
    program.terminate()
    try:
        program.wait(5)
    except subprocess.TimeoutExpired:
        program.kill()
    x.XCloseDisplay(display)
    xvfb.terminate()
    xvfb.wait()
    log.seek(0)
    startup = [line.strip() for line in log if "start-up:" in line]
    shutil.rmtree(data_dir, ignore_errors=True)

    settled = sample(grabs[-1][1])
    first_content = complete = None
    for t, data in grabs:
        s = sample(data)
        if first_content is None and close_to(s, blank_sample, 4) > 0.01:
            first_content = t
        if complete is None and close_to(s, settled) < args.close:
            complete = t
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
        last = None
        for t, data in grabs:
            if data != last:
                write_ppm(os.path.join(args.shots, "run%d-%06.3f.ppm" % (run, t)), data)
            last = data
    gaps = [b[0] - a[0] for a, b in zip(grabs, grabs[1:])]
    return first_content, complete, startup, statistics.median(gaps) if gaps else 0, peak, resident, anon


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--program", default="build/test/bin/kestrova")
    p.add_argument("--seconds", type=float, default=3.0)
    p.add_argument("--runs", type=int, default=5)
    p.add_argument("--close", type=float, default=0.05, help="share of sampled bytes allowed to differ")
    p.add_argument("--shots")
    p.add_argument("--resident-at", type=float, help="read the resident memory this many seconds after the start")
    args = p.parse_args()
    x = open_x()
    firsts, completes, peaks, residents = [], [], [], []
    for run in range(args.runs):
        load = os.getloadavg()[0]
        first, complete, startup, gap, peak, resident, anon = one_run(args, run, x)
        print("run %d (load %.0f, a grab every %.0f ms): first content %s s, complete %s s; resident peak %s MiB, "
              "%s MiB at the end (anonymous %s)" %
              (run, load, gap * 1e3, "%.3f" % first if first is not None else "-",
               "%.3f" % complete if complete is not None else "-", "%.0f" % peak if peak else "-",
               "%.1f" % resident if resident else "-", "%.1f" % anon if anon else "-"))
        if peak:
            peaks.append(peak)
        if resident:
            residents.append(resident)
        for line in startup:
            print("    " + line[line.find("start-up:"):])
        if first is not None:
            firsts.append(first)
        if complete is not None:
            completes.append(complete)
    if completes:
        print("median: first content %.3f s, complete %.3f s" % (statistics.median(firsts), statistics.median(completes)))
    if peaks:
        print("median resident peak %.0f MiB, at the end %.1f MiB" % (statistics.median(peaks),
                                                                     statistics.median(residents)))


if __name__ == "__main__":
    main()
