"""The order page against the stand-in, through the accessibility tree: an order opened by its path
shows its header, its own work orders (not those of an amended order that a search by its name also
finds) and its delivery notes; F5 reads it again, and offline the page stays and a notice says so
once; a work-order card opens the work order from the keyboard; a hand-made name with a slash, a
hash, an ampersand and a plus opens its page and is searched unchanged; an unknown name shows the
not-found view with the server's line."""
import time
import urllib.parse

from harness import run, Failure, wait_for

USER = "manager@tavrin.kz"  # English interface
METHOD = "/api/method/tavrin_manufacturing.api.queries."
ORDERS = METHOD + "sales_orders"
READS = {ORDERS, METHOD + "work_orders", METHOD + "deliveries"}


def lookups(app, name):
    search = "search=" + urllib.parse.quote(name, safe="-._~")
    return [r for r in app.requests() if r.get("path") == ORDERS and r.get("rawQuery", "").endswith(search)]


def reads(app):
    return [r for r in app.requests() if r.get("path") in READS]


def focused(app, node):
    return node.getState().contains(app.pyatspi.STATE_FOCUSED)


def test(app):
    app.window_title()
    app.sign_in_through_keyring(USER)

    app.restart("--size=600x1000", "--location=/orders/SO-2026-00037")
    app.find("SO-2026-00037", "heading", timeout=20)
    app.find("ТОО «Сарыарқа Мебель»")
    app.find("Status: In Production")
    app.find("Status: Оплачено: ₸500,000")
    app.find("0% delivered")
    job = app.find("Шкаф-купе «Тау» 2400, Stock partly reserved, 1.5 / 2, ", "push button", exact=False)
    app.find("Кухонный гарнитур «Алма», Completed, 1 / 1, ", "push button", exact=False)
    app.scrolled_to("No shipments yet")
    app.quiet()

    # F5 reads the whole page again: the order, its work orders and its deliveries.
    app.click(app.find("0% delivered"))  # the window takes the keyboard with a click
    before = len(reads(app))
    app.key("F5")
    wait_for("F5 read the page again", lambda: len(reads(app)) >= before + 3)
    if len(lookups(app, "SO-2026-00037")) != 2:
        raise Failure(f"one look-up per reading: {lookups(app, 'SO-2026-00037')}")

    # Offline: the reads fail (after their retries); the page stays as it was and a notice says so.
    for route in READS:
        app.control("/__test/script", {"route": route, "drop": True, "times": 0})
    app.key("F5")
    app.find("No connection to the server.", timeout=15)
    app.scrolled_to("0% delivered", down=False)
    app.scrolled_to("No shipments yet")
    app.absent("Try again")
    app.control("/__test/script/clear")

    # The keyboard alone: Tab reaches the work order's card, Enter opens the work order, Esc back.
    for _ in range(12):
        if focused(app, job):
            break
        app.key("Tab")
    else:
        raise Failure("Tab never reached the work order's card")
    app.key("Return")
    app.find("MFG-WO-2026-00018", "heading", timeout=10)
    app.key("Escape")
    app.find("SO-2026-00037", "heading", timeout=10)

    # A name that paths and queries would otherwise take apart.
    name = "ЗК 7/26 #2 & +1"
    app.restart("--size=600x1000", "--location=/orders/ЗК 7%2F26 %232 & +1")
    app.find(name, "heading", timeout=20)
    app.find("Status: Draft")
    wait_for("the name was searched unchanged", lambda: len(lookups(app, name)) == 1)

    app.restart("--size=600x1000", "--location=/orders/SO-2026-99999")
    app.find("Not found.", timeout=20)
    app.find("Sales Order SO-2026-99999 not found")
    app.find("Try again", "push button")
    time.sleep(1.0)
    if len(lookups(app, "SO-2026-99999")) != 1:
        raise Failure(f"an unknown order is looked up once: {lookups(app, 'SO-2026-99999')}")


if __name__ == "__main__":
    run(test)
