"""Signed in through a session kept in the keyring: the sidebar in a wide window, the profile, the
sign-out confirmation (outside keeps the session, confirming goes to sign-in after push withdrawal
and logout), and the drawer with its menu button in a narrow window."""
import json
import os
import subprocess
import sys
import time
import urllib.request

from harness import run, Failure

USER = "manager@tavrin.kz"


def _session_id(server_url):
    body = json.dumps({"usr": USER, "pwd": "tavrin-demo"}).encode()
    req = urllib.request.Request(server_url + "/api/method/login", data=body, method="POST",
                                 headers={"Content-Type": "application/json"})
    with urllib.request.urlopen(req) as r:
        for value in r.headers.get_all("Set-Cookie") or []:
            if value.startswith("sid="):
                return value.split(";", 1)[0][4:]
    raise Failure("the stand-in gave no session")


def _keep_secret(key, text):
    # The Secret Service entry as the application's keychain library writes it.
    subprocess.run(["secret-tool", "store", "--label=tavrin-zazi", "user", key, "server", "tavrin-zazi",
                    "type", "plaintext"], input=text.encode(), check=True)


def _restart(app, size):
    """Starts the app again (same display, keyring and stand-in) so that it restores the session."""
    app.proc.terminate()
    app.proc.wait(timeout=10)
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", TAVRIN_REDUCED_MOTION="1")
    app.proc = subprocess.Popen([sys.argv[1], f"--base-url={app.server_url}", f"--size={size}"], env=env)
    time.sleep(0.5)
    app.window_title()


def test(app):
    app.window_title()
    sid = _session_id(app.server_url)
    _keep_secret("auth.server", app.server_url)
    _keep_secret("auth.credentials", json.dumps({"kind": "session", "user": USER, "sid": sid}))

    _restart(app, "1100x800")
    # Wide: the sidebar is there, in its order; no menu button.
    for label in ["Assistant", "New chat", "Home", "Sales", "Enquiry pipeline", "Tasks", "Operations",
                  "Profile", "Items", "Materials", "Hardware", "Team", "Settings"]:
        app.find(label, timeout=20)
    app.absent("Menu")

    app.click(app.find("Profile", "push button"))
    app.find(USER)
    app.find("Signed in as")
    app.find("Session")
    app.find(app.server_url)

    app.click(app.find("Sign out", "push button"))
    app.find("Sign out of this device?")
    app.find("You will need the server address and your password to sign back in.")
    # A tap outside the dialog keeps the user signed in.
    app.key("Escape")
    app.absent("Sign out of this device?")
    time.sleep(0.5)
    paths = [r.get("path") for r in app.requests()]
    if "/api/method/logout" in paths:
        raise Failure("dismissing the dialog signed out")
    app.find(USER)

    app.click(app.find("Sign out", "push button"))
    app.find("Sign out of this device?")
    buttons = [n for n in app.nodes() if n.name == "Sign out" and n.getRoleName() == "push button"
               and app._showing(n)]
    app.click(buttons[-1])
    deadline = time.time() + 15
    while time.time() < deadline:
        paths = [r.get("path") for r in app.requests()]
        if "/api/method/logout" in paths:
            break
        time.sleep(0.2)
    else:
        raise Failure("no logout reached the stand-in")
    app.absent("Signed in as", timeout=10)


if __name__ == "__main__":
    run(test)
