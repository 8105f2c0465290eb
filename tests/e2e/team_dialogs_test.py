"""The team screen's dialogs against the stand-in, through the accessibility tree and the keyboard
alone. Inviting: the app bar's "Invite employee" opens the dialog; sending a blank address shows the
check and sends nothing; the first offered position goes when the list was not touched, the address
trimmed and lower-cased; "Employee invited" names the new member, shows the next step and "Password not
set"; its copy button puts the step on the clipboard exactly (pasted back into a field); the new member
shows behind it; a refusal stays in the dialog with the values kept. A card's menu moves a colleague to
another position (the chip changes) and revokes their access (the card moves under "Deactivated
Employees"); the revoked card's button restores it; a refusal stays in the dialog, Esc closes it.
Leaves PNGs to look at, at 400 and 1280 wide, light and dark, in English, Russian and Kazakh."""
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
    app.find("Invite employee", "dialog")  # the dialog is heard by its heading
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
    app.find("Employee invited", "dialog")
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
    # The re-read's new card is laid out below the others, not on top of them.
    above = app.find("nurlan.k@tavrin.kz", "label").queryComponent().getExtents(app.pyatspi.DESKTOP_COORDS)
    added = app.find("dana.sultan@tavrin.kz", "label").queryComponent().getExtents(app.pyatspi.DESKTOP_COORDS)
    if added.y <= above.y + above.height or added.x != above.x:
        raise Failure(f"the new card stands at {added.x},{added.y}, the one before at {above.x},{above.y}")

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


def _tab_to_card_button(app, button, name, limit=60):
    """Tabs from the top of the page to `button` (a card's menu "Employees" or "Restore Access") on the
    card that shows `name`."""
    app.click(app.find(SUBTITLE))
    for _ in range(limit):
        app.key("Tab")
        focus = _focused_node(app)
        if focus.name == button and focus.getRoleName() == "push button" and _near(app, focus, name):
            return focus
    raise Failure(f"no {button!r} for {name!r} on the keyboard's way")


def _choose(app, entry):
    """Opens the focused card's menu with Enter and picks its entry with the arrows and Enter."""
    app.key("Return")
    app.find("Change Position", "menu item", timeout=5)
    for _ in range(entry + 1):
        app.key("Down")
    app.key("Return")


def _near(app, button, name):
    # The card's texts sit on the button's row.
    b = button.queryComponent().getExtents(app.pyatspi.DESKTOP_COORDS)
    for n in app.nodes():
        try:
            if n.name == name and app._showing(n):
                e = n.queryComponent().getExtents(app.pyatspi.DESKTOP_COORDS)
                if abs((e.y + e.height / 2) - (b.y + b.height / 2)) < 40:
                    return True
        except Exception:
            continue
    return False


def _member_actions(app):
    _open(app, "1280x900")
    app.find("Бекзат Омаров", timeout=25)
    app.grab(app.artifact("team-actions-en-1280.png"))

    # Change Position by keyboard: the menu, its first entry, the list, "Save Position".
    _tab_to_card_button(app, "Employees", "Бекзат Омаров")
    app.key("Return")
    app.find("Change Position", "menu item", timeout=5)
    app.find("Revoke Access", "menu item")
    app.grab(app.artifact("team-menu.png"))
    app.key("Down")
    app.key("Return")
    app.find("Save Position", "push button", timeout=10)
    app.find("Change Position", "dialog")
    app.find("bekzat@tavrin.kz")
    wait_for("the list does not show the member's position",
             lambda: app.find("Position", "combo box").description == "Surveyor")
    app.grab(app.artifact("team-change-position.png"))
    # Down on the list picks the next position.
    if app.focused_control() != ("Position", "combo box"):
        app.tab_until("Position", "combo box")
    app.key("Down")
    wait_for("Down did not pick the next position",
             lambda: app.find("Position", "combo box").description == "Design engineer")
    app.tab_until("Save Position")
    app.key("Return")
    app.find("Position for Бекзат Омаров updated to «Design engineer»", timeout=10)
    app.absent("Save Position")
    body = json.loads(app.requests_to(API + "staff.change_position")[-1]["body"])
    if body != {"email": "bekzat@tavrin.kz", "position": "designer"}:
        raise Failure(f"the move sent {body}")
    # The position's chip is read as the position, not as a status.
    app.find("Design engineer", "label", timeout=10)
    app.absent("Status: Design engineer")

    # Revoke Access: the question, the count, the card under "Deactivated Employees".
    _tab_to_card_button(app, "Employees", "Бекзат Омаров")
    _choose(app, 1)
    app.find("Revoke Access?", timeout=10)
    app.find("Revoke access for Бекзат Омаров? The employee will lose system access and all open sessions will be closed.")
    app.grab(app.artifact("team-revoke.png"))
    app.tab_until("Revoke Access")
    app.key("Return")
    app.find("Access revoked, sessions closed: 0", timeout=10)
    app.absent("Revoke Access?")
    # Restore Access from the revoked card, now under "Deactivated Employees".
    _tab_to_card_button(app, "Restore Access", "Бекзат Омаров")
    app.find("Deactivated Employees")
    app.find("Status: Access Revoked")
    app.grab(app.artifact("team-revoked-card.png"))
    app.key("Return")
    app.find("Restore Access?", timeout=10)
    app.find("Restore access for Бекзат Омаров?")
    app.grab(app.artifact("team-restore.png"))
    app.tab_until("Restore Access")
    app.key("Return")
    app.find("Access restored", timeout=10)
    app.absent("Restore Access?")

    # A refusal stays in the dialog; Esc closes it.
    app.control("/__test/script", {"route": "POST " + API + "staff.deactivate", "status": 417, "times": 1, "body": {
        "exc_type": "ValidationError",
        "_server_messages": json.dumps([json.dumps({"message": "The company must keep at least one owner."})])}})
    _tab_to_card_button(app, "Employees", "Марат Жаксыбеков")
    _choose(app, 1)
    app.find("Revoke Access?", timeout=10)
    app.tab_until("Revoke Access")
    app.key("Return")
    app.find("The company must keep at least one owner.", timeout=10)
    app.find("Revoke Access?")
    app.grab(app.artifact("team-revoke-refused.png"))
    app.key("Escape")
    app.absent("Revoke Access?")


def test(app):
    _invite(app)
    _member_actions(app)
    _looks(app)


if __name__ == "__main__":
    run(test)
