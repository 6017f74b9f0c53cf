#!/usr/bin/env python3
"""Resident memory of the program with a window: in the menu, in a campaign
level with one creature kind, and in a level with every creature kind of the
carried enemy file on screen at once.

    bench/client/campaign_resident.py [--program build/test/bin/kestrova]
        [--seconds 25] [--shots DIR]

Each scene runs in its own Xvfb (1440 x 900) and scratch data folder. The
levels are played from a scratch copy of content/campaign with one more test
level, written here: a grid with one of each kind the enemy file names (the
eel in a pool of its own). The first-run help and the level's goal card are
passed with Return (--presses; --shots shows where each run stood), and
VmRSS is read every five seconds from then on (from four seconds after the
first frame in the menu). Needs Xvfb and xdotool.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

LAYOUT = [
    "#####################",
    "#12.................#",
    "#.#.#.#.#.#.#.#.#.#.#",
    "#...................#",
    "#.#.#.#.#.#.#.#.#.#.#",
    "#...................#",
    "#.#.#.#.#.#.#.#.#.#.#",
    "#...................#",
    "#.#.#.#.#.#.#.#.#.#.#",
    "#~~~................#",
    "#~#~#.#.#.#.#.#.#.#.#",
    "#~~~..............34#",
    "#####################",
]
WATER_KINDS = ("enguia",)


def kinds_of(enemy_file):
    with open(enemy_file, encoding="utf-8") as f:
        return re.findall(r"^\[([a-z_]+)\]\s*$", f.read(), re.M)


def every_kind_level(kinds):
    letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
    actors = [["."] * len(LAYOUT[0]) for _ in LAYOUT]
    spots = [(r, c) for r in (3, 5, 7) for c in range(3, 19, 2)] + [(r, c) for r in (1, 9) for c in range(5, 17, 2)]
    legend = []
    dry = [k for k in kinds if k not in WATER_KINDS]
    wet = [k for k in kinds if k in WATER_KINDS]
    if len(dry) > len(spots) or len(wet) > 1:
        sys.exit("more kinds than the level has room for")
    for i, kind in enumerate(dry + wet):
        r, c = spots[i] if kind in dry else (9, 2)
        actors[r][c] = letters[i]
        legend.append('%s = { tipo = "%s" }' % (letters[i], kind))
    return "\n".join([
        'id = "teste-todos"',
        'nome = { pt = "Todos", en = "All", es = "Todos" }',
        'objetivo = { tipo = "sobreviver", ondas = [] }',
        "tempo = 180", "alvo = 60", "semente = 9", "caixotes = 0",
        "piso = { bombas = 2, fogo = 2 }", 'sorteio = [["bomba", 2], ["fogo", 2]]',
        "layout = '''", *LAYOUT, "'''",
        "atores = '''", *("".join(row) for row in actors), "'''",
        "", "[legenda]", *legend, "",
    ])


def rss_mib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return float("nan")


def one_scene(args, name, extra_env, press, display_no):
    disp = ":%d" % display_no
    xvfb = subprocess.Popen(["Xvfb", disp, "-screen", "0", "1440x900x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    data_dir = tempfile.mkdtemp(prefix="kestrova-resident-")
    program = None
    try:
        time.sleep(2)
        env = dict(os.environ, DISPLAY=disp, APPDATA=data_dir, KELMIT_SEED="7", KELMIT_WINDOW="1440x810",
                   KELMIT_CAMPAIGN_NO_SAVE="1", **extra_env)
        for n in ("KESTROVA_WINDOW", "KESTROVA_TOUCH", "KELMIT_TOUCH"):
            env.pop(n, None)
        log = open(os.path.join(data_dir, "log.txt"), "w+")
        program = subprocess.Popen([args.program], env=env, stdout=log, stderr=subprocess.STDOUT)
        # On a loaded machine the start-up takes a while: wait for its first
        # frame (at most a minute), then for the page's own start.
        for _ in range(600):
            with open(os.path.join(data_dir, "log.txt")) as f:
                if "first frame presented" in f.read():
                    break
            time.sleep(0.1)
        time.sleep(4)
        if press:
            # A fresh data folder shows the first-run help's pages before the
            # level's goal card: Return through all of them.
            for _ in range(press):
                subprocess.run(["xdotool", "key", "Return"], env=env, check=False)
                time.sleep(1.5)
        samples = []
        for t in range(5, args.seconds + 1, 5):
            time.sleep(5)
            samples.append(rss_mib(program.pid))
            if args.shots and t == 5:
                subprocess.run(["import", "-window", "root", os.path.join(args.shots, name + ".png")], env=env,
                               check=False)
        program.terminate()
        program.wait(timeout=20)
        program = None
        log.seek(0)
        pages = re.findall(r"atlas page (\S+) loaded on demand", log.read())
        print("%-10s VmRSS every 5 s: %s MiB; pages loaded on demand: %s" %
              (name, " ".join("%.1f" % s for s in samples), " ".join(pages) or "none"))
    finally:
        # A run that failed part way leaves no program behind on its display.
        if program is not None:
            program.kill()
            program.wait()
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(data_dir, ignore_errors=True)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--program", default=os.path.join(REPO, "build/test/bin/kestrova"))
    p.add_argument("--seconds", type=int, default=25)
    p.add_argument("--shots")
    p.add_argument("--presses", type=int, default=4, help="Returns from the help's first page into the level")
    args = p.parse_args()
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            sys.exit("%s is needed (apt-get install %s)" % (tool, "xvfb" if tool == "Xvfb" else tool))
    campaign = tempfile.mkdtemp(prefix="kestrova-resident-campaign-")
    try:
        root = os.path.join(campaign, "campanha")
        shutil.copytree(os.path.join(REPO, "content/campaign"), root)
        kinds = kinds_of(os.path.join(root, "inimigos.toml"))
        with open(os.path.join(root, "fases/teste/teste-todos.toml"), "w", encoding="utf-8") as f:
            f.write(every_kind_level(kinds))
        print("%d kinds: %s" % (len(kinds), " ".join(kinds)))
        one_scene(args, "menu", {}, 0, 181)
        one_scene(args, "one-kind", {"KELMIT_CAMPAIGN_DIR": root, "KELMIT_CAMPAIGN": "teste-rato"}, args.presses, 182)
        one_scene(args, "every-kind", {"KELMIT_CAMPAIGN_DIR": root, "KELMIT_CAMPAIGN": "teste-todos"}, args.presses, 183)
    finally:
        shutil.rmtree(campaign, ignore_errors=True)


if __name__ == "__main__":
    main()
