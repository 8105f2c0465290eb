"""The materials screen against the stand-in, by the keyboard: the catalogue's first page, a kind
chip and "Остатки" reached with Tab and turned on and off with Space (each read sent with just what
is set, the search box showing the offcuts' word and emptied again), "All" clearing everything, and
the screen in Russian at phone width and in Kazakh in the dark theme. Pictures go to the artifacts
folder to be looked at."""
import time
from urllib.parse import parse_qsl

from harness import run, Failure, field_text

USER = "sales@tavrin.kz"  # English interface
METHOD = "/api/method/tavrin_manufacturing.api.catalogue.materials"


def _last_read(app):
    reads = app.requests_to(METHOD, "GET")
    if not reads:
        raise Failure("the catalogue was never read")
    return dict(parse_qsl(reads[-1].get("rawQuery") or ""))


def _wait_read(app, expected, timeout=10.0):
    deadline = time.time() + timeout
    while time.time() < deadline:
        if _last_read(app) == expected:
            return
        time.sleep(0.2)
    raise Failure(f"the last read sent {_last_read(app)}, not {expected}")


def _chip_role(app, name):
    return app.find(name).getRoleName()


def _checked(app, name):
    return app.find(name).getState().contains(app.pyatspi.STATE_CHECKED)


def test(app):
    app.window_title()
    app.sign_in_through_keyring(USER)
    app.restart("--size=1280x900", "--location=/materials")

    app.find("Materials", timeout=20)
    app.find("Board and edge catalogue")
    app.find("H1145 · Дуб Бардолино натуральный", timeout=20)
    _wait_read(app, {"limit": "20", "offset": "0"})
    if not _checked(app, "All"):
        raise Failure("All is not read out as checked on a first open")
    app.grab(app.artifact("materials-en-1280.png"))

    # Keyboard only: from the search box to "Edges", on with Space.
    search = app.find("Search by decor code, name, manufacturer", "text")
    app.type_text(search, "h1145")
    _wait_read(app, {"limit": "20", "offset": "0", "query": "h1145"})
    role = _chip_role(app, "Edges")
    app.tab_until("Edges", role)
    app.key("space")
    _wait_read(app, {"limit": "20", "offset": "0", "query": "h1145", "kind": "edge"})
    app.find("H1145 · Кромка ПВХ Дуб Бардолино", timeout=10)
    app.absent("H1145 · Дуб Бардолино натуральный")
    if not _checked(app, "Edges") or _checked(app, "All"):
        raise Failure("Edges on is not read out as the one checked chip")

    # "Остатки" replaces the typed words, in the box too; off again, the box is empty.
    app.tab_until("Остатки", role)
    app.key("space")
    _wait_read(app, {"limit": "20", "offset": "0", "query": "остаток", "kind": "edge"})
    app.find("K016 · Кромка ПВХ Дуб Крафт остаток", timeout=10)
    if field_text(search) != "остаток":
        raise Failure(f"the box shows {field_text(search)!r} with Остатки on")
    app.grab(app.artifact("materials-en-offcuts.png"))
    app.key("space")
    _wait_read(app, {"limit": "20", "offset": "0", "kind": "edge"})
    if field_text(search) != "":
        raise Failure(f"the box still shows {field_text(search)!r} with Остатки off")

    # "All" clears the kind as well.
    app.click(app.find("All"))
    _wait_read(app, {"limit": "20", "offset": "0"})
    if not _checked(app, "All"):
        raise Failure("All is not checked after clearing")

    # Russian at phone width.
    app.app_env["TAVRIN_DEVICE_LOCALE"] = "ru_RU"
    app.restart("--size=400x800", "--location=/materials")
    app.find("Материалы", timeout=20)
    app.find("Плиты")
    app.find("H1145 · Дуб Бардолино натуральный", timeout=20)
    app.grab(app.artifact("materials-ru-400.png"))

    # Kazakh, dark, wide, with a thickness and a colour on.
    app.app_env["TAVRIN_DEVICE_LOCALE"] = "kk_KZ"
    app.app_env["TAVRIN_BRIGHTNESS"] = "dark"
    app.restart("--size=1280x900", "--location=/materials")
    app.find("Материалдар", timeout=20)
    app.click(app.find("18 мм"))
    app.click(app.find("Ағаш"))
    _wait_read(app, {"limit": "20", "offset": "0", "thickness": "18", "color_family": "wood"})
    app.find("H1145 · Дуб Бардолино натуральный", timeout=10)
    app.grab(app.artifact("materials-kk-dark-1280.png"))


if __name__ == "__main__":
    run(test)
