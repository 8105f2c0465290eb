#!/usr/bin/env python3
"""How long the heaviest screens take to open, against the profile screen opened in the same run.

    bench/screens.py [--build build/release] [--runs 10] [--settle-ms 400] [--only team,orders]
                     [--from shell|page] [--size 400x800] [--shots DIR] [--texts LOCATION]

For each screen one app, signed in through the keyring against a stand-in of its own (inside a private
D-Bus session, offscreen, with reduced motion, as bench/ratios.py runs), opens the profile and the screen
in turn (profile, screen, profile, screen, ...; the first pair warms the app and is not counted), each by
the route change a later start's hand-over makes. The app's screen probe (app/screen_probe.h) times each
opening from the route change to the first frame that shows every text the screen's line below names:
server data in the rows or fields the screen opens with. Prints, per screen, the opening time as
min / median / max and the ratio screen / profile of each pair likewise.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import shutil
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ratios  # noqa: E402  (the private session, the stand-in and the stored sign-in)

# Each screen: how the app's own controls open it (the sidebar pushes a page over the shell, switches to
# a branch or goes to a link; a list pushes its row's page), its location, the server texts its first
# frame must show (rows or fields from the stand-in's demo data, read at the screen's opening), and
# those of the selected row's page beside the list, on a window of at least 1024x600.
PROFILE = ("go", "/profile", ["owner@tavrin.kz"], [])
SCREENS = {
    "team": ("push", "/team", ["Айгерим Нурланова"], []),                      # the first member
    "warehouses": ("push", "/settings/warehouses", ["Finished Goods - TZ"], []),  # the first warehouse
    "orders": ("push", "/orders", ["ЗК 7/26 #2 & +1"], ["0% delivered"]),      # the first row; its page
    "operations": ("go", "/dashboard/production", ["MFG-WO-2026-00015"], ["BOM: BOM-WARDROBE-02-001"]),
    "order": ("push", "/orders/SO-2026-00028", ["₸870,000"], []),              # the order's first field
    "items": ("push", "/items", ["KITCHEN-SET-01"], []),                       # the first item
    "materials": ("push", "/materials", ["H1145"], []),                        # the first board
}


class App:
    """The app with its screen probe, driven through its standard input."""

    def __init__(self, program, args, env, shots=""):
        env = dict(env, TAVRIN_PROBE_OPEN="1")
        if shots:
            env["TAVRIN_PROBE_SHOTS"] = shots
        self.proc = subprocess.Popen([program] + args, env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True, bufsize=1)
        self.expect("ready")

    def expect(self, prefix):
        for line in self.proc.stdout:
            if line.startswith(prefix):
                return line.strip()
            if line.startswith("missing"):
                raise RuntimeError(line.strip())
        raise RuntimeError(f"the app ended before saying {prefix!r}")

    def send(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def move(self, how, location):
        self.send(f"{how} {location}")
        self.expect("moved")

    def open(self, how, location, texts):
        self.send(f"{how} " + "\t".join([location] + texts))
        line = self.expect("opened")
        return {k: float(v) for k, v in (part.split("=") for part in line.split()[2:])}

    def start_from(self, base, settle_ms):
        """The base location made anew (the shell with no branch or page kept from an earlier opening,
        or the page beside it), and time for the reads it started."""
        self.move("go", "/outbox" if base == "/chat" else "/chat")
        self.move("go", base)
        time.sleep(settle_ms / 1000)

    def texts(self):
        self.send("texts")
        lines = []
        for line in self.proc.stdout:
            if line.startswith("end"):
                return lines
            lines.append(line.rstrip("\n")[5:])
        return lines

    def close(self):
        try:
            self.send("quit")
            self.proc.wait(timeout=10)
        except (OSError, subprocess.TimeoutExpired):
            self.proc.kill()
            self.proc.wait()


def spread(values, digits=0):
    return f"{min(values):.{digits}f} / {statistics.median(values):.{digits}f} / {max(values):.{digits}f}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default=os.path.join(ratios.SOURCE, "build", "release"))
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--settle-ms", type=int, default=400, help="pause after each screen has shown")
    parser.add_argument("--only", default="", help="screens to measure, by the names above, comma-separated")
    parser.add_argument("--from", dest="base", choices=["shell", "page"], default="shell",
                        help="open each screen from the assistant's screen as the app's controls do (shell), or "
                             "from a page beside the shell by a later start's hand-over (page)")
    parser.add_argument("--size", default="", help="the window's size, WIDTHxHEIGHT (the app's own without it)")
    parser.add_argument("--shots", default="", metavar="DIR",
                        help="save each screen's first frame showing its texts in DIR as <location>.png")
    parser.add_argument("--raw", action="store_true", help="also print each counted pair: pair <screen> <profile ms> <screen ms>")
    parser.add_argument("--user", default="owner@tavrin.kz")
    parser.add_argument("--texts", default="", metavar="LOCATION",
                        help="print the texts the window draws at a location (to choose a screen's texts), and end")
    opts = parser.parse_args()
    program = os.path.join(os.path.abspath(opts.build), "src", "tavrin-zazi")
    base = "/chat" if opts.base == "shell" else "/outbox"

    width, height = (int(v) for v in opts.size.split("x")) if opts.size else (1280, 800)

    def opening(entry):
        how, location, texts, beside = entry
        texts = texts + (beside if width >= 1024 and height >= 600 else [])
        return ("go" if opts.base == "page" else how), location, texts

    chosen = [name for name in SCREENS if not opts.only or name in opts.only.split(",")]

    ratios.reenter_in_private_session()
    home = tempfile.mkdtemp(prefix="tavrin-bench-")
    server = None
    try:
        env = ratios.private_environment(home)
        server, url = ratios.start_server()
        ratios.sign_in(url, opts.user)
        args = [f"--base-url={url}"] + ([f"--size={opts.size}"] if opts.size else [])
        if opts.shots:
            os.makedirs(opts.shots, exist_ok=True)
        if opts.texts:
            app = App(program, args, env)
            try:
                app.move("go", opts.texts)
                time.sleep(opts.settle_ms / 1000)
                print("\n".join(app.texts()))
            finally:
                app.close()
            return
        print(f"{time.strftime('%Y-%m-%d %H:%M %Z')}, {os.cpu_count()} cores, load {os.getloadavg()[0]:.1f}; "
              f"{opts.runs} pairs each, from the {opts.base}; ms as min / median / max")
        print(f"{'screen':<12} {'profile, ms':>20} {'screen, ms':>20} {'screen / profile':>20} {'made, ms':>9} "
              f"{'first profile, screen':>22}")
        for name in chosen:
            app = App(program, args, env, os.path.abspath(opts.shots) if opts.shots else "")
            pairs = []
            try:
                for i in range(opts.runs + 1):
                    app.start_from(base, opts.settle_ms)
                    p = app.open(*opening(PROFILE))
                    app.start_from(base, opts.settle_ms)
                    s = app.open(*opening(SCREENS[name]))
                    if i:
                        pairs.append((p, s))
                        if opts.raw:
                            print(f"pair {name} {p['ms']:.2f} {s['ms']:.2f}", flush=True)
                    else:
                        first = (p, s)
            finally:
                app.close()
            profile = [p["ms"] for p, _ in pairs]
            screen = [s["ms"] for _, s in pairs]
            made = [s["made"] for _, s in pairs]
            print(f"{name:<12} {spread(profile):>20} {spread(screen):>20} "
                  f"{spread([s / p for p, s in zip(profile, screen)], 2):>20} {statistics.median(made):>9.0f} "
                  f"{first[0]['ms']:>15.0f}, {first[1]['ms']:.0f}")
    finally:
        if server:
            server.terminate()
            server.wait()
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    main()
