"""The stock item page against the stand-in, through the accessibility tree: the totals and a card per
warehouse with the deficit marked; a delivery received from the keyboard and the item read again; a
receipt without a connection waiting in the outbox and sent later with its key; an unknown code; a
code with "/", "?" and blanks searched exactly. Leaves PNGs to look at."""
import json
import time
import urllib.parse

from harness import run, Failure, wait_for

USER = "owner@tavrin.kz"
STOCK = "/api/method/tavrin_manufacturing.api.queries.stock"
RECEIVE = "/api/method/tavrin_manufacturing.api.purchasing.receive_purchase_order"
ORDERS = "/api/method/tavrin_manufacturing.api.queries.receivable_purchase_orders"


def _calls(app, path, method=None):
    return [r for r in app.requests()
            if r.get("path") == path and (method is None or r.get("method") == method) and not r.get("resentAfterDrop")]


def _open(app, code, size="1280x900", locale=None, brightness=None):
    for key, value in (("TAVRIN_DEVICE_LOCALE", locale), ("TAVRIN_BRIGHTNESS", brightness)):
        if value:
            app.app_env[key] = value
        else:
            app.app_env.pop(key, None)
    app.restart(f"--size={size}", "--location=/warehouse/" + urllib.parse.quote(code, safe=""))


def test(app):
    app.window_title()
    app.sign_in_through_keyring(USER)
    app.control("/__test/stock/seed")

    # ZW-BOARD: projected 0, 3 and -2; the total 1; short in the workshop only.
    _open(app, "ZW-BOARD")
    app.find("Плита ЗВ", timeout=25)
    app.find("ZW-BOARD")
    app.find("Лист")
    app.absent("Status: Лист")  # a unit is no status
    app.find("Stock Deficit")
    app.find("Status: Stock Deficit")
    app.find("Projected: 1")
    app.find("Reserved: 11")
    app.find("Цех - TZ")
    app.find("Projected: -2\u00a0Лист")
    app.find("Склад готовой продукции - TZ")
    app.find("Projected: 0\u00a0Лист")
    app.grab(app.artifact("stock-detail-en-1280.png"))
    reads = len(_calls(app, STOCK))

    # The dialog from the keyboard: the first order chosen, Enter on the submit receives it.
    app.click(app.find("Плита ЗВ"))  # the window takes the keyboard
    app.tab_until("Receive delivery")
    app.key("Return")
    app.find("Receive Delivery", timeout=10)
    # The order expected soonest comes first.
    first = app.find("ТОО «Фурнитура Плюс», PUR-ORD-2026-00015", exact=False, timeout=10)
    app.find("ТОО «КазДСП», PUR-ORD-2026-00014", exact=False)
    if not first.getState().contains(app.pyatspi.STATE_CHECKED):
        raise Failure("the first order is not chosen")
    app.grab(app.artifact("stock-detail-receive-dialog.png"))
    app.tab_until("Receive delivery")
    app.key("Return")
    app.find("Purchase receipt MAT-PRE-", exact=False, timeout=15)
    app.absent("Receive Delivery")
    body = json.loads(_calls(app, RECEIVE, "POST")[-1]["body"])
    if body.get("purchase_order") != "PUR-ORD-2026-00015" or not body.get("idempotency_key"):
        raise Failure(f"the receipt sent {body}")
    wait_for("the item was not read again", lambda: len(_calls(app, STOCK)) > reads)

    # Esc closes the dialog without sending anything.
    sent = len(_calls(app, RECEIVE, "POST"))
    app.click(app.find("Receive delivery", "push button"))
    app.find("Receive Delivery", timeout=10)
    app.find("ТОО «КазДСП», PUR-ORD-2026-00014", exact=False, timeout=10)
    if any("PUR-ORD-2026-00015" in (t or "") for t in app.texts()):
        raise Failure("the received order is still listed")
    app.key("Escape")
    app.absent("Receive Delivery")
    if len(_calls(app, RECEIVE, "POST")) != sent:
        raise Failure("Esc sent a receipt")

    # Without a connection: the dialog closes, the command waits in the outbox, the item is read again.
    app.control("/__test/script", {"route": "POST " + RECEIVE, "drop": True, "times": 0})
    reads = len(_calls(app, STOCK))
    app.click(app.find("Receive delivery", "push button"))
    app.find("ТОО «КазДСП», PUR-ORD-2026-00014", exact=False, timeout=10)
    app.quiet()
    buttons = [n for n in app.nodes() if n.name == "Receive delivery" and n.getRoleName() == "push button"]
    app.click(buttons[-1])
    app.find("No connection. The command is waiting to be sent.", timeout=20)
    app.absent("Receive Delivery")
    wait_for("the item was not read again after queuing", lambda: len(_calls(app, STOCK)) > reads)
    key = json.loads(_calls(app, RECEIVE, "POST")[-1]["body"])["idempotency_key"]

    app.restart("--size=1100x800", "--location=/outbox")
    app.find("Receive for PUR-ORD-2026-00014", timeout=20)
    app.grab(app.artifact("stock-detail-outbox.png"))
    app.quiet()
    time.sleep(0.5)
    app.control("/__test/script/clear")
    count = len(_calls(app, RECEIVE, "POST"))
    app.click(app.find("Send now", "push button"))
    wait_for("the waiting receipt was not sent", lambda: len(_calls(app, RECEIVE, "POST")) == count + 1)
    time.sleep(1.0)
    again = _calls(app, RECEIVE, "POST")
    if len(again) != count + 1:
        raise Failure(f"the flush sent {len(again) - count} receipts")
    body = json.loads(again[-1]["body"])
    if body != {"purchase_order": "PUR-ORD-2026-00014", "idempotency_key": key}:
        raise Failure(f"the flush sent {body}")

    # An unknown code.
    _open(app, "NOPE-1")
    app.find("Not found.", timeout=25)
    app.find("Stock item NOPE-1 not found")
    app.find("Try again", "push button")
    app.grab(app.artifact("stock-detail-not-found.png"))

    # A code with "/", "?" and blanks opens its own page and is searched as it stands.
    code = "ДСП 16/2 ?"
    row = {"item_code": code, "item_name": "ДСП с косой чертой", "warehouse": "Склад материалов - TZ",
           "actual_qty": 4, "reserved_qty": 0, "projected_qty": 4, "stock_uom": None}
    app.control("/__test/script", {"route": "GET " + STOCK, "times": 0,
                                   "body": {"message": {"items": [row], "total": 1}}})
    _open(app, code)
    app.find("ДСП с косой чертой", timeout=25)
    app.find(code)
    app.absent("Stock Deficit")
    app.find("Actual Stock: 4")
    searched = [r.get("query", {}).get("search") for r in _calls(app, STOCK)][-1]
    if searched != code:
        raise Failure(f"the page searched {searched!r}")
    app.control("/__test/script/clear")

    # The page in the other themes, widths and languages.
    _open(app, "ZW-BOARD", brightness="dark")
    app.find("Плита ЗВ", timeout=25)
    app.grab(app.artifact("stock-detail-en-1280-dark.png"))
    _open(app, "ZW-BOARD", size="400x800", locale="ru_RU")
    app.find("Дефицит на складе", timeout=25)
    app.find("В резерве: 11")
    app.grab(app.artifact("stock-detail-ru-400.png"))
    app.click(app.find("Принять поставку", "push button"))
    app.find("Приёмка поставки", timeout=10)
    # Both orders are received by now: nothing to choose, nothing to submit.
    app.find("Нет ожидаемых поставок", timeout=10)
    # The submit does nothing without an order (the accessibility tree of Qt 6.4 reads it as enabled).
    sent = len(_calls(app, RECEIVE, "POST"))
    app.click([n for n in app.nodes() if n.name == "Принять поставку" and n.getRoleName() == "push button"][-1])
    time.sleep(0.5)
    app.find("Нет ожидаемых поставок")
    if len(_calls(app, RECEIVE, "POST")) != sent:
        raise Failure("the submit sent a receipt without an order")
    app.grab(app.artifact("stock-detail-ru-400-dialog.png"))
    app.key("Escape")
    _open(app, "ZW-BOARD", size="400x800", locale="kk_KZ", brightness="dark")
    app.find("Қоймада тапшылық", timeout=25)
    app.grab(app.artifact("stock-detail-kk-400-dark.png"))

    # A failed read of the orders shows in the dialog, with its own "Try again".
    app.control("/__test/script", {"route": "GET " + ORDERS, "status": 500, "times": 0,
                                   "body": {"exc_type": "Exception", "exception": "Exception: stock is locked"}})
    _open(app, "ZW-BOARD", size="1280x900")
    app.click(app.find("Receive delivery", "push button", timeout=25))
    app.find("stock is locked", exact=False, timeout=20)
    app.grab(app.artifact("stock-detail-orders-failed.png"))
    app.control("/__test/script/clear")
    app.click([n for n in app.nodes() if n.name == "Try again" and n.getRoleName() == "push button"][-1])
    app.find("No deliveries pending", timeout=15)
    app.key("Escape")
    app.absent("Receive Delivery")

    # A refused receipt keeps the dialog open with its choice and says why.
    order = {"name": "PUR-ORD-2026-00099", "supplier": "", "expected_on": None, "received_percent": 12.5, "total": 0}
    app.control("/__test/script", {"route": "GET " + ORDERS, "times": 0, "body": {"message": {"orders": [order]}}})
    app.control("/__test/script", {"route": "POST " + RECEIVE, "status": 417, "times": 1,
                                   "body": {"exc_type": "ValidationError",
                                            "exception": "frappe.exceptions.ValidationError: The order is on hold"}})
    app.click(app.find("Receive delivery", "push button"))
    app.find("PUR-ORD-2026-00099, PUR-ORD-2026-00099 • 13%", "radio button", timeout=15)
    app.click([n for n in app.nodes() if n.name == "Receive delivery" and n.getRoleName() == "push button"][-1])
    # The server's words, without the exception class in front of them.
    app.find("The order is on hold", timeout=15)
    app.find("Receive Delivery")
    app.grab(app.artifact("stock-detail-receipt-refused.png"))
    app.key("Escape")
    app.control("/__test/script/clear")


run(test)
