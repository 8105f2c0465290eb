"""The order page's two command buttons and its stock reservation card against the stand-in, through
the accessibility tree: a start blocked on two materials (notice and dialog, closed by the keyboard),
a delivery refused for its prepayment, a start from the keyboard that brings the new work order, a
delivery without a connection that waits, is named on the outbox screen and goes out once with its
key after a restart, and the stock card in every language. Leaves PNGs to look at."""
import json
import time

from harness import run, Failure, wait_for

USER = "manager@tavrin.kz"  # English interface
START = "/api/method/tavrin_manufacturing.api.production.start_production"
SHIP = "/api/method/tavrin_manufacturing.api.dispatch.create_delivery"


def _posts(app, path):
    return [r for r in app.requests()
            if r.get("path") == path and r.get("method") == "POST" and not r.get("resentAfterDrop")]


def _answered(app, path, order="SO-2026-00034"):
    """The order's posts that reached the stand-in's own handler (neither dropped by a script nor re-sent)."""
    return [r for r in _posts(app, path)
            if not r.get("scripted") and json.loads(r.get("body") or "{}").get("sales_order") == order]


def _open(app, order, size="600x880", locale=None, brightness=None):
    for key, value in (("TAVRIN_DEVICE_LOCALE", locale), ("TAVRIN_BRIGHTNESS", brightness)):
        if value:
            app.app_env[key] = value
        else:
            app.app_env.pop(key, None)
    app.restart(f"--size={size}", "--location=/orders/" + order)
    app.find(order, "heading", timeout=20)


def _key_of(request):
    return json.loads(request.get("body") or "{}").get("idempotency_key")


def test(app):
    app.window_title()
    app.sign_in_through_keyring(USER)

    # A start blocked on two materials (the answer scripted: the seeded blocked order has a job
    # already, so its page offers no start): the summary notice and the shortage dialog; Esc closes it.
    app.control("/__test/script", {"route": "POST " + START, "status": 200, "body": {"message": {
        "status": "blocked", "blocking_materials": [
            {"item_code": "LDSP-16-OAK", "physical_shortage_qty": 9, "uom": "Лист"},
            {"item_code": "SLIDE-450", "physical_shortage_qty": 2.5}]}}})
    _open(app, "SO-2026-00031")
    app.find("Резервы материалов и остатков")
    app.find("Status: Списано в цех")
    app.find("Под заказ SO-2026-00031 выделены складские позиции и проверена карта раскроя (Best-fit).")
    app.grab(app.artifact("order-commands-page-600.png"))
    app.click(app.find("Резервы материалов и остатков"))  # the window takes the keyboard
    app.tab_until("Start production")
    app.key("Return")
    app.find("Insufficient materials", timeout=15)
    app.find("Not enough materials in stock to start production:")
    app.find("• LDSP-16-OAK: 9 Лист")
    app.find("• SLIDE-450: 2.5")
    app.find("Cannot start SO-2026-00031: missing materials on the shelf")
    app.grab(app.artifact("order-commands-shortage-600.png"))
    app.key("Escape")
    app.absent("Insufficient materials")
    app.find("Start production", "push button")
    if len(_posts(app, START)) != 1:
        raise Failure(f"one start was sent: {_posts(app, START)}")

    # A delivery refused for its prepayment: notice and dialog with the server's reason; Enter on
    # "Close", where the dialog puts the keyboard, closes it.
    _open(app, "SO-2026-00035")
    app.click(app.find("Резервы материалов и остатков"))
    app.tab_until("Create delivery")
    app.key("Return")
    app.find("Cannot Create Delivery", timeout=15)
    app.grab(app.artifact("order-commands-refused-600.png"))
    app.key("Return")
    app.absent("Cannot Create Delivery")
    app.find("Предоплата ещё не поступила.")

    # The keyboard alone: Tab to "Start production", Enter; the page reads its jobs again and the
    # new work order replaces the button.
    _open(app, "SO-2026-00031")
    app.find("Production has not started")
    app.click(app.find("Резервы материалов и остатков"))
    app.tab_until("Start production")
    app.key("Return")
    app.find("Production started for SO-2026-00031", timeout=15)
    app.find("Кухонный гарнитур", "push button", timeout=15, exact=False)
    app.absent("Start production")
    app.grab(app.artifact("order-commands-started-600.png"))

    # Without a connection: the delivery waits, a plain notice says so, the outbox screen names it.
    app.control("/__test/script", {"route": "POST " + SHIP, "drop": True, "times": 0})
    _open(app, "SO-2026-00034")
    app.click(app.find("Резервы материалов и остатков"))
    app.tab_until("Create delivery")
    app.key("Return")
    app.find("No connection. The command is waiting to be sent.", timeout=20)
    app.scrolled_to("No shipments yet")
    key = _key_of([r for r in _posts(app, SHIP) if "SO-2026-00034" in (r.get("body") or "")][0])
    app.restart("--size=1100x800", "--location=/outbox")
    app.find("Delivery for SO-2026-00034", timeout=20)
    app.grab(app.artifact("order-commands-outbox-1100.png"))

    # Back online and restarted: the command goes out once more, with its first key, and the page
    # shows the delivery note.
    # The first successful answers after the stored queue is back send it (F5 makes sure of some);
    # F5 once more shows the delivery.
    app.control("/__test/script/clear")
    _open(app, "SO-2026-00034")
    app.quiet()
    app.click(app.find("Резервы материалов и остатков"))
    app.key("F5")
    wait_for("the waiting delivery was sent", lambda: len(_answered(app, SHIP)) == 1, timeout=20)
    if _key_of(_answered(app, SHIP)[0]) != key:
        raise Failure("the waiting delivery went out with another key")
    app.quiet()
    app.key("F5")
    app.scrolled_to("100% delivered", down=False)
    app.grab(app.artifact("order-commands-delivered-600.png"))
    time.sleep(1.0)
    if len(_answered(app, SHIP)) != 1:
        raise Failure(f"the waiting delivery was sent more than once: {_answered(app, SHIP)}")

    # The stock card reads in Russian in every language; the chip follows the status alone.
    for locale, brightness, size in (("kk_KZ", None, "400x880"), ("ru_RU", "dark", "1280x880"),
                                     ("en_US", "dark", "400x880")):
        _open(app, "SO-2026-00033", size=size, locale=locale, brightness=brightness)
        app.find("Резервы материалов и остатков", timeout=15)
        app.find("Деловой остаток (Offcut) учтен")
        app.find("QR / Штрихкод готов")
        app.grab(app.artifact(f"order-commands-stock-{locale}-{brightness or 'light'}-{size}.png"))


if __name__ == "__main__":
    run(test)
