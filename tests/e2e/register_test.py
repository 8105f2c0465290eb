"""Company registration and the workspace claim, typed and clicked through the accessibility tree."""
import json
import time

from harness import run, Failure
from login_test import clear, field_text, password_fields, showing_count, wait_for


def body_of(app, path):
    bodies = [r["body"] for r in app.requests() if r["path"] == path]
    return bodies[-1] if bodies else None


REGISTER = "/api/method/tavrin_manufacturing.api.registration.register"
CLAIM = "/api/method/tavrin_manufacturing.api.provisioning.claim"


def test(app):
    app.window_title()
    app.click(app.find("Register", "push button", timeout=30))
    app.find("Create a workspace for your furniture business")
    fields = {name: app.find(name, "text") for name in ("Company / workshop name", "Your name", "Email")}
    password, confirmation = password_fields(app)[:2]
    submit = app.find("Register", "push button")

    app.type_text(fields["Email"], "a@b")
    app.type_text(password, "abcde")
    app.click(submit)
    app.find("Enter a valid email address")
    app.find("Password must be at least 6 characters.")

    clear(app, password)
    app.type_text(password, "      ")
    app.click(submit)
    wait_for("Required under four fields", lambda: showing_count(app, "Required") == 4)

    clear(app, fields["Email"])
    clear(app, password)
    app.type_text(fields["Company / workshop name"], " Alatau Mebel ")
    app.type_text(fields["Your name"], " Asel Omarova ")
    app.type_text(fields["Email"], " asel@alatau.kz ")
    app.type_text(password, "secret1")
    app.type_text(confirmation, "secret2")
    app.click(submit)
    app.find("Passwords do not match.")
    if body_of(app, REGISTER) is not None:
        raise Failure("a registration was sent with different passwords")

    clear(app, confirmation)
    app.type_text(confirmation, "secret1")
    app.click(submit)
    wait_for("the registration", lambda: body_of(app, REGISTER) is not None)
    expected = ('{"company_name":"Alatau Mebel","owner_name":"Asel Omarova","email":"asel@alatau.kz",'
                '"password":"secret1","phone":""}')
    if body_of(app, REGISTER) != expected:
        raise Failure(f"registration body {body_of(app, REGISTER)!r}")
    app.absent("Create a workspace for your furniture business", timeout=20)


if __name__ == "__main__":
    run(test)
