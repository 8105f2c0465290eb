"""A second start as `scripts/run` makes it stays signed in: the stand-in started again with the same state
file still knows the API key the app keeps in the keyring, and the app opens the `--location` it is given.
The first start signs in through the screen, so the key is the one the app itself asked for."""
import os
import shutil
import tempfile

from harness import run, Failure
from login_test import password_fields

STATE_DIR = tempfile.mkdtemp(prefix="tavrin-e2e-state-")
STATE = os.path.join(STATE_DIR, "devserver-state.json")
SIGN_IN_HEADING = "Connect to your TAVRIN workspace"


def signed_in_requests(app):
    return [r for r in app.requests() if (r.get("headers") or {}).get("authorization", "").lower().startswith("token ")]


def test(app):
    app.window_title()
    sign_in = app.find("Sign in", "push button", timeout=30)
    app.type_text(app.find("Email", "text"), "owner@tavrin.kz")
    app.type_text(password_fields(app)[0], "tavrin-demo")
    app.click(sign_in)
    app.absent(SIGN_IN_HEADING, timeout=30)
    if not os.path.exists(STATE):
        raise Failure("the stand-in wrote no state file after the sign-in")

    app.restart_server()
    app.restart("--location=/tasks")
    # The tasks screen's own button: the location given, reached without a sign-in.
    app.find("Complete", "push button", timeout=30)
    app.absent(SIGN_IN_HEADING, timeout=5)
    if not signed_in_requests(app):
        raise Failure("the app read nothing with its kept key from the restarted stand-in")


if __name__ == "__main__":
    try:
        run(test, server_args=["--state", STATE])
    finally:
        shutil.rmtree(STATE_DIR, ignore_errors=True)
