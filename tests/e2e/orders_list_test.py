"""The orders list against the stand-in, through the accessibility tree: opened by its path (a query
is ignored), filtered by status through the sheet and searched, with "Clear filter"; on a narrow
window a card opens the order's page; at 1280 the first order shows beside the list, a card from the
keyboard selects another, and one F5 reads list and order again; a completed start from a card reads
the list again. Leaves PNGs of the list at 400 and 1280, light and dark, in en, kk and ru."""
import urllib.parse

from harness import run, Failure, wait_for

USER = "manager@tavrin.kz"  # English interface
ORDERS = "/api/method/tavrin_manufacturing.api.queries.sales_orders"
DELIVERIES = "/api/method/tavrin_manufacturing.api.queries.deliveries"
START = "/api/method/tavrin_manufacturing.api.production.start_production"


def list_reads(app, since=0):
    """The list's reads (the order page's look-ups search by an order's name and are left out)."""
    return [r.get("rawQuery", "") for r in app.requests()[since:]
            if r.get("path") == ORDERS and "search=SO-" not in r.get("rawQuery", "")]


def cards(app):
    out = []
    for n in app.nodes():
        try:  # a node can go while it is read (the list is being rebuilt)
            if n.getRoleName() == "push button" and "SO-2026-" in (n.name or "") and app._showing(n):
                out.append(n)
        except Exception:
            continue
    return out


def open_list(app, size, locale=None, brightness=None, location="/orders"):
    for key, value in (("TAVRIN_DEVICE_LOCALE", locale), ("TAVRIN_BRIGHTNESS", brightness)):
        if value:
            app.app_env[key] = value
        else:
            app.app_env.pop(key, None)
    app.restart(f"--size={size}", f"--location={location}")
    wait_for("no order cards", lambda: len(cards(app)) > 0, timeout=20)
    app.quiet()


def open_sheet(app):
    for _ in range(3):
        app.click(app.find("Filter", "push button", timeout=10))
        try:
            return app.find("All", "list item", timeout=3)
        except Failure:
            continue
    raise Failure("the filter opened no sheet")


def test(app):
    app.window_title()
    app.sign_in_through_keyring(USER)

    # The today view's path with a query opens the plain list: the query is no filter.
    start = len(app.requests())
    open_list(app, "400x800", location="/orders?filter=overdue")
    app.find("Sales Orders", timeout=10)
    if list_reads(app, start) != ["limit=20&offset=0"]:
        raise Failure(f"the first read was {list_reads(app, start)}")
    app.grab(app.artifact("orders-list-400-light-en.png"))

    # The status filter: the sheet's "On Hold" goes out as its wire text; a dismissed sheet keeps it.
    open_sheet(app)
    app.click(app.find("On Hold", "list item"))
    wait_for("no status sent", lambda: "limit=20&offset=0&status=On%20Hold" in list_reads(app))
    app.find("ТОО «Алатау Интерьер», SO-2026-00026", "push button", timeout=10, exact=False)
    before = len(list_reads(app))
    open_sheet(app)
    app.key("Escape")
    app.absent("All", timeout=5)
    app.find("ТОО «Алатау Интерьер», SO-2026-00026", "push button", exact=False)
    if len(list_reads(app)) != before:
        raise Failure("a dismissed sheet read the list again")

    # A search with the status: nothing found, the search's words; "Clear filter" drops both.
    app.type_text(app.find("Search", "text"), "zzz")
    app.find('No matches for "zzz"', timeout=10)
    app.absent("No sales orders yet")
    if list_reads(app)[-1] != "limit=20&offset=0&status=On%20Hold&search=zzz":
        raise Failure(f"the search went out as {list_reads(app)[-1]}")
    app.grab(app.artifact("orders-list-400-empty-en.png"))
    app.click(app.find("Clear filter", "push button"))
    wait_for("the list came back", lambda: len(cards(app)) > 1, timeout=10)
    if list_reads(app)[-1] != "limit=20&offset=0":
        raise Failure(f"the cleared list went out as {list_reads(app)[-1]}")

    # Narrow: a card opens the order's own page; Esc comes back to the list as it was.
    first = cards(app)[0]
    name = next(part for part in first.name.split(", ") if part.startswith("SO-2026-"))
    app.click(first)
    app.find(name, "heading", timeout=10)
    app.key("Escape")
    wait_for("back on the list", lambda: len(cards(app)) > 1, timeout=10)

    # Wide: the first order beside the list at once; the keyboard selects another without leaving.
    open_list(app, "1280x800")
    wait_for("the first order's page beside the list",
             lambda: any(r.get("rawQuery", "").endswith("search=" + urllib.parse.quote(name, safe="-._~"))
                         for r in app.requests() if r.get("path") == ORDERS), timeout=10)
    app.find("Production", timeout=10)
    app.grab(app.artifact("orders-list-1280-light-en.png"))
    second = cards(app)[1]
    second_name = next(part for part in second.name.split(", ") if part.startswith("SO-2026-"))
    app.click(app.find("Sales Orders"))  # the window takes the keyboard
    # The list reads as focused with its card: ask the card itself.
    for _ in range(12):
        if second.getState().contains(app.pyatspi.STATE_FOCUSED):
            break
        app.key("Tab")
    else:
        raise Failure("Tab never reached the second card")
    app.key("Return")
    wait_for("the second order beside the list",
             lambda: any(r.get("rawQuery", "").endswith("search=" + second_name)
                         for r in app.requests() if r.get("path") == ORDERS), timeout=10)
    app.find("Sales Orders")  # still the list's screen: nothing was pushed
    app.quiet()

    # One F5 reads the list and the selected order again (two shortcuts would cancel each other).
    since = len(app.requests())
    app.key("F5")
    wait_for("F5 read the list and the order",
             lambda: "limit=20&offset=0" in list_reads(app, since)
             and any(r.get("path") == DELIVERIES for r in app.requests()[since:]), timeout=10)

    # A completed start from a card reads the list again.
    app.control("/__test/script", {"route": "POST " + START, "status": 200, "body": {"message": {
        "status": "started", "work_order": "MFG-WO-2026-00099", "message": "Production started: MFG-WO-2026-00099."}}})
    app.quiet()
    since = len(app.requests())
    app.click(app.find("Start production", "push button"))
    app.find("Production started for ", timeout=15, exact=False)
    wait_for("the list read again after the start", lambda: "limit=20&offset=0" in list_reads(app, since), timeout=10)
    app.control("/__test/script/clear")

    # Cards of every kind to look at: delivered in part and in full, late, completed, no customer.
    app.type_text(app.find("Search", "text"), "SO-2026-0002")
    app.find("SO-2026-00023, To Deliver, ₸1,310,000, 50% delivered", "push button", timeout=10, exact=False)
    app.quiet()
    app.grab(app.artifact("orders-list-1280-kinds-en.png"))

    # A wide list without orders: nothing selected, "Select an order" beside the empty view.
    app.control("/__test/script", {"route": ORDERS, "times": 0, "body": {"message": {"orders": [], "total": 0}}})
    app.restart("--size=1024x600", "--location=/orders")
    app.find("No sales orders yet", timeout=20)
    app.find("Select an order")
    app.find("Select an order from the list on the left to view details and production.")
    app.grab(app.artifact("orders-list-1024-empty-en.png"))
    app.control("/__test/script/clear")

    # To look at: both themes, both widths, Kazakh and Russian.
    for locale, tag in ((None, "en"), ("kk_KZ", "kk"), ("ru_RU", "ru")):
        for brightness in ("light", "dark"):
            if tag == "en" and brightness == "light":
                continue
            for size in ("400x800", "1280x800"):
                open_list(app, size, locale=locale, brightness=brightness if brightness == "dark" else None)
                app.grab(app.artifact(f"orders-list-{size.split('x')[0]}-{brightness}-{tag}.png"))


if __name__ == "__main__":
    run(test)
