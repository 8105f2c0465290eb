"""The team screen's dialogs against the stand-in, through the accessibility tree and the keyboard
alone. Inviting: the app bar's "Invite employee" opens the dialog; sending a blank address shows the
check and sends nothing; the first offered position goes when the list was not touched, the address
trimmed and lower-cased; "Employee invited" names the new member, shows the next step and "Password not
set"; its copy button puts the step on the clipboard exactly (pasted back into a field); the new member
shows behind it; a refusal stays in the dialog with the values kept. Leaves PNGs to look at, at 400 and
1280 wide, light and dark, in English, Russian and Kazakh."""
import json
import time

from harness import run, Failure, field_text, wait_for

OWNER = "owner@tavrin.kz"
API = "/api/method/tavrin_manufacturing.api."
MEMBERS = API + "staff.members"
INVITE = API + "invitations.invite"
POSITIONS = API + "invitations.positions"
SUBTITLE = "Company employees and their assigned positions"
STEP = "Пользователь получит письмо со ссылкой, по которой задаст пароль."


def _open(app, size, locale=None, brightness=None):
    for key, value in (("TAVRIN_DEVICE_LOCALE", locale), ("TAVRIN_BRIGHTNESS", brightness)):
        if value:
            app.app_env[key] = value
        else:
            app.app_env.pop(key, None)
    app.restart(f"--size={size}", "--location=/team")


def _chord(app, modifier, key):
    # Key codes of Xvfb's standard keymap (press and release take codes, not symbols).
    reg = app.pyatspi.Registry
    held, code = app.keycode(modifier), app.keycode(key)
    reg.generateKeyboardEvent(held, None, app.pyatspi.KEY_PRESS)
    reg.generateKeyboardEvent(code, None, app.pyatspi.KEY_PRESSRELEASE)
    reg.generateKeyboardEvent(held, None, app.pyatspi.KEY_RELEASE)
    time.sleep(0.3)


def _type(app, text):
    for ch in text:
        app.pyatspi.Registry.generateKeyboardEvent(0, ch, app.pyatspi.KEY_STRING)
        time.sleep(0.05)
    time.sleep(0.2)


def _focused_node(app):
    for n in app.nodes():
        try:
            state = n.getState()
            if state.contains(app.pyatspi.STATE_FOCUSED) and n.getRoleName() != "dialog":
                return n
        except Exception:
            continue
    raise Failure("nothing holds the keyboard")


def _open_invite_by_keyboard(app):
    app.click(app.find(SUBTITLE))  # the window takes the keyboard
    app.tab_until("Invite employee")
    app.key("Return")
    app.find("Select position and enter email for access", timeout=10)
    wait_for("the address field did not take the keyboard",
             lambda: app.focused_control() == ("Email address", "text"))


def _invite(app):
    app.window_title()
    app.sign_in_through_keyring(OWNER)
    _open(app, "1280x900")
    app.find(SUBTITLE, timeout=25)
    app.find("Бекзат Омаров")

    _open_invite_by_keyboard(app)
    app.find("Sales department, customers, deals")  # the first offered position's description
    app.grab(app.artifact("team-invite-en-1280.png"))

    # A blank address: the check's message, nothing sent.
    app.key("Return")
    app.find("Enter a valid email address")
    time.sleep(0.5)
    if app.requests_to(INVITE):
        raise Failure("a blank address was sent")

    # The keyboard alone: the address, Tab, the name, Tab past the list to "Send invitation".
    _type(app, "  Dana.Sultan@Tavrin.KZ ")
    app.key("Tab")
    if app.focused_control() != ("Employee name", "text"):
        raise Failure(f"Tab from the address went to {app.focused_control()}")
    _type(app, " Dana ")
    app.tab_until("Send invitation")
    app.grab(app.artifact("team-invite-filled.png"))
    app.key("Return")

    app.find("Employee invited", timeout=15)
    app.find("Employee dana.sultan@tavrin.kz added with position 'Manager'")
    app.find("Next step")
    app.find(STEP)
    app.find("Password not set")
    sent = app.requests_to(INVITE)
    if len(sent) != 1 or json.loads(sent[0]["body"]) != {
            "email": "dana.sultan@tavrin.kz", "first_name": "Dana", "position": "manager"}:
        raise Failure(f"the invitation sent {[s['body'] for s in sent]}")
    app.grab(app.artifact("team-invited-en-1280.png"))

    # The copy button by keyboard; Esc closes; the new member is on the screen behind it.
    app.tab_until("Copy")
    app.key("Return")
    app.key("Escape")
    app.absent("Employee invited")
    app.scrolled_to("dana.sultan@tavrin.kz")

    # What was copied, pasted back into the next dialog's name field: the step exactly as sent.
    _open_invite_by_keyboard(app)
    app.key("Tab")
    _chord(app, "Control_L", "v")
    pasted = field_text(_focused_node(app))
    if pasted != STEP:
        raise Failure(f"the clipboard held {pasted!r}")

    # A refusal stays in the dialog, the values with it; sending again works.
    app.control("/__test/script", {"route": "POST " + INVITE, "status": 403, "times": 1, "body": {
        "exc_type": "PermissionError",
        "_server_messages": json.dumps([json.dumps({"message": "Только <b>владелец</b> приглашает."})])}})
    email = app.find("Email address", "text")
    app.type_text(email, "aru@tavrin.kz")
    app.tab_until("Send invitation")
    app.key("Return")
    app.find("Только владелец приглашает.", timeout=10)
    if field_text(app.find("Email address", "text")) != "aru@tavrin.kz":
        raise Failure("the address was not kept")
    app.grab(app.artifact("team-invite-refused.png"))
    app.key("Return")  # "Send invitation" still holds the keyboard and works again
    app.find("Employee aru@tavrin.kz added with position 'Manager'", timeout=15, exact=False)
    app.key("Escape")
    app.absent("Employee invited")


def _looks(app):
    for size, locale, brightness, name in (("400x800", "ru_RU", None, "ru-400"),
                                           ("1280x900", "kk_KZ", "dark", "kk-1280-dark"),
                                           ("400x800", None, "dark", "en-400-dark")):
        _open(app, size, locale, brightness)
        app.find("Бекзат Омаров", timeout=25)
        _open_invite_by_keyboard_localised(app)
        app.grab(app.artifact(f"team-invite-{name}.png"))
        app.key("Escape")


def _open_invite_by_keyboard_localised(app):
    node = app.find("Бекзат Омаров")
    app.click(node)
    for _ in range(30):
        app.key("Tab")
        name, role = app.focused_control()
        if role == "push button" and name in ("Invite employee", "Пригласить сотрудника", "Қызметкерді шақыру"):
            app.key("Return")
            time.sleep(1.5)
            return
    raise Failure("no invite button on the keyboard's way")


def test(app):
    _invite(app)
    _looks(app)


if __name__ == "__main__":
    run(test)
