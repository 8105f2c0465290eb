"""The operations frame and the work instructions through the accessibility tree. The assistant's
production card, the sidebar's "Operations" and the home screen's "In production" tile each open the
frame inside the shell, "Production" first and chosen, "Warehouse" second, both reached with Tab and
chosen with Space. From Settings, "Work instructions" lists who was asked what, the answers in «» and
how fast they came; reopened, the list shows without another read. Leaves PNGs to look at."""
import re
import time

from harness import run, Failure, wait_for

USER = "owner@tavrin.kz"
READ = "/api/method/tavrin_ai.tavrin_ai.channels_api.list_work_instructions"


def _selected(app, name):
    for n in app.nodes():
        try:
            if n.name == name and n.getRoleName() == "page tab" and app._showing(n):
                # Qt 6.4 reads the chosen tab button out as checked.
                return n.getState().contains(app.pyatspi.STATE_CHECKED)
        except Exception:
            continue
    return False


def _focused_tab(app, name):
    """Whether that tab holds the keyboard (the tab bar holding it reports the focus too, first)."""
    for n in app.nodes():
        try:
            if n.name == name and n.getRoleName() == "page tab" and app._showing(n):
                return n.getState().contains(app.pyatspi.STATE_FOCUSED)
        except Exception:
            continue
    return False


def _operations(app):
    """The frame is shown inside the shell: both tabs, the first chosen, the sidebar still there."""
    app.find("Warehouse", "page tab", timeout=15)
    wait_for("Production is not the chosen tab", lambda: _selected(app, "Production"))
    if _selected(app, "Warehouse"):
        raise Failure("Warehouse is chosen at start")
    app.find("Operations", "heading")
    app.find("Home", "push button")


def _reads(app):
    return len([r for r in app.requests() if r.get("path") == READ])


def test(app):
    app.window_title()
    app.sign_in_through_keyring(USER)
    # Local mode: the assistant answers from the dashboard's figures with its context cards.
    app.control("/__test/mode", {"assistant": False})
    app.restart("--size=1280x800", "--location=/chat")

    # The assistant's production card.
    app.click(app.find("What's in production?", timeout=25))
    app.click(app.find("In production: ", "push button", timeout=20, exact=False))
    _operations(app)
    app.grab(app.artifact("operations-en-1280.png"))

    # Both tabs with the keyboard alone.
    for _ in range(40):
        app.key("Tab")
        if _focused_tab(app, "Production"):
            break
    else:
        raise Failure("'Production' is not reachable with Tab")
    app.key("Tab")
    if not _focused_tab(app, "Warehouse"):
        raise Failure(f"Tab after Production reached {app.focused_control()}")
    app.key("space")
    wait_for("Space did not choose Warehouse", lambda: _selected(app, "Warehouse"))
    if _selected(app, "Production"):
        raise Failure("Production stays chosen beside Warehouse")
    app.key("Escape")
    app.absent("Warehouse")

    # The sidebar's entry.
    app.click(app.find("Operations", "push button"))
    _operations(app)

    # The home screen's tile.
    app.click(app.find("Home", "push button"))
    app.find("Needs attention: ", "push button", timeout=15, exact=False)
    app.click(app.scrolled_to("In production: ", "push button", exact=False))
    _operations(app)
    app.key("Escape")
    app.absent("Warehouse")

    # Work instructions from the settings screen.
    app.click(app.find("Settings", "push button"))
    app.click(app.find("Work instructions", "push button", timeout=15))
    app.find("Who was asked, and what they answered.", timeout=15)
    app.find("Подтвердите монтаж кухни на завтра.", timeout=15)
    for text in ("«Буду в 10:00»", "Answered in 42s", "«Готово»", "Answered in 1h", "«Матовый или глянец?»",
                 "Answered in 10m", "Clarification Requested", "Rejected"):
        app.find(text)
    # The owner named as the staff list names her, the channel by its name, the due date as a date.
    meta = app.find("Айгерим Нурланова · SO-2026-00022 · Telegram · ", exact=False).name
    if re.search(r"\d{4}-\d{2}-\d{2}", meta):
        raise Failure(f"the due date is shown raw: {meta!r}")
    app.grab(app.artifact("instructions-en-1280.png"))
    wait_for("the list was not read once", lambda: _reads(app) == 1)
    app.key("Escape")
    app.click(app.find("Work instructions", "push button", timeout=15))
    app.find("Подтвердите монтаж кухни на завтра.", timeout=15)
    time.sleep(0.5)
    if _reads(app) != 1:
        raise Failure(f"reopening read the list again ({_reads(app)} reads)")

    # Russian on a narrow dark window, Kazakh wide.
    for locale, brightness, size, title in (("ru_RU", "dark", "400x800", "Поручения"),
                                            ("kk_KZ", None, "1280x800", "Тапсырмалар")):
        app.app_env["TAVRIN_DEVICE_LOCALE"] = locale
        if brightness:
            app.app_env["TAVRIN_BRIGHTNESS"] = brightness
        else:
            app.app_env.pop("TAVRIN_BRIGHTNESS", None)
        app.restart(f"--size={size}", "--location=/settings/instructions")
        app.find(title, "heading", timeout=25)
        app.find("Подтвердите монтаж кухни на завтра.", timeout=15)
        # The statuses the list tells apart in the screen's language.
        app.find({"ru_RU": "Нужно уточнение", "kk_KZ": "Нақтылау сұралды"}[locale])
        app.absent("Clarification Requested", timeout=1.0)
        app.grab(app.artifact(f"instructions-{locale[:2]}-{size.split('x')[0]}.png"))


if __name__ == "__main__":
    run(test)
