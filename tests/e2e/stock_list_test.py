"""The operations frame's warehouse tab against the stand-in, through the accessibility tree: on a
narrow window the stock searched, a card unfolded from the keyboard to its warehouse lines, its item
page opened with "Open" and left again with the card still unfolded, F5 reading the list and the
lines; the unsearched list scrolled to its end page by page; at 1024x600 the first item's page beside
the list, a tap switching it. Leaves PNGs at 400, 1024x599 and 1280."""
from harness import run, Failure, wait_for

USER = "manager@tavrin.kz"  # English interface
STOCK = "/api/method/tavrin_manufacturing.api.queries.stock"


def reads(app, since=0):
    return [r.get("rawQuery", "") for r in app.requests()[since:] if r.get("path") == STOCK]


def tab_to(app, node, limit=12):
    """Tab until `node` holds the focus (a list reads as focused with its card: ask the card itself)."""
    for _ in range(limit):
        if node.getState().contains(app.pyatspi.STATE_FOCUSED):
            return
        app.key("Tab")
    raise Failure(f"Tab never reached {node.name!r}")


def open_tab(app, size):
    app.restart(f"--size={size}", "--location=/dashboard/production")
    app.click(app.find("Warehouse", timeout=20))
    app.find("Search", "text", timeout=20)


def test(app):
    app.window_title()
    app.sign_in_through_keyring(USER)
    app.control("/__test/stock/seed")

    # Narrow: a search, then a card unfolded with Enter shows its lines as a table.
    open_tab(app, "400x800")
    app.type_text(app.find("Search", "text"), "ZX-")
    cord = app.find("Шнур ЗВ, ZX-CORD", "push button", timeout=15)
    app.find("Войлок ЗВ, ZX-FELT", "push button")
    app.quiet()
    since = len(app.requests())
    app.click(app.find("Search", "text"))  # the window takes the keyboard
    tab_to(app, cord)
    app.key("Return")
    app.find("Склад материалов - TZ, 0, (Reserved 10)", timeout=10)
    if reads(app, since) != ["limit=50&offset=0&search=ZX-CORD"]:
        raise Failure(f"unfolding read {reads(app, since)}")
    if not cord.getState().contains(app.pyatspi.STATE_EXPANDED):
        raise Failure("the unfolded card does not read as expanded")
    # Folding and unfolding again sends nothing.
    app.key("space")
    app.absent("Склад материалов - TZ, 0, (Reserved 10)")
    app.key("space")
    app.find("Склад материалов - TZ, 0, (Reserved 10)")
    app.click(app.find("Войлок ЗВ, ZX-FELT", "push button"))
    app.find("Цех - TZ, -4, (Reserved 4)", timeout=10)
    app.find("Склад материалов - TZ, 1.5")
    app.quiet()
    app.grab(app.artifact("stock-list-400-light-en.png"))
    if reads(app, since) != ["limit=50&offset=0&search=ZX-CORD", "limit=50&offset=0&search=ZX-FELT"]:
        raise Failure(f"the cards read {reads(app, since)}")

    # F5 reads the list and the lines of both unfolded cards.
    since = len(app.requests())
    app.key("F5")
    wait_for("F5 read the list and the lines",
             lambda: sorted(reads(app, since)) == ["limit=20&offset=0&search=ZX-", "limit=50&offset=0&search=ZX-CORD",
                                                   "limit=50&offset=0&search=ZX-FELT"], timeout=10)

    # "Open" pushes the item's page; Esc comes back to the card still unfolded.
    app.click(app.find("Open: ZX-CORD", "push button"))
    app.find("ZX-CORD", "heading", timeout=10, exact=False)
    app.key("Escape")
    app.find("Склад материалов - TZ, 0, (Reserved 10)", timeout=10)

    # The whole list, scrolled to its end: four pages asked at the rows read, the last item shown.
    since = len(app.requests())
    app.click(app.find("Clear search", "push button"))
    app.find("Стол офисный 1400, DESK-OFFICE, шт", "push button", timeout=10)
    for _ in range(3):  # 36 cards: more than one helping of the wheel
        try:
            app.scrolled_to("Войлок ЗВ, ZX-FELT", "push button")
            break
        except Failure:
            continue
    else:
        raise Failure("the list never reached its last item")
    wait_for("every page read", lambda: [q for q in reads(app, since) if q.startswith("limit=20")]
             == ["limit=20&offset=0", "limit=20&offset=20", "limit=20&offset=40", "limit=20&offset=60"], timeout=10)

    # 1024x599 is narrow; 1024x600 puts the first item's page beside the list, a tap switches it.
    open_tab(app, "1024x599")
    app.find("Стол офисный 1400, DESK-OFFICE, шт", "push button", timeout=15)
    app.absent("Warehouse Balances")
    app.grab(app.artifact("stock-list-1024x599-light-en.png"))
    open_tab(app, "1024x600")
    app.find("Warehouse Balances", timeout=15)
    app.find("Стол офисный 1400", "heading")
    app.click(app.find("Кромка ПВХ 2 мм белая, EDGE-2-WHITE, м", "push button", exact=False))
    app.find("EDGE-2-WHITE", timeout=10)
    app.quiet()
    app.grab(app.artifact("stock-list-1024x600-light-en.png"))


if __name__ == "__main__":
    run(test)
