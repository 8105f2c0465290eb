"""The items screen against the stand-in: the catalogue with its prices in the whole-tenge form, a
search and its clear button, a new item refused until its name is given and then added (the notice,
the list read again), a price changed from a card with the keyboard, and the screen in Russian at
phone width and in Kazakh in the dark theme. Pictures go to the artifacts folder to be looked at."""
import time

from harness import run, Failure

USER = "sales@tavrin.kz"  # English interface
API = "/api/method/tavrin_manufacturing.api.catalogue."


def _sent(app, name, method):
    return app.requests_to(API + name, method)


def _change_price_button(app, item_name, label="Change price"):
    for node in app.nodes():
        try:
            if node.name == label and node.description == item_name and app._showing(node):
                return node
        except Exception:
            continue
    raise Failure(f"no {label!r} for {item_name!r}")


def test(app):
    app.window_title()
    app.sign_in_through_keyring(USER)
    app.restart("--size=1100x900", "--location=/items")

    app.find("Items and prices", timeout=20)
    app.find("Кухонный гарнитур «Алма»", timeout=20)
    app.find("₸1,180,000")
    app.find("KITCHEN-SET-01")
    # The unit's chip is read as the unit, not as a status.
    app.find("компл", "label")
    app.absent("Status: компл")
    app.grab(app.artifact("items-en-list.png"))

    # The search: every change reads; the clear button lists everything again.
    search = app.find("Search by name or code", "text")
    app.type_text(search, "shoe")
    app.find("Обувница «Жол»")
    app.find("Price on request")
    app.absent("Кухонный гарнитур «Алма»", timeout=10)
    queries = [r.get("rawQuery") for r in _sent(app, "items", "GET")]
    if "query=shoe&limit=50" not in queries:
        raise Failure(f"the search was not sent as typed: {queries}")
    app.click(app.find("Clear search", "push button"))
    app.find("Кухонный гарнитур «Алма»", timeout=10)

    # A new item: refused without a name, added with name, unit and price.
    app.click(app.find("Add item", "push button"))
    app.find("New item")
    unit = app.find("Unit of measure", "combo box", timeout=10)
    if unit.description != "Select unit":
        raise Failure(f"the unit shows {unit.description!r} before a choice")
    submit = [n for n in app.nodes() if n.name == "Add item" and n.getRoleName() == "push button" and app._showing(n)]
    submit.sort(key=lambda n: n.queryComponent().getExtents(app.pyatspi.DESKTOP_COORDS).y)
    app.click(submit[-1])
    app.find("Enter item name")
    app.find("Unit of measure is required")
    app.grab(app.artifact("items-en-create-refused.png"))
    if _sent(app, "create", "POST"):
        raise Failure("a refused form was sent")
    app.type_text(app.find("Item name", "text"), "Komod Aya")
    app.click(unit)
    app.click(app.find("компл — комплект", "list item"))
    app.type_text(app.find("Sale price (optional)", "text"), "12500")
    app.click(submit[-1])
    app.find("Item added", timeout=10)
    app.absent("New item")
    app.find("Komod Aya", timeout=10)
    app.find("₸12,500")
    bodies = [r.get("body") for r in _sent(app, "create", "POST")]
    if bodies != ['{"name":"Komod Aya","unit":"компл","price":12500}']:
        raise Failure(f"the new item was not sent as expected: {bodies}")

    # A price from a card, by the keyboard: the field starts at the whole-tenge price.
    app.type_text(app.find("Search by name or code", "text"), "cab-01")
    app.absent("Komod Aya", timeout=10)
    app.click(_change_price_button(app, "Шкаф распашной двухдверный"))
    field = app.find("Price", "text")
    time.sleep(0.3)
    if field.queryText().getText(0, -1) != "190000":
        raise Failure(f"the price field starts at {field.queryText().getText(0, -1)!r}")
    app.grab(app.artifact("items-en-set-price.png"))
    for _ in range(6):
        app.key("BackSpace")
    app.key("Return")
    app.find("Enter price")
    app.type_text(field, "200000")
    app.key("Return")
    app.find("Price updated", timeout=10)
    app.find("₸200,000", timeout=10)
    bodies = [r.get("body") for r in _sent(app, "set_price", "POST")]
    if bodies != ['{"code":"CAB-01","price":200000}']:
        raise Failure(f"the price was not sent as expected: {bodies}")

    # Russian at phone width; the search starts empty at each opening.
    app.app_env["TAVRIN_DEVICE_LOCALE"] = "ru_RU"
    app.restart("--size=400x800", "--location=/items")
    app.find("Номенклатура и цены", timeout=20)
    app.find("1\u00a0180\u00a0000\u00a0₸", timeout=20)  # no-break spaces
    app.grab(app.artifact("items-ru-400.png"))
    app.click(app.find("Добавить позицию", "push button"))
    app.find("Новая позиция")
    app.find("Единица измерения", "combo box", timeout=10)
    app.grab(app.artifact("items-ru-400-create.png"))
    app.key("Escape")
    app.absent("Новая позиция")

    # Kazakh, dark, wide.
    app.app_env["TAVRIN_DEVICE_LOCALE"] = "kk_KZ"
    app.app_env["TAVRIN_BRIGHTNESS"] = "dark"
    app.restart("--size=1280x900", "--location=/items")
    app.find("Номенклатура және бағалар", timeout=20)
    app.find("Кухонный гарнитур «Алма»", timeout=20)
    app.grab(app.artifact("items-kk-dark-1280.png"))
    app.type_text(app.find("Атауы немесе коды бойынша іздеу", "text"), "shoe")
    app.find("Есептеу бойынша баға", timeout=10)
    app.click(_change_price_button(app, "Обувница «Жол»", "Бағаны өзгерту"))
    app.find("Бағаны белгілеу", "push button")
    app.grab(app.artifact("items-kk-dark-set-price.png"))
    app.key("Escape")


if __name__ == "__main__":
    run(test)
