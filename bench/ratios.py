#!/usr/bin/env python3
"""The app against a bare Qt Quick Controls window, in paired runs (bare, app, bare, app, ...) so that
a machine's changing load cancels out; prints each ratio app/bare as min / median / max.

    bench/ratios.py [--build build/test] [--runs 10] [--settle-ms 5000]

Runs inside a private D-Bus session with a throwaway keyring (as the end-to-end tests do), offscreen,
with reduced motion (a page's arrival is a designed pause, not loading). Measures:
  - the sign-in screen fully shown, no stored credentials: time and peak memory;
  - the main screen fully shown with stored credentials against the stand-in: time;
  - memory (resident) `--settle-ms` after the main screen, against the bare window as long after;
  - reading a 5,000-row list answer into records, against the bare JSON parse (bench_get_list);
  - the sign-in screen with no Secret Service on the session: time.
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import urllib.request

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def probe(program, args, env, settle_ms):
    """Spawn to "screen-shown" in ms, and the memory line's rss and peak in kB."""
    env = dict(env, TAVRIN_PROBE_SCREEN="1", TAVRIN_PROBE_SETTLE_MS=str(settle_ms))
    start = time.perf_counter()
    proc = subprocess.Popen([program] + args, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                            text=True)
    shown_ms, rss, peak, where = None, None, None, None
    for line in proc.stdout:
        if line.startswith("screen-shown") and shown_ms is None:
            shown_ms = (time.perf_counter() - start) * 1000
            where = line.split(" ", 1)[1].strip()
        elif line.startswith("memory"):
            fields = dict(part.split("=") for part in line.split()[1:])
            rss, peak = int(fields["rss"]), int(fields["peak"])
            break
    try:
        proc.wait(timeout=10)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
    if shown_ms is None or rss is None:
        raise RuntimeError(f"{program} did not report a shown screen")
    return shown_ms, rss, peak, where


def paired(app, app_args, app_env, bare, bare_env, runs, settle_ms, expect):
    pairs = []
    for i in range(runs + 1):  # the first pair warms the caches and is not counted
        b = probe(bare, [], bare_env, settle_ms)
        a = probe(app, app_args, app_env, settle_ms)
        if not a[3].startswith(expect):
            raise RuntimeError(f"the app showed {a[3]}, not {expect}")
        if i:
            pairs.append((a, b))
    return pairs


def spread(values):
    return f"{min(values):.2f} / {statistics.median(values):.2f} / {max(values):.2f}"


def report(title, pairs, index, unit_scale=1.0, unit="ms"):
    ratios = [a[index] / b[index] for a, b in pairs]
    app_median = statistics.median(a[index] for a, _ in pairs) * unit_scale
    bare_median = statistics.median(b[index] for _, b in pairs) * unit_scale
    print(f"{title:<44} {spread(ratios):>20}   (app {app_median:.0f} {unit}, bare {bare_median:.0f} {unit})")


def reenter_in_private_session():
    """Runs this script again inside a D-Bus session of its own, unless it already is in one."""
    if os.environ.get("TAVRIN_BENCH_IN_SESSION") != "1":
        env = dict(os.environ, TAVRIN_BENCH_IN_SESSION="1")
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        sys.exit(subprocess.call(["dbus-run-session", "--", sys.executable] + sys.argv, env=env))


def private_environment(home):
    """A throwaway home, offscreen with reduced motion, and an unlocked keyring on the session bus; the
    environment is also made this process's own. Answers the environment."""
    runtime = os.path.join(home, "run")
    os.makedirs(runtime, mode=0o700)
    base = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
                XDG_DATA_HOME=os.path.join(home, "data"), XDG_RUNTIME_DIR=runtime,
                QT_QPA_PLATFORM="offscreen", TAVRIN_REDUCED_MOTION="1")
    os.environ.update(base)
    subprocess.run(["gnome-keyring-daemon", "--unlock", "--components=secrets"], input=b"tavrin-bench",
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(100):
        answer = subprocess.run(["dbus-send", "--session", "--dest=org.freedesktop.DBus", "--type=method_call",
                                 "--print-reply", "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                                 "string:org.freedesktop.secrets"], capture_output=True, text=True)
        if "boolean true" in answer.stdout:
            break
        time.sleep(0.05)
    return base


def start_server():
    proc = subprocess.Popen(["node", os.path.join(SOURCE, "devserver", "server.js"), "--host", "127.0.0.1",
                             "--port", "0", "--quiet"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                            text=True)
    deadline = time.time() + 20
    while time.time() < deadline:
        line = proc.stdout.readline()
        try:
            ready = json.loads(line)
        except ValueError:
            continue
        if "url" in ready:
            return proc, ready["url"]
    proc.kill()
    raise RuntimeError("the stand-in server did not start")


def keep_secret(key, text):
    subprocess.run(["secret-tool", "store", "--label=tavrin-zazi", "xdg:schema", "org.qt.keychain", "user", key,
                    "server", "tavrin-zazi", "type", "plaintext"], input=text.encode(), check=True)


def sign_in(url, user="owner@tavrin.kz", password="tavrin-demo"):
    body = json.dumps({"usr": user, "pwd": password}).encode()
    req = urllib.request.Request(url + "/api/method/login", data=body, method="POST",
                                 headers={"Content-Type": "application/json"})
    with urllib.request.urlopen(req) as r:
        for value in r.headers.get_all("Set-Cookie") or []:
            if value.startswith("sid="):
                keep_secret("auth.server", url)
                keep_secret("auth.credentials",
                            json.dumps({"kind": "session", "user": user, "sid": value.split(";", 1)[0][4:]}))
                return
    raise RuntimeError("the stand-in gave no session")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default=os.path.join(SOURCE, "build", "test"))
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--settle-ms", type=int, default=5000)
    parser.add_argument("--user", default="owner@tavrin.kz")
    opts = parser.parse_args()
    build = os.path.abspath(opts.build)
    app = os.path.join(build, "src", "tavrin-zazi")
    bare = os.path.join(build, "bench", "bench_bare_window")
    get_list = os.path.join(build, "bench", "bench_get_list")

    reenter_in_private_session()
    home = tempfile.mkdtemp(prefix="tavrin-bench-")
    server = None
    try:
        base = private_environment(home)
        server, url = start_server()
        args = [f"--base-url={url}"]
        print(f"{time.strftime('%Y-%m-%d %H:%M %Z')}, {os.cpu_count()} cores, load {os.getloadavg()[0]:.1f}; "
              f"{opts.runs} pairs each; ratio app/bare as min / median / max")

        signin = paired(app, args, base, bare, base, opts.runs, 0, "/login")
        report("sign-in screen shown, time", signin, 0)
        report("sign-in screen shown, peak memory", signin, 2, 1 / 1024, "MB")

        sign_in(url, opts.user)
        main_screen = paired(app, args, base, bare, base, opts.runs, opts.settle_ms, "/chat")
        report("main screen shown (stored credentials), time", main_screen, 0)
        report(f"memory {opts.settle_ms / 1000:g} s after the main screen", main_screen, 1, 1 / 1024, "MB")

        rows = subprocess.run([get_list, str(max(opts.runs, 10))], capture_output=True, text=True, check=True)
        line = next(l for l in rows.stdout.splitlines() if l.startswith("ratio"))
        print(f"{'reading 5,000 rows into records':<44} {line.split()[1] + ' / ' + line.split()[3] + ' / ' + line.split()[5]:>20}"
              "   (against the bare JSON parse)")

        no_keyring = dict(base, DBUS_SESSION_BUS_ADDRESS="unix:path=" + os.path.join(home, "no-bus"))
        missing = paired(app, args, no_keyring, bare, no_keyring, opts.runs, 0, "/login")
        report("sign-in screen, no Secret Service, time", missing, 0)
    finally:
        if server:
            server.terminate()
            server.wait()
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    main()
