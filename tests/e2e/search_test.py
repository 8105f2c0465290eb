"""The search against the stand-in, reached from the outbox banner's search button: the field holds the
focus as the screen opens; one query shows orders and work orders with their counts and a refused stock
read as its own card; a result opened by the keyboard comes back to the same results without a new
search; the clear button shows the start state at once; nothing found names the query; Esc leaves, and
the next opening starts empty."""
import json
import time
import urllib.parse

from harness import run, keep_secret, Failure

USER = "manager@tavrin.kz"  # English interface
METHOD = "/api/method/tavrin_manufacturing.api.queries."
SEARCH_ROUTES = {METHOD + "sales_orders", METHOD + "work_orders", METHOD + "stock"}
HINT = "Order, customer, material..."


def _outbox_key(server_url, user):
    def encode(text):
        return urllib.parse.quote(text, safe="-_.!~*'()")
    return f"mutation-outbox.{encode(server_url)}.{encode(user)}"


def _searches(app):
    # The search's own reads ask for five rows; an order opened from the results reads its own page.
    return [r for r in app.requests()
            if r.get("path") in SEARCH_ROUTES and r.get("rawQuery", "").startswith("limit=5&")]


def _type(app, text):
    """Types into whatever holds the focus, one character at a time."""
    for ch in text:
        app.pyatspi.Registry.generateKeyboardEvent(0, ch, app.pyatspi.KEY_STRING)
        time.sleep(0.05)


def _scroll_down(app, over):
    """Turns the mouse wheel over a control until the list has moved to its end."""
    ext = over.queryComponent().getExtents(app.pyatspi.DESKTOP_COORDS)
    for _ in range(15):
        app.pyatspi.Registry.generateMouseEvent(ext.x + ext.width // 2, ext.y + ext.height // 2, "b5c")
        time.sleep(0.05)
    time.sleep(0.5)


def test(app):
    app.window_title()
    app.sign_in_through_keyring(USER)
    # One refused command keeps the banner, and with it the search button, in view; nothing is sent.
    queue = {"version": 1, "pending": [],
             "rejected": [{"command": {"key": "e2e-0", "path": "x.y", "params": {}}, "reason": ""}]}
    keep_secret(_outbox_key(app.server_url, USER), json.dumps(queue, separators=(",", ":")))
    app.control("/__test/orders/seed", {"word": "Zebra", "orders": 12, "workOrders": 12})
    app.control("/__test/script", {"route": "GET " + METHOD + "stock", "status": 403,
                                   "body": {"exc_type": "PermissionError"}})
    app.restart("--size=1100x900", "--location=/dashboard")

    app.click(app.find("Search", "push button", timeout=20))
    app.find("Search across everything", timeout=10)
    if app.focused() != (HINT, "text"):
        raise Failure(f"the field does not hold the focus: {app.focused()}")
    _type(app, "Zebra")
    app.find("Orders (12)", timeout=10)
    app.find("Work Orders (5)")
    app.find("Zebra 5, To Deliver & Bill, ", "push button", exact=False)
    _scroll_down(app, app.find("Work Orders (5)"))
    app.find("Zebra desk 5, In process, ", "push button", exact=False)
    app.find("Failed to load Warehouse")
    searches = _searches(app)
    if len(searches) != 3:
        raise Failure(f"typing quickly should start one search of three reads: {searches}")
    for r in searches:
        if r.get("method") != "GET" or r.get("rawQuery") != "limit=5&offset=0&search=Zebra":
            raise Failure(f"a read not as expected: {r}")

    # By the keyboard: Tab reaches the first order, Enter opens it above the search, Esc comes back.
    first = app.find("Zebra 1, To Deliver & Bill, ", "push button", exact=False)
    for _ in range(10):
        app.key("Tab")
        if first.getState().contains(app.pyatspi.STATE_FOCUSED):
            break
    else:
        raise Failure("Tab never reached the first order")
    app.key("Return")
    app.absent("Orders (12)", timeout=5)
    app.key("Escape")
    app.find("Orders (12)", timeout=10)
    app.find("Zebra 1, To Deliver & Bill, ", "push button", exact=False)
    time.sleep(0.5)
    if len(_searches(app)) != 3:
        raise Failure("coming back searched again")

    # The clear button: the start state at once, nothing sent.
    app.click(app.find("Clear search", "push button"))
    app.find("Search across everything", timeout=3)
    app.absent("Orders (12)")
    # Nothing found names the query.
    app.click(app.find(HINT, "text"))
    _type(app, "qqqzzz")
    app.key("Return")
    app.find("Nothing found", timeout=10)
    app.find("No results matching «qqqzzz».")
    if len(_searches(app)) != 6:
        raise Failure(f"submitting should search once: {len(_searches(app))} reads")

    # Esc from the field leaves the search; opened again, it starts empty.
    app.key("Escape")
    app.absent("Nothing found", timeout=5)
    app.click(app.find("Search", "push button"))
    app.find("Search across everything", timeout=10)
    app.absent("No results matching «qqqzzz».")


if __name__ == "__main__":
    run(test)
