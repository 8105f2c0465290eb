#!/usr/bin/env python3
"""Lists the program's functions that run on the way to the first screen, for cmake/start_functions.txt.

    tools/program_image/record_start_functions.py [--build build/release] [--out cmake/start_functions.txt]

Runs a Release build of the application under callgrind twice, the way bench/ratios.py measures it
(a private D-Bus session with a throwaway keyring, the stand-in server, offscreen, reduced motion):
once to the sign-in screen with no stored credentials, once to the main screen with stored
credentials, each time until 5 s after the screen is shown. Every function of the program that ran
in either is written out by its symbol name, which is also the name of the section the compiler put
it in (-ffunction-sections); the linker keeps those sections together (cmake/ProgramImage.cmake).
Needs valgrind. The list only moves code: a stale or missing name costs memory, never the build.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(SOURCE, "bench"))
import ratios  # noqa: E402  (the bench's private session, stand-in server and stored sign-in)

HEADER = """\
# The program's functions that run until 5 s after the sign-in screen or the main screen is shown,
# by symbol (section) name. Made by tools/program_image/record_start_functions.py from a Release
# build; read by cmake/ProgramImage.cmake. Rerun it after large changes to the start's code: a name
# that is missing or no longer exists only costs memory.
"""

PLAIN_NAME = re.compile(r"^[A-Za-z_][A-Za-z0-9_.$]*$")


def executed_functions(profile, program):
    """Symbol names of `program`'s functions that callgrind saw run (names are compressed as "(id) name")."""
    names, objects, current, found = {}, {}, None, set()
    with open(profile, encoding="utf-8", errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            match = re.match(r"^(c?ob)=\((\d+)\)(?: (.*))?$", line)
            if match:
                if match.group(3):
                    objects[match.group(2)] = match.group(3)
                if match.group(1) == "ob":
                    current = objects[match.group(2)]
                continue
            match = re.match(r"^(c?fn)=\((\d+)\)(?: (.*))?$", line)
            if match:
                if match.group(3):
                    names[match.group(2)] = match.group(3)
                if match.group(1) == "fn" and current and os.path.realpath(current) == program:
                    found.add(names[match.group(2)])
    return found


def section_names(functions):
    """The sections that hold `functions`: callgrind names a constructor or destructor by its complete
    object alias (C1/D1) while the code lies in the base object variant's section (C2/D2); a cold
    part "f.cold" lies in ".text.unlikely.f"; static initialisers are kept together by the compiler."""
    sections = set()
    for name in functions:
        name = re.sub(r"'\d+$", "", name)  # callgrind's mark of a recursion cycle
        if not PLAIN_NAME.match(name) or name.startswith("_GLOBAL__sub_I_"):
            continue
        if name.endswith(".cold"):
            sections.add("unlikely." + name[: -len(".cold")])
            continue
        sections.add(name)
        for complete, base in (("C1E", "C2E"), ("C1I", "C2I"), ("D1E", "D2E")):
            if complete in name:
                sections.add(name.replace(complete, base, 1))
    return sorted(sections)


def profile_run(program, args, env, out):
    env = dict(env, TAVRIN_PROBE_SCREEN="1", TAVRIN_PROBE_SETTLE_MS="5000")
    result = subprocess.run(["valgrind", "--tool=callgrind", "--demangle=no", f"--callgrind-out-file={out}",
                             program] + args, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                            text=True, timeout=600)
    if "screen-shown" not in result.stdout:
        raise RuntimeError(f"{program} did not report a shown screen under callgrind")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default=os.path.join(SOURCE, "build", "release"))
    parser.add_argument("--out", default=os.path.join(SOURCE, "cmake", "start_functions.txt"))
    parser.add_argument("--user", default="owner@tavrin.kz")
    opts = parser.parse_args()
    program = os.path.realpath(os.path.join(opts.build, "src", "tavrin-zazi"))

    ratios.reenter_in_private_session()
    with tempfile.TemporaryDirectory(prefix="tavrin-start-functions-") as home:
        base = ratios.private_environment(home)
        server, url = ratios.start_server()
        try:
            args = [f"--base-url={url}"]
            functions = set()
            for signed_in in (False, True):
                if signed_in:
                    ratios.sign_in(url, opts.user)
                profile = os.path.join(home, f"callgrind-{int(signed_in)}.out")
                profile_run(program, args, base, profile)
                functions |= executed_functions(profile, program)
        finally:
            server.terminate()
            server.wait()

    sections = section_names(functions)
    with open(opts.out, "w", encoding="utf-8") as out:
        out.write(HEADER)
        out.writelines(name + "\n" for name in sections)
    print(f"{len(sections)} sections written to {os.path.relpath(opts.out)}")


if __name__ == "__main__":
    main()
