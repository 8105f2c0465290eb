"""The warehouses page against the stand-in, through the accessibility tree: the tip, the active
warehouses with the shipping warehouse marked, the disabled ones apart; a new warehouse created from
the keyboard is named as the server named it and listed; a disabled warehouse is enabled after its
confirmation; the page in Russian and Kazakh on a narrow window. Leaves PNGs to look at."""
import json

from harness import run, Failure, wait_for

USER = "owner@tavrin.kz"
API = "/api/method/tavrin_manufacturing.api.warehouses."


def _calls(app, method):
    return [r for r in app.requests() if r.get("path") == API + method]


def _tab_until(app, name, role="push button", limit=40):
    """Tabs until `name` holds the focus; returns every control passed on the way."""
    seen = []
    for _ in range(limit):
        app.key("Tab")
        focus = app.focused(timeout=1.5)
        seen.append(focus)
        if focus == (name, role):
            return seen
    raise Failure(f"{name!r} is not reachable with Tab; the chain was {seen}")


def _open(app, size, locale=None, brightness=None):
    for key, value in (("TAVRIN_DEVICE_LOCALE", locale), ("TAVRIN_BRIGHTNESS", brightness)):
        if value:
            app.app_env[key] = value
        else:
            app.app_env.pop(key, None)
    app.restart(f"--size={size}", "--location=/settings/warehouses")


def test(app):
    app.window_title()
    app.sign_in_through_keyring(USER)
    _open(app, "1280x900")
    app.find("How to change warehouse name in documents", timeout=25)
    app.find("Finished Goods")
    app.find("Status: Shipping Default")
    app.find("Склад материалов - TZ")
    app.find("7 item positions")
    app.find("Disabled Warehouses")
    app.find("Status: Disabled")
    app.grab(app.artifact("warehouses-en-1280.png"))

    # The keyboard alone: Tab reaches the frame's actions, the inline button, a card's menu and an
    # enable button; Enter opens the confirmation and Esc closes it without sending anything.
    app.click(app.find("How to change warehouse name in documents"))  # the window takes the keyboard
    chain = _tab_until(app, "Enable warehouse")
    for stop in (("New warehouse", "push button"), ("Retry", "push button"), ("Warehouses", "push button")):
        if stop not in chain:
            raise Failure(f"{stop} is not reachable with Tab: {chain}")
    app.key("Return")
    app.find("Enable warehouse?")
    app.key("Escape")
    app.absent("Enable warehouse?")
    if _calls(app, "set_disabled"):
        raise Failure("Esc sent the enable")

    # A new warehouse from the frame's action, typed and sent with Enter.
    app.click(app.find("New warehouse", "push button"))
    app.find("Second workshop, rented space, vehicle")
    field = app.find("Warehouse name", "text")
    app.key("Return")
    app.find("Enter warehouse name")
    if _calls(app, "create"):
        raise Failure("a blank name was sent")
    app.type_text(field, "Shop  2")
    app.grab(app.artifact("warehouses-create-dialog.png"))
    app.key("Return")
    app.find("Warehouse 'Shop 2' created", timeout=10)
    app.find("Shop 2 - TZ")
    body = json.loads(_calls(app, "create")[-1]["body"])
    if body != {"name": "Shop  2"}:
        raise Failure(f"the create sent {body}")
    wait_for("the list was not read again", lambda: len(_calls(app, "listing")) == 2)

    # Enabling asks first; the confirmation's button sends it.
    app.click(app.find("Enable warehouse", "push button"))
    app.find("Enable warehouse?")
    app.find("Enable warehouse 'Stores'? It will become available again in stock documents.")
    app.grab(app.artifact("warehouses-enable-dialog.png"))
    app.key("Tab")
    app.key("space")
    app.find("Warehouse 'Stores' enabled", timeout=10)
    body = json.loads(_calls(app, "set_disabled")[-1]["body"])
    if body != {"warehouse": "Stores - TZ", "disabled": False}:
        raise Failure(f"the enable sent {body}")

    # The menu of an active warehouse; a refused disable stays in its dialog's error box.
    app.click(app.find("Warehouses", "push button"))
    app.find("Set as shipping default")
    app.grab(app.artifact("warehouses-menu.png"))
    app.click(app.find("Disable warehouse"))
    app.find("Disable warehouse?")
    app.control("/__test/script", {"route": "POST " + API + "set_disabled", "status": 417, "times": 1,
                                   "body": {"exc_type": "ValidationError",
                                            "exception": "frappe.exceptions.ValidationError: Stock is held here"}})
    app.key("Tab")
    app.key("space")
    # The server's words, without the exception class in front of them.
    app.find("Stock is held here", timeout=10)
    app.find("Disable warehouse?")
    app.grab(app.artifact("warehouses-disable-refused.png"))
    app.key("Escape")
    app.absent("Disable warehouse?")

    # The shipping warehouse from the menu, at once.
    app.click(app.find("Warehouses", "push button"))
    app.click(app.find("Set as shipping default"))
    app.find("Warehouse 'Stores' set as shipping default", timeout=10)

    # A listing that is no list: the error view under the banner, and "Try again" reads it again.
    app.control("/__test/script", {"route": "GET " + API + "listing", "body": {"message": {}}, "times": 3})
    app.click(app.find("Retry", "push button"))
    app.find("Сервер не вернул список складов.", timeout=15)
    app.find("How to change warehouse name in documents")
    app.grab(app.artifact("warehouses-error.png"))
    app.click(app.find("Try again", "push button"))
    app.find("Склад материалов - TZ", timeout=15)

    # No warehouse at all.
    app.control("/__test/script", {"route": "GET " + API + "listing", "body": {"message": []}, "times": 1})
    app.click(app.find("Retry", "push button"))
    app.find("No warehouses found", timeout=15)
    app.find("Company warehouse list is empty.")
    app.grab(app.artifact("warehouses-empty.png"))

    _open(app, "1280x900", brightness="dark")
    app.find("Склад материалов - TZ", timeout=25)
    app.grab(app.artifact("warehouses-en-1280-dark.png"))
    _open(app, "400x800", locale="ru_RU")
    app.find("Как сменить имя склада в документах", timeout=25)
    app.find("7 позиций")
    app.grab(app.artifact("warehouses-ru-400.png"))
    app.click(app.find("Новый склад", "push button"))
    app.find("Второй цех, арендованное помещение, машина")
    app.grab(app.artifact("warehouses-ru-400-create.png"))
    app.key("Escape")
    app.absent("Второй цех, арендованное помещение, машина")
    _open(app, "400x800", locale="kk_KZ", brightness="dark")
    app.find("Құжаттардағы қойма атауын қалай өзгертуге болады", timeout=25)
    app.find("7 позиция")
    app.grab(app.artifact("warehouses-kk-400-dark.png"))
    app.click(app.find("Қоймалар", "push button"))
    app.click(app.find("Қойманы өшіру"))
    app.find("Қойманы өшіру керек пе?")
    app.grab(app.artifact("warehouses-kk-400-disable.png"))


run(test)
