"""The sign-in screen, typed and clicked through the accessibility tree against the stand-in."""
import os
import subprocess
import time

from harness import run, Failure, wait_for, field_text

KEYS = {"End": 0xff57, "BackSpace": 0xff08, "Home": 0xff50}


def press(app, name, times=1):
    for _ in range(times):
        app.pyatspi.Registry.generateKeyboardEvent(KEYS[name], None, app.pyatspi.KEY_SYM)
        time.sleep(0.03)
    time.sleep(0.2)



def clear(app, node):
    app.click(node)
    press(app, "End")
    press(app, "BackSpace", len(field_text(node)) + 2)


def showing_count(app, name):
    return sum(1 for n in app.nodes() if app._showing(n) and n.name == name)


def password_fields(app):
    """Qt leaves a password field's name out of the tree: find them by role, in screen order."""
    deadline = time.time() + 10
    while time.time() < deadline:
        found = [n for n in app.nodes() if n.getRoleName() == "password text" and app._showing(n)]
        if found:
            return found
        time.sleep(0.2)
    raise Failure("no password field shown")


def enabled(app, node):
    return node.getState().contains(app.pyatspi.STATE_ENABLED)



def login_paths(app):
    return [r["path"] for r in app.requests() if r["path"] == "/api/method/login"]


def test(app):
    app.window_title()
    sign_in = app.find("Sign in", "push button", timeout=30)

    # Empty fields: "Required" under e-mail and password.
    app.click(sign_in)
    wait_for("two Required", lambda: showing_count(app, "Required") == 2)

    email = app.find("Email", "text")
    password = password_fields(app)[0]
    app.type_text(email, "owner@tavrin.kz")
    app.type_text(password, "wrong")
    app.click(sign_in)
    app.find("Incorrect email or password.")

    # A server that answers the login without a session.
    app.control("/__test/mode", {"guestLogin": True})
    clear(app, password)
    app.type_text(password, "tavrin-demo")
    app.click(sign_in)
    app.find("The server did not start a session.")
    app.control("/__test/mode", {"guestLogin": False})

    # A server text without a host: the field's error and nothing sent.
    app.click(app.find("Server settings", "push button"))
    server = app.find("Server address", "text")
    if field_text(server) != app.server_url:
        raise Failure(f"server field shows {field_text(server)!r}")
    clear(app, server)
    app.type_text(server, "@")
    before = len(app.requests())
    app.click(sign_in)
    app.find("That is not a valid address.")
    time.sleep(0.5)
    if len(app.requests()) != before:
        raise Failure("a request was sent for an unusable address")

    # An emptied server field is filled with the build's address.
    clear(app, server)
    clear(app, password)
    app.type_text(password, "wrong")
    app.click(sign_in)
    app.find("Incorrect email or password.")
    if field_text(server) != app.server_url:
        raise Failure(f"emptied server field shows {field_text(server)!r}")

    # An unclaimed server opens the claim screen with the typed server, even with empty fields.
    app.control("/__test/mode", {"unclaimed": True})
    clear(app, email)
    clear(app, password)
    app.click(sign_in)
    app.find("First run")
    claim_server = app.find("Server address", "text")
    if field_text(claim_server) != app.server_url:
        raise Failure(f"claim screen got {field_text(claim_server)!r}")
    app.click(app.find("Back", "push button"))
    sign_in = app.find("Sign in", "push button")
    register = app.find("Register", "push button")
    wait_for("both buttons enabled", lambda: enabled(app, sign_in) and enabled(app, register))
    app.control("/__test/mode", {"unclaimed": False})

    # The stand-in stopped: no connection.
    app.type_text(email, "owner@tavrin.kz")
    app.type_text(password, "tavrin-demo")
    app.server_proc.terminate()
    app.server_proc.wait(timeout=5)
    app.click(sign_in)
    app.find("No connection to the server.", timeout=30)


if __name__ == "__main__":
    run(test)
