"""The workstations screen against the stand-in, by keyboard alone: opened by its path at 1280 the
first workstation's queue stands beside the list; Tab and the arrow keys walk the station cards, Enter
opens one, Tab reaches each "Complete", and a completion through the dialog reads the queue and the
workstations again; one F5 reads both. At 400 a path naming a workstation shows its queue titled by its
name, "Close" (reached with Tab) brings the list back and Enter on a card opens a queue again. With
TAVRIN_E2E_ARTIFACTS set, leaves PNGs at 400 and 1280, light and dark, in en, kk and ru."""
import json
import os
import time
import urllib.parse

from harness import run, Failure, wait_for

USER = "manager@tavrin.kz"  # English interface
STATIONS = "/api/method/tavrin_manufacturing.api.queries.workstations"
QUEUE = "/api/method/tavrin_manufacturing.api.queries.station_queue"
COMPLETE = "/api/method/tavrin_manufacturing.api.production.complete_operation"


def queue_reads(app, since=0):
    """The workstation each queue read asked for."""
    out = []
    for r in app.requests()[since:]:
        if r.get("path") == QUEUE:
            out.append(urllib.parse.parse_qs(r.get("rawQuery", "")).get("workstation", [""])[0])
    return out


def station_reads(app, since=0):
    return len([r for r in app.requests()[since:] if r.get("path") == STATIONS])


def grab(app, name):
    if os.environ.get("TAVRIN_E2E_ARTIFACTS"):
        time.sleep(0.8)
        app.grab(app.artifact(name + ".png"))


def open_at(app, size, location="/workstations", locale=None, brightness=None):
    for key, value in (("TAVRIN_DEVICE_LOCALE", locale), ("TAVRIN_BRIGHTNESS", brightness)):
        if value:
            app.app_env[key] = value
        else:
            app.app_env.pop(key, None)
    app.restart(f"--size={size}", "--location=" + location)
    app.return_to_foreground()


def test(app):
    app.window_title()
    app.sign_in_through_keyring(USER)
    # One workstation with a single bare step: no label, no item, no date, no minutes.
    app.control("/__test/production/sparse_step", {"workstation": "Покрасочная камера"})

    # Wide: the first workstation is selected as the list arrives, its queue beside the list.
    open_at(app, "1280x800")
    app.find("Раскроечный центр, 2 operations", "push button", timeout=20)
    app.find("Complete: Раскрой", "push button", timeout=10)
    wait_for("the first queue read", lambda: queue_reads(app) == ["Раскроечный центр"])
    app.find("Quantity: 1 / 2 шт", timeout=5)
    app.quiet()
    grab(app, "workstations-1280-light-en")

    # Tab reaches a card, Down the next, Up back; Enter opens it beside the list.
    app.tab_until("Раскроечный центр, 2 operations")
    app.key("Down")
    wait_for("Down moved to the next card",
             lambda: app.focused_control() == ("Кромочный станок, 2 operations", "push button"))
    app.key("Down")
    wait_for("Down moved on", lambda: app.focused_control() == ("Присадочный станок, 3 operations", "push button"))
    app.key("Up")
    wait_for("Up moved back", lambda: app.focused_control() == ("Кромочный станок, 2 operations", "push button"))
    app.key("Return")
    wait_for("the edging queue read", lambda: queue_reads(app)[-1:] == ["Кромочный станок"])
    app.find("Complete: Кромкование", "push button", timeout=10, exact=False)
    app.find("Workstations", timeout=5)  # the same screen: nothing was pushed

    # The bare step: its row name as the title, the whole order quantity, no status, no minutes.
    app.tab_until("Покрасочная камера, 1 operation")
    app.key("Return")
    wait_for("the painting queue read", lambda: queue_reads(app)[-1:] == ["Покрасочная камера"])
    app.find("Quantity: 2 / 10 шт", timeout=10)
    grab(app, "workstations-1280-bare-en")

    # Complete it from the keyboard: Tab to the button, Enter opens the dialog with what is left.
    button = next(n.name for n in app.nodes() if (n.name or "").startswith("Complete: MFG-WO-SPARSE-"))
    app.tab_until(button)
    app.key("Return")
    app.find("Completed quantity", "text", timeout=10)
    grab(app, "workstations-1280-dialog-en")
    since = len(app.requests())
    app.key("Return")
    app.absent("Completed quantity", timeout=15)
    wait_for("the completion was sent", lambda: any(r.get("path") == COMPLETE for r in app.requests()[since:]))
    body = next(r for r in app.requests()[since:] if r.get("path") == COMPLETE).get("body")
    body = json.loads(body) if isinstance(body, str) else body
    if not str(body.get("operation", "")).startswith("MFG-WO-SPARSE-") or body.get("qty") != 7.4:
        raise Failure("the completion went out as " + json.dumps(body, ensure_ascii=False))
    wait_for("queue and workstations read again",
             lambda: station_reads(app, since) >= 1 and "Покрасочная камера" in queue_reads(app, since), timeout=10)
    app.find("All done at this workstation", timeout=10)
    app.find("Покрасочная камера, 0 operations", "push button", timeout=10)
    grab(app, "workstations-1280-done-en")

    # One F5 reads the workstations and the open queue.
    app.quiet()
    since = len(app.requests())
    app.key("F5")
    wait_for("F5 read both", lambda: station_reads(app, since) == 1 and queue_reads(app, since) == ["Покрасочная камера"])

    # Narrow, at a workstation's path: its queue titled by its name; "Close" brings the list back.
    open_at(app, "400x800", location="/workstations/" + urllib.parse.quote("Упаковка"))
    app.find("Упаковка", "heading", timeout=20)
    app.find("Complete: Упаковка", "push button", timeout=10, exact=False)
    grab(app, "workstations-400-queue-en")
    app.tab_until("Close")
    app.key("Return")
    app.find("Workstations", "heading", timeout=10)
    app.find("Упаковка, 3 operations", "push button", timeout=10)
    grab(app, "workstations-400-light-en")
    since = len(app.requests())
    app.tab_until("Сборочный участок, 3 operations")
    app.key("Return")
    app.find("Сборочный участок", "heading", timeout=10)
    wait_for("the assembly queue read", lambda: queue_reads(app, since) == ["Сборочный участок"])

    # To look at: both themes, both widths, Kazakh and Russian.
    if os.environ.get("TAVRIN_E2E_ARTIFACTS"):
        for locale, tag, brightness in (("ru_RU", "ru", None), ("kk_KZ", "kk", "dark"), (None, "en", "dark")):
            for size in ("400x800", "1280x800"):
                open_at(app, size, locale=locale, brightness=brightness)
                wait_for("a queue read", lambda: len(queue_reads(app)) > 0 or size.startswith("400"), timeout=20)
                app.quiet()
                grab(app, f"workstations-{size.split('x')[0]}-{brightness or 'light'}-{tag}")


if __name__ == "__main__":
    run(test)
