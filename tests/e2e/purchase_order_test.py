"""Ordering materials from the stock item page against the stand-in, through the accessibility tree:
the dialog from the keyboard with the oldest request chosen, a supplier sent trimmed and the item read
again; an answer without an order closes the dialog and reads nothing; a refusal keeps the dialog
with its choice and supplier; an order without a connection waits in the outbox with its supplier and
is sent later with its key; an empty and a failed list. Leaves PNGs to look at."""
import json
import time

from harness import run, Failure, wait_for

USER = "owner@tavrin.kz"
STOCK = "/api/method/tavrin_manufacturing.api.queries.stock"
ORDER = "/api/method/tavrin_manufacturing.api.purchasing.create_purchase_order"
REQUESTS = "/api/method/tavrin_manufacturing.api.queries.orderable_material_requests"
BUTTON = "Create purchase order"
TITLE = "Create Purchase Order"


def _calls(app, path, method=None):
    return [r for r in app.requests()
            if r.get("path") == path and (method is None or r.get("method") == method) and not r.get("resentAfterDrop")]


def _open(app, size="1280x900", locale=None, brightness=None):
    for key, value in (("TAVRIN_DEVICE_LOCALE", locale), ("TAVRIN_BRIGHTNESS", brightness)):
        if value:
            app.app_env[key] = value
        else:
            app.app_env.pop(key, None)
    app.restart(f"--size={size}", "--location=/warehouse/ZW-BOARD")


def _buttons(app, name):
    return [n for n in app.nodes() if n.name == name and n.getRoleName() == "push button" and app._showing(n)]


def _submit(app, name=BUTTON):
    """The dialog's submit: the last button of that name (the page's own comes first)."""
    app.click(_buttons(app, name)[-1])


def _supplier(app, name="Supplier (optional)"):
    return [n for n in app.nodes() if n.name == name and app._showing(n)][-1]


def _text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def _opened(app, first="MAT-MR-2026-00021"):
    app.click(app.find(BUTTON, "push button", timeout=25))
    app.find(TITLE, timeout=10)
    return app.find(first, "radio button", timeout=15, exact=False)


def test(app):
    app.window_title()
    app.sign_in_through_keyring(USER)
    app.control("/__test/stock/seed")

    # From the keyboard: the oldest request is chosen; a supplier typed with blanks goes out trimmed.
    _open(app)
    app.find("Плита ЗВ", timeout=25)
    app.find(BUTTON, "push button")
    reads = len(_calls(app, STOCK))
    app.click(app.find("Плита ЗВ"))  # the window takes the keyboard
    app.tab_until(BUTTON)
    app.key("Return")
    app.find(TITLE, timeout=10)
    first = app.find("Needed by: ", "radio button", exact=False, timeout=15)
    if "MAT-MR-2026-00021 • " not in first.name or not first.getState().contains(app.pyatspi.STATE_CHECKED):
        raise Failure(f"the oldest request is not chosen first: {first.name!r}")
    app.find("MAT-MR-2026-00022", "radio button", exact=False)
    if not any(" • 40%" in (n.name or "") for n in app.nodes()):
        raise Failure("the partly ordered request shows no percentage")
    app.type_text(_supplier(app), "  Mebel Snab  ")
    app.grab(app.artifact("purchase-order-dialog-en-1280.png"))
    app.tab_until(BUTTON)
    app.key("Return")
    app.find("Purchase order PUR-ORD-", exact=False, timeout=15)
    app.absent(TITLE)
    body = json.loads(_calls(app, ORDER, "POST")[-1]["body"])
    if (body.get("material_request"), body.get("supplier")) != ("MAT-MR-2026-00021", "Mebel Snab") \
            or not body.get("idempotency_key"):
        raise Failure(f"the order sent {body}")
    wait_for("the item was not read again", lambda: len(_calls(app, STOCK)) > reads)

    # The list is read at each opening: the ordered request is gone. Esc sends nothing.
    sent = len(_calls(app, ORDER, "POST"))
    _opened(app, "MAT-MR-2026-00022")
    if any("MAT-MR-2026-00021" in (t or "") for t in app.texts()):
        raise Failure("the ordered request is still listed")
    app.key("Escape")
    app.absent(TITLE)
    if len(_calls(app, ORDER, "POST")) != sent:
        raise Failure("Esc sent an order")

    # An answer without an order: the dialog closes with the server's reason; nothing is read again.
    app.control("/__test/script", {"route": "POST " + ORDER, "times": 1,
                                   "body": {"message": {"status": "already_ordered", "message": "Ordered by phone."}}})
    _opened(app, "MAT-MR-2026-00022")
    app.quiet()
    reads = len(_calls(app, STOCK))
    _submit(app)
    app.find("Ordered by phone.", timeout=15)
    app.absent(TITLE)
    time.sleep(1.0)
    if len(_calls(app, STOCK)) != reads:
        raise Failure("an answer without an order read the item again")

    # A refusal keeps the dialog with its choice and supplier, and says why.
    app.control("/__test/script", {"route": "POST " + ORDER, "status": 417, "times": 1,
                                   "body": {"exc_type": "ValidationError",
                                            "exception": "frappe.exceptions.ValidationError: The supplier is blocked"}})
    _opened(app, "MAT-MR-2026-00022")
    chosen = app.find("MAT-MR-2026-00023", "radio button", exact=False)
    app.click(chosen)
    app.type_text(_supplier(app), "Blocked Ltd")
    _submit(app)
    app.find("The supplier is blocked", timeout=15)
    app.find(TITLE)
    if not app.find("MAT-MR-2026-00023", "radio button", exact=False).getState().contains(app.pyatspi.STATE_CHECKED):
        raise Failure("the refusal lost the choice")
    if _text_of(_supplier(app)) != "Blocked Ltd":
        raise Failure(f"the refusal lost the supplier: {_text_of(_supplier(app))!r}")
    if not _buttons(app, BUTTON)[-1].getState().contains(app.pyatspi.STATE_ENABLED):
        raise Failure("the submit stays disabled after a refusal")
    app.grab(app.artifact("purchase-order-refused.png"))
    app.key("Escape")
    app.absent(TITLE)

    # Without a connection: the dialog closes, the order waits in the outbox, the item is read again.
    app.control("/__test/script", {"route": "POST " + ORDER, "drop": True, "times": 0})
    _opened(app, "MAT-MR-2026-00022")
    app.type_text(_supplier(app), "Offline Supply")
    app.quiet()
    reads = len(_calls(app, STOCK))
    _submit(app)
    app.find("No connection. The command is waiting to be sent.", timeout=20)
    app.absent(TITLE)
    wait_for("the item was not read again after queuing", lambda: len(_calls(app, STOCK)) > reads)
    key = json.loads(_calls(app, ORDER, "POST")[-1]["body"])["idempotency_key"]

    app.restart("--size=1100x800", "--location=/outbox")
    app.find("Purchase order for MAT-MR-2026-00022", timeout=20)
    app.find("Supplier: Offline Supply", exact=False)
    app.grab(app.artifact("purchase-order-outbox.png"))
    app.quiet()
    time.sleep(0.5)
    app.control("/__test/script/clear")
    count = len(_calls(app, ORDER, "POST"))
    app.click(app.find("Send now", "push button"))
    wait_for("the waiting order was not sent", lambda: len(_calls(app, ORDER, "POST")) == count + 1)
    time.sleep(1.0)
    again = _calls(app, ORDER, "POST")
    if len(again) != count + 1:
        raise Failure(f"the flush sent {len(again) - count} orders")
    body = json.loads(again[-1]["body"])
    if body != {"material_request": "MAT-MR-2026-00022", "supplier": "Offline Supply", "idempotency_key": key}:
        raise Failure(f"the flush sent {body}")

    # The dialog in the other themes, widths and languages.
    _open(app, brightness="dark")
    _opened(app, "MAT-MR-2026-00023")
    app.grab(app.artifact("purchase-order-dialog-en-1280-dark.png"))
    app.key("Escape")
    _open(app, size="400x800", locale="kk_KZ", brightness="dark")
    app.click(app.find("Сатып алуды жасау", "push button", timeout=25))
    app.find("Жеткізушіге тапсырыс жасау", timeout=10)
    app.find("Қажеттілік күні: ", "radio button", exact=False, timeout=15)
    app.grab(app.artifact("purchase-order-dialog-kk-400-dark.png"))
    app.key("Escape")

    # Nothing left to order: no choice, and the submit sends nothing.
    app.control("/__test/script", {"route": "GET " + REQUESTS, "times": 0, "body": {"message": {"requests": []}}})
    _open(app, size="400x800", locale="ru_RU")
    app.find("Создать закупку", "push button", timeout=25)
    app.grab(app.artifact("purchase-order-page-ru-400.png"))
    # The narrow row cuts the button off; Tab scrolls it into view.
    app.click(app.find("Плита ЗВ"))
    app.tab_until("Создать закупку")
    time.sleep(0.3)
    app.grab(app.artifact("purchase-order-page-ru-400-focused.png"))
    app.key("Return")
    app.find("Создание заказа поставщику", timeout=10)
    app.find("Нет заявок на материалы", timeout=15)
    app.find("Все заявки на закупку материалов уже обработаны.")
    sent = len(_calls(app, ORDER, "POST"))
    _submit(app, "Создать закупку")  # the accessibility tree of Qt 6.4 reads it as enabled
    time.sleep(0.5)
    app.find("Нет заявок на материалы")
    if len(_calls(app, ORDER, "POST")) != sent:
        raise Failure("the submit sent an order without a request")
    app.grab(app.artifact("purchase-order-empty-ru-400.png"))
    app.key("Escape")

    # A failed read shows in the dialog, with its own "Try again".
    app.control("/__test/script/clear")
    app.control("/__test/script", {"route": "GET " + REQUESTS, "status": 500, "times": 0,
                                   "body": {"exc_type": "Exception", "exception": "Exception: requests are locked"}})
    _open(app)
    app.click(app.find(BUTTON, "push button", timeout=25))
    app.find("requests are locked", exact=False, timeout=20)
    app.grab(app.artifact("purchase-order-requests-failed.png"))
    app.control("/__test/script/clear")
    app.click(_buttons(app, "Try again")[-1])
    app.find("MAT-MR-2026-00023", "radio button", exact=False, timeout=15)
    app.key("Escape")
    app.absent(TITLE)


run(test)
