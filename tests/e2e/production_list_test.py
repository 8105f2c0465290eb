"""The production tab of the operations frame against the stand-in, through the accessibility tree:
the first page, a status from the sheet (a dismissed sheet reads nothing), a search that finds
nothing and "Clear filter"; on a narrow window a card opens the work order's page; from 1024x600 the
first work order stands beside the list, the keyboard selects another without leaving, one F5 reads
list and work order, and the tab shows its list again without a request. Leaves PNGs of the tab at
400, 1024x599, 1024x600 and 1280, light and dark, in en, kk and ru."""
import urllib.parse

from harness import run, Failure, wait_for

USER = "manager@tavrin.kz"  # English interface
WORK_ORDERS = "/api/method/tavrin_manufacturing.api.queries.work_orders"
OPERATIONS = "/api/method/tavrin_manufacturing.api.queries.operations"


def reads(app, since=0):
    return [r.get("rawQuery", "") for r in app.requests()[since:] if r.get("path") == WORK_ORDERS]


def list_reads(app, since=0):
    """The list's reads (the pane's look-ups search by a work order's name)."""
    return [q for q in reads(app, since) if "search=MFG-WO-" not in q]


def cards(app):
    out = []
    for n in app.nodes():
        try:  # a node can go while it is read (the list is being rebuilt)
            if n.getRoleName() == "push button" and "MFG-WO-" in (n.name or "") and app._showing(n):
                out.append(n)
        except Exception:
            continue
    return out


def name_of(card):
    return next(part for part in card.name.split(", ") if part.startswith("MFG-WO-"))


def open_tab(app, size, locale=None, brightness=None):
    for key, value in (("TAVRIN_DEVICE_LOCALE", locale), ("TAVRIN_BRIGHTNESS", brightness)):
        if value:
            app.app_env[key] = value
        else:
            app.app_env.pop(key, None)
    app.restart(f"--size={size}", "--location=/dashboard/production")
    wait_for("no work-order cards", lambda: len(cards(app)) > 0, timeout=20)
    app.quiet()


def open_sheet(app):
    for _ in range(3):
        app.click(app.find("Filter", "push button", timeout=10))
        try:
            return app.find("All", "list item", timeout=3)
        except Failure:
            continue
    raise Failure("the filter opened no sheet")


def looked_up(app, name, since=0):
    return "limit=20&offset=0&search=" + urllib.parse.quote(name, safe="-._~") in reads(app, since)


def test(app):
    app.window_title()
    app.sign_in_through_keyring(USER)
    app.control("/__test/production/seed", {"count": 25})

    start = len(app.requests())
    open_tab(app, "400x800")
    if list_reads(app, start) != ["limit=20&offset=0"]:
        raise Failure(f"the first read was {list_reads(app, start)}")
    app.grab(app.artifact("production-list-400-light-en.png"))

    # The status filter: "Stock partly reserved" goes out as its wire text; a dismissed sheet keeps it.
    open_sheet(app)
    app.click(app.find("Stock partly reserved", "list item"))
    wait_for("no status sent",
             lambda: "limit=20&offset=0&status=Stock%20Partially%20Reserved" in list_reads(app), timeout=10)
    app.find("MFG-WO-2026-00013", "push button", timeout=10, exact=False)
    before = len(list_reads(app))
    open_sheet(app)
    app.key("Escape")
    app.absent("All", timeout=5)
    app.find("MFG-WO-2026-00013", "push button", exact=False)
    if len(list_reads(app)) != before:
        raise Failure("a dismissed sheet read the list again")

    # A search with the status: nothing found, the search's words; "Clear filter" drops both.
    app.type_text(app.find("Search", "text"), "zzz")
    app.find('No matches for "zzz"', timeout=10)
    app.find("No work orders")
    if list_reads(app)[-1] != "limit=20&offset=0&status=Stock%20Partially%20Reserved&search=zzz":
        raise Failure(f"the search went out as {list_reads(app)[-1]}")
    app.grab(app.artifact("production-list-400-empty-en.png"))
    app.click(app.find("Clear filter", "push button"))
    wait_for("the list came back", lambda: len(cards(app)) > 1, timeout=10)
    if list_reads(app)[-1] != "limit=20&offset=0":
        raise Failure(f"the cleared list went out as {list_reads(app)[-1]}")

    # Narrow (1024x599 too): a card opens the work order's own page.
    open_tab(app, "1024x599")
    app.grab(app.artifact("production-list-1024x599-light-en.png"))
    first = name_of(cards(app)[0])
    app.click(cards(app)[0])
    app.find(first, "heading", timeout=10)
    app.key("Escape")
    wait_for("back on the list", lambda: len(cards(app)) > 1, timeout=10)

    # From 1024x600: the first work order beside the list at once.
    since = len(app.requests())
    open_tab(app, "1024x600")
    wait_for("the first work order beside the list", lambda: looked_up(app, first, since), timeout=10)
    app.grab(app.artifact("production-list-1024x600-light-en.png"))

    open_tab(app, "1280x800")
    app.grab(app.artifact("production-list-1280-light-en.png"))
    second = cards(app)[1]
    second_name = name_of(second)
    app.click(app.find("Production", "page tab"))  # the window takes the keyboard
    for _ in range(20):
        if second.getState().contains(app.pyatspi.STATE_FOCUSED):
            break
        app.key("Tab")
    else:
        raise Failure("Tab never reached the second card")
    since = len(app.requests())
    app.key("Return")
    wait_for("the second work order beside the list", lambda: looked_up(app, second_name, since), timeout=10)
    app.find("Production", "page tab")  # still the frame: nothing was pushed
    app.quiet()

    # One F5 reads the list and the selected work order again.
    since = len(app.requests())
    app.key("F5")
    wait_for("F5 read the list and the work order",
             lambda: "limit=20&offset=0" in list_reads(app, since)
             and any(r.get("path") == OPERATIONS for r in app.requests()[since:]), timeout=10)
    app.quiet()

    # The other tab and back: the same rows, no request.
    since = len(app.requests())
    app.click(app.find("Warehouse", "page tab"))
    app.quiet()
    app.click(app.find("Production", "page tab"))
    wait_for("the list came back", lambda: len(cards(app)) > 1, timeout=10)
    app.quiet()
    if reads(app, since):
        raise Failure(f"coming back to the tab read {reads(app, since)}")

    # To look at: both themes, both widths, Kazakh and Russian.
    for size, locale, brightness, tag in (("1280x800", None, "dark", "en"), ("400x800", "kk_KZ", None, "kk"),
                                          ("1280x800", "kk_KZ", "dark", "kk"), ("1280x800", "ru_RU", None, "ru"),
                                          ("400x800", "ru_RU", "dark", "ru")):
        open_tab(app, size, locale=locale, brightness=brightness)
        app.grab(app.artifact(f"production-list-{size.split('x')[0]}-{brightness or 'light'}-{tag}.png"))


if __name__ == "__main__":
    run(test)
