"""The invoice section of the order page against the stand-in, through the accessibility tree and the
keyboard alone: an order with everything shipped and no invoice offers "Issue invoice"; Tab reaches the
button, Enter issues the invoice once, the success notice names it and the invoice's box replaces the
button; a paid invoice shows its number, total and chip; a draft order shows its note and no button.
Pictures of each step go to TAVRIN_E2E_ARTIFACTS (else the temporary folder)."""
from harness import run, Failure, wait_for

USER = "manager@tavrin.kz"  # English interface
DRAFT = "/api/method/tavrin_manufacturing.api.invoicing.draft"


def focused(app, node):
    return node.getState().contains(app.pyatspi.STATE_FOCUSED)


def tab_to(app, node, what, presses=30):
    for _ in range(presses):
        if focused(app, node):
            return
        app.key("Tab")
    raise Failure(f"Tab never reached {what}")


def test(app):
    app.window_title()
    app.sign_in_through_keyring(USER)

    app.restart("--size=1280x900", "--location=/orders/SO-2026-00022")
    app.find("SO-2026-00022", "heading", timeout=20)
    app.click(app.find("100% delivered"))  # the window takes the keyboard with a click
    wait_for("the invoice section was read", lambda: any(n.name == "Issue invoice" for n in app.nodes()), timeout=20)
    button = next(n for n in app.nodes() if n.name == "Issue invoice")
    tab_to(app, button, "the issue button")
    app.find("Invoice", "heading")
    app.find("Status: Not issued")
    app.grab(app.artifact("order-invoice-en-1280-issue.png"))

    app.key("Return")
    app.find("Invoice ACC-SINV-2026-00021 created successfully", timeout=15)
    app.scrolled_to("Invoice number: ACC-SINV-2026-00021")
    app.scrolled_to("Status: Issued")
    app.absent("Issue invoice")
    app.grab(app.artifact("order-invoice-en-1280-issued.png"))
    drafts = app.requests_to(DRAFT)
    if len(drafts) != 1 or drafts[0].get("body") != '{"sales_order":"SO-2026-00022"}':
        raise Failure(f"one draft was to be sent: {drafts}")

    # A paid invoice, in Russian at phone width and in the dark.
    app.app_env["TAVRIN_DEVICE_LOCALE"] = "ru_RU"
    app.app_env["TAVRIN_BRIGHTNESS"] = "dark"
    app.restart("--size=400x900", "--location=/orders/SO-2026-00024")
    app.find("SO-2026-00024", "heading", timeout=20)
    wait_for("the paid invoice", lambda: any(n.name == "Номер счёта: ACC-SINV-2026-00012" for n in app.nodes()),
             timeout=20)
    if not any(n.name == "Сумма счёта: 640\u00a0000\u00a0₸" for n in app.nodes()):
        raise Failure("the invoice's total in whole tenge is missing")
    app.grab(app.artifact("order-invoice-ru-400-dark-paid.png"))

    # A draft order: the note, never the button; in Kazakh.
    app.app_env["TAVRIN_DEVICE_LOCALE"] = "kk_KZ"
    app.app_env.pop("TAVRIN_BRIGHTNESS", None)
    app.restart("--size=1280x900", "--location=/orders/SO-2026-00021")
    app.find("SO-2026-00021", "heading", timeout=20)
    wait_for("the draft note", lambda: any((n.name or "").startswith("Тапсырыс әлі расталмаған") for n in app.nodes()),
             timeout=20)
    if any(n.name == "Шот шығару" and app._showing(n) for n in app.nodes()):
        raise Failure("a draft order offers the issue button")
    app.grab(app.artifact("order-invoice-kk-1280-draft.png"))


if __name__ == "__main__":
    run(test)
