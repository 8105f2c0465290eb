"""The workspace claim screen against an unclaimed stand-in, through the accessibility tree."""
import json
import time
import urllib.request

from harness import run, Failure
from login_test import clear, field_text, password_fields, showing_count, wait_for

CLAIM = "/api/method/tavrin_manufacturing.api.provisioning.claim"


def claims(app):
    return [r["body"] for r in app.requests() if r["path"] == CLAIM]


def mode(app):
    with urllib.request.urlopen(app.server_url + "/__test/mode") as r:
        return json.loads(r.read().decode())


def scroll(app, down=True, steps=15):
    frame = app.find("TAVRIN Zazi", "frame")
    ext = frame.queryComponent().getExtents(app.pyatspi.DESKTOP_COORDS)
    x, y = ext.x + ext.width // 2, ext.y + ext.height // 2
    for _ in range(steps):
        app.pyatspi.Registry.generateMouseEvent(x, y, "b5c" if down else "b4c")
        time.sleep(0.05)
    time.sleep(0.4)


def named(app, name):
    return sum(1 for n in app.nodes() if n.name == name)


def test(app):
    app.window_title()
    app.control("/__test/mode", {"unclaimed": True})
    app.click(app.find("Sign in", "push button", timeout=30))
    app.find("First run")
    server = app.find("Server address", "text")
    clear(app, server)
    scroll(app)
    russian = app.find("Russian")
    if not russian.getState().contains(app.pyatspi.STATE_CHECKED):
        raise Failure("Russian is not the chosen language")
    create = app.find("Create company", "push button")
    app.click(create)
    wait_for("seven Required", lambda: named(app, "Required") == 7)
    scroll(app, down=False)

    app.type_text(server, app.server_url)
    code = app.find("Launch code", "text")
    company = app.find("Company name", "text")
    owner = app.find("Owner name", "text")
    email = app.find("Owner email", "text")
    app.type_text(code, "WRONG CODE")
    app.type_text(company, "Alatau")
    app.type_text(owner, "Asel Omarova")
    app.type_text(email, "asel@alatau.kz")
    scroll(app)
    password, confirmation = password_fields(app)[:2]
    app.type_text(password, "secret1")
    app.type_text(confirmation, "secret1 ")
    app.click(create)
    app.find("Passwords do not match")
    if claims(app):
        raise Failure("a claim was sent with different passwords")

    clear(app, confirmation)
    app.type_text(confirmation, "secret1")
    app.click(create)
    app.find("Invalid code. It is shown in the node log at startup")

    app.control("/__test/mode", {"unclaimed": False})
    app.click(create)
    app.find("This node is already claimed. Ask the owner for an invitation")
    app.control("/__test/mode", {"unclaimed": True})

    app.control("/__test/script", {"route": "POST " + CLAIM, "status": 200, "body": "", "times": 1})
    app.click(create)
    app.find("Invalid response from server")

    launch = mode(app)["claimCode"]
    scroll(app, down=False)
    clear(app, code)
    app.type_text(code, launch)
    scroll(app)
    app.click(app.find("Kazakh"))
    app.click(create)
    app.absent("First run", timeout=20)
    body = json.loads(claims(app)[-1])
    if list(body) != ["code", "company", "owner_email", "owner_name", "owner_password", "country", "currency",
                      "timezone", "language"]:
        raise Failure(f"claim members {list(body)}")
    if body["code"] != launch.replace(" ", "") or body["language"] != "kk":
        raise Failure(f"claim body {body}")


if __name__ == "__main__":
    run(test)
