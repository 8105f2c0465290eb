"""The integrations page against the stand-in, through the accessibility tree: the security note, the
TrustMe card with its stored token and last check, the Kaspi Pay card with nothing stored; a key and a
webhook secret typed from the keyboard are sent masked (the stand-in masks them in its log), the fields
empty and the chips follow; a delete asks first and Esc sends nothing; the page in Russian and Kazakh
on a narrow window, light and dark. Leaves PNGs to look at."""
import json
import time

from harness import run, Failure, wait_for

USER = "owner@tavrin.kz"
API = "/api/method/tavrin_manufacturing.api.integration_settings."


def _calls(app, method):
    return [r for r in app.requests() if r.get("path") == API + method]


def _open(app, size, locale=None, brightness=None):
    for key, value in (("TAVRIN_DEVICE_LOCALE", locale), ("TAVRIN_BRIGHTNESS", brightness)):
        if value:
            app.app_env[key] = value
        else:
            app.app_env.pop(key, None)
    app.restart(f"--size={size}", "--location=/settings/integrations")


def _all(app, name, role=None):
    return [n for n in app.nodes() if n.name == name and (role is None or n.getRoleName() == role)
            and app._showing(n)]


def _focus_holds(app, name, role, timeout=5.0):
    """Whether the control (name, role) holds the keyboard focus (its group reports focus as well)."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        for n in app.nodes():
            try:
                state = n.getState()
                if (n.name, n.getRoleName()) == (name, role) and state.contains(app.pyatspi.STATE_FOCUSED):
                    return True
            except Exception:
                continue
        time.sleep(0.1)
    return False


def field_text(node):
    try:
        text = node.queryText()
        return text.getText(0, text.characterCount)
    except Exception:
        return ""


def test(app):
    app.window_title()
    app.sign_in_through_keyring(USER)
    app.control("/__test/integrations", {"provider": "kaspi", "last_error": "Merchant not found",
                                         "last_checked_on": "2026-12-15 10:02:44"})
    _open(app, "1280x900")
    app.find("These are your company keys. They are stored encrypted on your server and are never shared "
             "externally.", timeout=25)
    app.find("Digital contract signing")
    app.find("Status: Configured")
    app.find("Status: Connected")
    app.find("Checked: Dec 15, 2026, 09:30")
    app.grab(app.artifact("integrations-en-1280.png"))

    # The TrustMe webhook secret, typed, shown, and saved from the keyboard.
    app.find("Webhook Secret")
    fields = _all(app, "", "password text")
    if len(fields) < 2:  # the Kaspi Pay card's may lie below the window
        raise Failure(f"expected the TrustMe card's two masked secret fields, found {len(fields)}")
    app.type_text(fields[1], "wh-e2e-0917")
    app.key("Tab")
    if not _focus_holds(app, "Show", "push button"):
        raise Failure("Tab from the field did not reach its show button")
    app.key("space")
    app.find("Hide", "push button")
    app.grab(app.artifact("integrations-en-typed-shown.png"))
    app.key("Tab")
    if not _focus_holds(app, "Save", "push button"):
        raise Failure("Tab from the show button did not reach the card's Save")
    app.key("space")
    app.find("Settings saved", timeout=10)
    body = json.loads(_calls(app, "save")[-1]["body"])
    values = json.loads(body["values"])
    if body["provider"] != "trustme" or values != {"enabled": 1, "organization_bin": "180540012345",
                                                   "webhook_secret": "[redacted]"}:
        raise Failure(f"the save sent {body}")
    wait_for("the status was not read again", lambda: len(_calls(app, "status")) == 2)
    wait_for("the secret fields kept what was typed",
             lambda: all(field_text(f) == "" for f in _all(app, "", "password text")))
    wait_for("the webhook secret's chip did not follow",
             lambda: len(_all(app, "Status: Configured")) >= 2)

    # A delete asks first; Esc sends nothing.
    app.click(app.find("Delete API Token", "push button"))
    app.find("Delete key?")
    app.find("Delete API Token? TrustMe integration will stop working until a new key is entered.")
    app.grab(app.artifact("integrations-delete-dialog.png"))
    app.key("Escape")
    app.absent("Delete key?")
    if _calls(app, "clear_secret"):
        raise Failure("Esc sent the delete")
    # The same from the keyboard: from the BIN field, Tab reaches the token's delete button, Enter
    # asks, Esc sends nothing.
    app.click(app.find("Organization BIN", "text"))
    for _ in range(6):
        app.key("Tab")
        if _focus_holds(app, "Delete API Token", "push button", timeout=1.0):
            break
    else:
        raise Failure("Tab from the BIN did not reach the token's delete button")
    app.key("Return")
    app.find("Delete key?")
    app.key("Escape")
    app.absent("Delete key?")
    if _calls(app, "clear_secret"):
        raise Failure("Esc sent the delete")

    _open(app, "1280x900", brightness="dark")
    app.find("Digital contract signing", timeout=25)
    app.grab(app.artifact("integrations-en-1280-dark.png"))
    _open(app, "400x800", locale="ru_RU")
    app.find("Электронное подписание договоров", timeout=25)
    app.grab(app.artifact("integrations-ru-400.png"))
    _open(app, "400x800", locale="kk_KZ", brightness="dark")
    app.find("Шарттарға электронды қол қою", timeout=25)
    app.grab(app.artifact("integrations-kk-400-dark.png"))
    app.click(app.find("Жою API-токен", "push button"))
    app.find("API-токен жойылсын ба? Жаңа кілт енгізілгенше TrustMe интеграциясы жұмыс істемейді.")
    app.grab(app.artifact("integrations-kk-400-delete.png"))


run(test)
