"""After signing out, the sign-in screen's server field holds the server of the session that ended."""
import time

from harness import run, Failure
from login_test import clear, field_text, password_fields, wait_for


def showing(app, name, role):
    return [n for n in app.nodes() if n.name == name and n.getRoleName() == role and app._showing(n)]


def test(app):
    app.window_title()
    sign_in = app.find("Sign in", "push button", timeout=30)
    # The same stand-in under another name than the build's address.
    other = app.server_url.replace("127.0.0.1", "localhost")
    app.click(app.find("Server settings", "push button"))
    server = app.find("Server address", "text")
    clear(app, server)
    app.type_text(server, other)
    app.type_text(app.find("Email", "text"), "manager@tavrin.kz")
    app.type_text(password_fields(app)[0], "tavrin-demo")
    app.click(sign_in)
    app.absent("Connect to your TAVRIN workspace", timeout=30)

    app.click(app.find("Profile", timeout=20))
    app.click(app.find("Sign out", "push button", timeout=20))
    wait_for("the confirmation", lambda: len(showing(app, "Sign out", "push button")) >= 2)
    app.click(showing(app, "Sign out", "push button")[-1])
    app.find("Connect to your TAVRIN workspace", timeout=30)

    app.click(app.find("Server settings", "push button"))
    server = app.find("Server address", "text")
    if field_text(server) != other:
        raise Failure(f"server field shows {field_text(server)!r}, expected {other!r}")


if __name__ == "__main__":
    run(test)
