"""The keyboard alone, as a person without a mouse goes: sign-in starts in the e-mail field, Tab and Enter
sign in; Tab reaches every menu entry and every action of the profile, the settings and the command queue;
Enter and Space act, Esc closes a dialog, Alt+Left goes back. The focused control is read from the
accessibility tree at every step."""
import json
import sys
import time
import urllib.parse

from harness import run, keep_secret, Failure

USER = "manager@tavrin.kz"
START = "tavrin_manufacturing.api.production.start_production"


def tab_until(app, name, role="push button", limit=60, key="Tab"):
    """Tabs until `name` holds the focus; returns every control passed on the way."""
    seen = []
    for _ in range(limit):
        focus = app.focused(timeout=1.5)
        seen.append(focus)
        if focus == (name, role):
            return seen
        app.key(key)
    raise Failure(f"{name!r} is not reachable with {key}; the chain was {seen}")


def cycle(app, limit=80):
    """One full round of the Tab chain from the focused control."""
    first = app.focused(timeout=3)
    chain = [first]
    for _ in range(limit):
        app.key("Tab")
        focus = app.focused(timeout=1.5)
        if focus == first:
            return chain
        chain.append(focus)
    raise Failure(f"the Tab chain does not come round: {chain}")


def alt_left(app):
    reg, atspi = app.pyatspi.Registry, app.pyatspi
    alt, left = app.keycode("Alt_L"), app.keycode("Left")
    reg.generateKeyboardEvent(alt, None, atspi.KEY_PRESS)
    reg.generateKeyboardEvent(left, None, atspi.KEY_PRESSRELEASE)
    reg.generateKeyboardEvent(alt, None, atspi.KEY_RELEASE)
    time.sleep(0.5)


def type_here(app, text):
    for ch in text:
        app.pyatspi.Registry.generateKeyboardEvent(0, ch, app.pyatspi.KEY_STRING)
        time.sleep(0.03)
    time.sleep(0.2)


def extents(app, name):
    node = app.find(name)
    e = node.queryComponent().getExtents(app.pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def test(app):
    app.window_title()
    # Sign-in: the keyboard starts in the e-mail field.
    if app.focused(timeout=10) != ("Email", "text"):
        raise Failure(f"sign-in starts with the focus on {app.focused()}")
    type_here(app, USER)
    app.key("Tab")
    if app.focused()[1] != "password text":
        raise Failure(f"Tab from the e-mail goes to {app.focused()}")
    type_here(app, "tavrin-demo")
    app.key("Return")
    app.find("Assistant", "push button", timeout=20)
    if not any(r.get("path") == "/api/method/login" for r in app.requests()):
        raise Failure("Enter in the password field did not sign in")

    # The menu: every entry is a stop of the Tab chain; Enter opens the profile.
    chain = cycle(app) if app.focused(timeout=2)[0] else (app.key("Tab"), cycle(app))[1]
    names = [n for n, _ in chain]
    for entry in ["Assistant", "New chat", "Home", "Sales", "Enquiry pipeline", "Tasks", "Operations", "Profile",
                  "Items", "Materials", "Hardware", "Team", "Settings"]:
        if entry not in names:
            raise Failure(f"the menu entry {entry!r} is not reachable: {chain}")
    tab_until(app, "Profile")
    app.key("Return")
    app.find("Signed in as", timeout=10)
    if app.focused() != ("Profile", "push button"):
        raise Failure(f"the focus left the entry it chose from: {app.focused()}")
    # The profile's rows stand apart once the session's values are there.
    app.find(app.server_url)
    _, server_y, _, server_h = extents(app, "Server")
    _, connection_y, _, _ = extents(app, "Connection")
    if connection_y < server_y + server_h:
        raise Failure(f"the profile's rows overlap: Server at {server_y}+{server_h}, Connection at {connection_y}")
    app.grab(app.artifact("keyboard-profile.png"))

    # Sign out asks first; Esc keeps the session and the focus comes back to the page.
    tab_until(app, "Sign out")
    app.key("space")
    app.find("Sign out of this device?")
    app.key("Escape")
    app.absent("Sign out of this device?")
    if any(r.get("path") == "/api/method/logout" for r in app.requests()):
        raise Failure("Esc signed out")

    # The profile's settings action pushes the settings; Alt+Left comes back.
    tab_until(app, "Settings")          # the menu's entry
    app.key("Tab")
    if app.focused() != ("Settings", "push button"):
        raise Failure(f"the profile's settings action is not next: {app.focused()}")
    app.key("Return")
    app.find("Company details", timeout=10)
    if app.focused()[0] is None:
        app.key("Tab")
    # Every tile, the theme and every language: each is a stop, named by its own title.
    chain = cycle(app)
    for stop in [("Back", "push button"), ("Address, BIN, and bank details", "push button"),
                 ("Warehouses", "push button"), ("Notifications", "push button"), ("Work instructions", "push button"), ("System", "radio button"),
                 ("Dark", "radio button"), ("Device language", "radio button"), ("Русский", "radio button")]:
        if stop not in chain:
            raise Failure(f"{stop} is not reachable in the settings: {chain}")
    # Space picks the focused theme option.
    tab_until(app, "Dark", "radio button")
    app.key("space")
    app.find("Dark", "radio button")
    app.grab(app.artifact("keyboard-settings.png"))
    alt_left(app)
    app.find("Signed in as", timeout=10)
    app.absent("Company details")

    # The command queue: a refused command and a waiting one; Send now and Remove by keyboard.
    keep_secret(f"mutation-outbox.{urllib.parse.quote(app.server_url, safe='-_.!~*()')}.{urllib.parse.quote(USER, safe='-_.!~*()')}",
                json.dumps({"version": 1,
                            "pending": [{"key": "kb-1", "path": START, "params": {"sales_order": "SO-2026-00031"}}],
                            "rejected": [{"command": {"key": "kb-0", "path": "x.y", "params": {}}, "reason": ""}]}))
    # The server cannot be reached for the command: the start sends it once the session is
    # confirmed, and it stays waiting.
    app.control("/__test/script", {"route": "POST /api/method/" + START, "drop": True, "times": 0})
    app.restart("--location=/outbox")
    app.return_to_foreground()
    app.find("Command Queue", timeout=20)
    app.find("Waiting to send (1)")
    chain = cycle(app) if app.focused(timeout=2)[0] else (app.key("Tab"), cycle(app))[1]
    for stop in [("Send now", "push button"), ("Got it, remove", "push button")]:
        if stop not in chain:
            raise Failure(f"{stop} is not reachable in the command queue: {chain}")
    app.grab(app.artifact("keyboard-outbox.png"))
    # Enter on "Got it, remove" takes the refused command away.
    tab_until(app, "Got it, remove")
    app.key("Return")
    app.absent("Command: x.y", timeout=10)
    # Space on "Send now" sends the waiting command; pressed once the start's own flush is over (a
    # press while a flush runs adds no second one).
    app.quiet()
    sent_before = len(app.requests())
    tab_until(app, "Send now")
    app.key("space")
    deadline = time.time() + 15
    while not any(r.get("method") == "POST" and r.get("path") == "/api/method/" + START
                  for r in app.requests()[sent_before:]):
        if time.time() > deadline:
            raise Failure("Space on \"Send now\" sent nothing")
        time.sleep(0.2)


if __name__ == "__main__":
    run(test)
