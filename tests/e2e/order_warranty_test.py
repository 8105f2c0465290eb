"""The warranty section of the order page against the stand-in, through the accessibility tree and the
keyboard alone: a shipped order lists each shipped item with its warranty; Tab reaches "File warranty
claim", Enter opens the dialog with the complaint focused; a blank complaint is refused in the dialog
and nothing is sent; the hinges (no warranty) are refused by the server and the dialog stays; the
wardrobe's claim goes through once, closes the dialog and names the claim; Esc closes the dialog and
sends nothing. An order not yet shipped shows only its note. Pictures of each step go to
TAVRIN_E2E_ARTIFACTS (else the temporary folder)."""
import time

from harness import run, Failure, wait_for

USER = "manager@tavrin.kz"
CLAIM = "/api/method/tavrin_manufacturing.api.warranty.claim"


def type_keys(app, text):
    """Types into the control that holds the keyboard, one character at a time."""
    for ch in text:
        app.pyatspi.Registry.generateKeyboardEvent(0, ch, app.pyatspi.KEY_STRING)
        time.sleep(0.05)
    time.sleep(0.2)


def focused_deepest(app):
    """The focused control; the scroll area around the complaint reports the focus too, the field is
    the deepest one."""
    found = None
    for n in app.nodes():
        try:
            if n.getState().contains(app.pyatspi.STATE_FOCUSED) and app._showing(n):
                found = n
        except Exception:
            continue
    return found


def in_complaint(app):
    node = focused_deepest(app)
    return node is not None and node.name == "What happened" and node.getRoleName() == "text"


def tab_to_complaint(app, limit=10):
    for _ in range(limit):
        app.key("Tab")
        if in_complaint(app):
            return
    raise Failure("Tab never reached the complaint")


def test(app):
    app.window_title()
    app.sign_in_through_keyring(USER)

    app.restart("--size=1280x900", "--location=/orders/SO-2026-00023")
    app.click(app.find("SO-2026-00023", "heading", timeout=20))  # the window takes the keyboard with a click
    wait_for("the warranty was read", lambda: any(n.name == "File warranty claim" for n in app.nodes()), timeout=20)
    app.tab_until("File warranty claim")
    app.find("Warranty", "heading")
    app.find("Шкаф-купе «Тау» 2400")
    app.find("Петля 110° с доводчиком")
    app.find("No warranty")
    app.grab(app.artifact("order-warranty-en-1280-shipped.png"))

    app.key("Return")
    wait_for("the complaint holds the keyboard", lambda: in_complaint(app), timeout=10)
    app.grab(app.artifact("order-warranty-en-1280-dialog.png"))

    # Nothing typed: refused in the dialog, nothing sent.
    app.tab_until("File warranty claim")
    app.key("Return")
    app.find("Describe reason for the claim", timeout=5)
    if app.requests_to(CLAIM):
        raise Failure("a blank complaint was sent")

    # The hinges carry no warranty: the server refuses, and the dialog keeps what was typed.
    app.tab_until("Item", role="combo box")
    app.key("Down")
    tab_to_complaint(app)
    type_keys(app, "Squeaks")
    app.tab_until("File warranty claim")
    app.key("Return")
    app.find("HINGE-110", exact=False, timeout=10)
    wait_for("one refused claim", lambda: len(app.requests_to(CLAIM)) == 1, timeout=10)
    app.grab(app.artifact("order-warranty-en-1280-refused.png"))

    # Back to the wardrobe: the claim goes through once and the card names it.
    app.tab_until("Item", role="combo box")
    app.key("Up")
    app.tab_until("File warranty claim")
    app.key("Return")
    app.find("Claim SER-WRN-2026-00001 registered successfully", timeout=15)
    app.absent("What happened")
    claims = app.requests_to(CLAIM)
    if len(claims) != 2 or claims[1].get("body") != \
            '{"sales_order":"SO-2026-00023","item_code":"WARDROBE-02","complaint":"Squeaks"}':
        raise Failure(f"the wardrobe's claim was to be sent once: {claims}")
    app.grab(app.artifact("order-warranty-en-1280-claimed.png"))

    # Esc closes the dialog and sends nothing.
    app.tab_until("File warranty claim")
    app.key("Return")
    wait_for("the dialog again", lambda: in_complaint(app), timeout=10)
    app.key("Escape")
    app.absent("What happened")
    if len(app.requests_to(CLAIM)) != 2:
        raise Failure("closing the dialog sent a claim")

    # A shipped order in Russian at phone width, in the dark.
    app.app_env["TAVRIN_DEVICE_LOCALE"] = "ru_RU"
    app.app_env["TAVRIN_BRIGHTNESS"] = "dark"
    app.restart("--size=400x900", "--location=/orders/SO-2026-00022")
    app.click(app.find("SO-2026-00022", "heading", timeout=20))
    app.scrolled_to("Оформить рекламацию")
    app.find("Стол офисный 1400")
    app.find("Статус: Действует", exact=False)
    app.grab(app.artifact("order-warranty-ru-400-dark.png"))

    # Not shipped: the note alone, no button; in Kazakh.
    app.app_env["TAVRIN_DEVICE_LOCALE"] = "kk_KZ"
    app.app_env.pop("TAVRIN_BRIGHTNESS", None)
    app.restart("--size=1280x900", "--location=/orders/SO-2026-00021")
    app.click(app.find("SO-2026-00021", "heading", timeout=20))
    app.scrolled_to("Кепілдік жөнелтілгеннен кейін басталады.")
    if any(n.name == "Рекламация ресімдеу" and app._showing(n) for n in app.nodes()):
        raise Failure("an order not yet shipped offers a claim")
    app.grab(app.artifact("order-warranty-kk-1280-unshipped.png"))


if __name__ == "__main__":
    run(test)
