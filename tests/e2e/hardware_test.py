"""The hardware catalogue against the stand-in: cards by type with the values that tell fittings
apart, the type chips and (for hinges only) the overlay chips worked with the keyboard, what each
choice sends, a search without matches and "Clear filter", which empties the box; then the screen in
Russian at phone width and in Kazakh in the dark theme. Pictures go to the artifacts folder."""
from harness import run, Failure, field_text, wait_for

USER = "sales@tavrin.kz"  # English interface
PATH = "/api/method/tavrin_manufacturing.api.materials.hardware"


def _queries(app):
    return [r.get("rawQuery") for r in app.requests_to(PATH, "GET")]


def _checked(app, name):
    node = app.find(name, "push button")
    return node.getState().contains(app.pyatspi.STATE_CHECKED)


def _sent(app, query):
    wait_for(f"the read {query!r}", lambda: query in _queries(app))


def _back_tab_until(app, name, limit=12):
    for _ in range(limit):
        app.key("ISO_Left_Tab")
        if app.focused_control() == (name, "push button"):
            return
    raise Failure(f"{name!r} is not reachable with Shift+Tab")


def test(app):
    app.window_title()
    app.sign_in_through_keyring(USER)
    app.restart("--size=1280x900", "--location=/hardware")

    app.find("Hinges, runners and fittings", timeout=20)
    app.find("Blum CLIP top · Петля накладная 110°", timeout=20)
    app.find("Door fully overlaps the cabinet edge")
    app.find("Cup Ø35×11.5 mm")
    app.find("German (52 mm)")
    _sent(app, "limit=20&start=0")
    if not _checked(app, "All types"):
        raise Failure("\"All types\" is not chosen at the start")
    app.absent("Any overlay", timeout=1)
    app.grab(app.artifact("hardware-en-1280.png"))

    # Hinges by the keyboard: the overlay chips follow, "Any overlay" chosen.
    app.quiet()
    app.click(app.find("Hinges, runners and fittings"))
    app.tab_until("Hinges")
    app.key("space")
    app.find("Any overlay", "push button", timeout=10)
    _sent(app, "limit=20&start=0&hardware_type=hinge")
    if not _checked(app, "Any overlay") or not _checked(app, "Hinges"):
        raise Failure("hinges or \"Any overlay\" are not announced as chosen")
    app.tab_until("Half overlay")
    app.key("space")
    _sent(app, "limit=20&start=0&hardware_type=hinge&overlay=half")
    app.find("Two doors share one cabinet edge", timeout=10)
    app.absent("Blum CLIP top · Петля накладная 110°", timeout=10)
    app.grab(app.artifact("hardware-en-hinges-half.png"))

    # Runners drop the overlay; hinges again start from "Any overlay".
    _back_tab_until(app, "Runners")
    app.key("space")
    _sent(app, "limit=20&start=0&hardware_type=runner")
    app.absent("Any overlay", timeout=5)
    app.find("up to 45 kg", timeout=10)
    app.find("No soft-close")
    app.grab(app.artifact("hardware-en-runners.png"))
    _back_tab_until(app, "Hinges")
    app.key("space")
    app.find("Any overlay", "push button", timeout=10)
    if not _checked(app, "Any overlay") or _checked(app, "Half overlay"):
        raise Failure("hinges chosen again kept the old overlay")
    if any("overlay=" in q for q in _queries(app)[-2:]):
        raise Failure(f"an overlay was sent after another type: {_queries(app)}")
    if any("offset" in (q or "") for q in _queries(app)):
        raise Failure("the read sent an offset")

    # A search without matches: "No hardware found"; "Clear filter" empties the box and the chips.
    search = app.find("Search by model, brand, name", "text")
    app.type_text(search, "нет такого")
    app.find("No hardware found", timeout=10)
    app.find("Try adjusting the hardware type, overlay, or clearing active filters.")
    app.grab(app.artifact("hardware-en-none-found.png"))
    app.click(app.find("Clear filter", "push button"))
    app.find("Blum CLIP top · Петля накладная 110°", timeout=10)
    wait_for("the search box emptied", lambda: field_text(search) == "")
    if not _checked(app, "All types"):
        raise Failure("\"All types\" is not chosen after \"Clear filter\"")
    app.absent("Any overlay", timeout=3)

    # Russian at phone width.
    app.app_env["TAVRIN_DEVICE_LOCALE"] = "ru_RU"
    app.restart("--size=400x800", "--location=/hardware")
    app.find("Петли, направляющие и комплектующие", timeout=20)
    app.find("Фасад полностью перекрывает торец корпуса", timeout=20)
    app.find("Немецкая (52 мм)")
    app.grab(app.artifact("hardware-ru-400.png"))

    # Kazakh, dark, wide, hinges chosen.
    app.app_env["TAVRIN_DEVICE_LOCALE"] = "kk_KZ"
    app.app_env["TAVRIN_BRIGHTNESS"] = "dark"
    app.restart("--size=1280x900", "--location=/hardware")
    app.find("Топсалар, бағыттауыштар және жиынтықтауыштар", timeout=20)
    app.click(app.find("Топсалар", "push button", timeout=20))
    app.find("Барлық жабу түрлері", "push button", timeout=10)
    app.find("Тостағанша Ø35×11.5 мм", timeout=10)
    app.grab(app.artifact("hardware-kk-dark-1280.png"))


if __name__ == "__main__":
    run(test)
