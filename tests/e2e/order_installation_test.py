"""The order's installation card against the stand-in, through the accessibility tree and the
keyboard: an order with nothing shipped shows the shipment notice and no button; a half-shipped order
offers "Schedule installation"; the form's check shows in its notice and sends nothing; the keyboard
alone picks the day (the picker opens on tomorrow) and submits once, and the card reads "Scheduled"
with the installer and the date; the completion dialog's "Cancel" and Esc send nothing, a refusal shows the
server's message and the button comes back, padded notes go out trimmed and the finished box shows
them under "Crew notes"; an installation dated today reads "Overdue"; a finished installation shows
its seeded notes in Russian and Kazakh. Leaves PNGs to look at in TAVRIN_E2E_ARTIFACTS (else the
temporary folder)."""
import datetime
import json
import time

from harness import run, Failure, wait_for

USER = "manager@tavrin.kz"  # English interface
SCHEDULE = "/api/method/tavrin_manufacturing.api.installation.schedule"
COMPLETE = "/api/method/tavrin_manufacturing.api.installation.complete"


def _open(app, order, size="1280x900", locale=None, brightness=None):
    for key, value in (("TAVRIN_DEVICE_LOCALE", locale), ("TAVRIN_BRIGHTNESS", brightness)):
        if value:
            app.app_env[key] = value
        else:
            app.app_env.pop(key, None)
    app.restart(f"--size={size}", "--location=/orders/" + order)
    app.find(order, "heading", timeout=20)


def _posts(app, path):
    return [r for r in app.requests() if r.get("path") == path and r.get("method") == "POST"]


def _notes_focused(app):
    """Whether the notes hold the keyboard: the deepest focused control (a focused control's
    scrolling frame reports the focus too)."""
    found = None
    for n in app.nodes():
        try:
            if n.getState().contains(app.pyatspi.STATE_FOCUSED) and app._showing(n):
                found = n
        except Exception:
            continue
    return found is not None and (found.name, found.getRoleName()) == ("Crew notes", "text")


def _en_day(day):
    return day.strftime("%b ") + str(day.day) + day.strftime(", %Y")


def _schedule_directly(app, order, day):
    """Schedules through the stand-in's method in a session of its own, as another client would."""
    import urllib.request
    login = urllib.request.Request(app.server_url + "/api/method/login", method="POST",
                                   data=json.dumps({"usr": "owner@tavrin.kz", "pwd": "tavrin-demo"}).encode(),
                                   headers={"Content-Type": "application/json"})
    with urllib.request.urlopen(login) as r:
        sid = next(v.split(";", 1)[0] for v in r.headers.get_all("Set-Cookie") if v.startswith("sid="))
    body = {"sales_order": order, "installer": "marat@tavrin.kz", "install_on": day.isoformat()}
    req = urllib.request.Request(app.server_url + SCHEDULE, method="POST", data=json.dumps(body).encode(),
                                 headers={"Content-Type": "application/json", "Cookie": sid})
    with urllib.request.urlopen(req) as r:
        r.read()


def _staff_name(app, email):
    """The member of staff's name as the stand-in's staff list gives it: the card names people so."""
    import urllib.request
    login = urllib.request.Request(app.server_url + "/api/method/login", method="POST",
                                   data=json.dumps({"usr": "owner@tavrin.kz", "pwd": "tavrin-demo"}).encode(),
                                   headers={"Content-Type": "application/json"})
    with urllib.request.urlopen(login) as r:
        sid = next(v.split(";", 1)[0] for v in r.headers.get_all("Set-Cookie") if v.startswith("sid="))
    req = urllib.request.Request(app.server_url + "/api/method/tavrin_manufacturing.api.staff.members?limit=100",
                                 headers={"Accept": "application/json", "Cookie": sid})
    with urllib.request.urlopen(req) as r:
        members = json.loads(r.read().decode())["message"]
    members = members["members"] if isinstance(members, dict) else members
    return next(m["full_name"] for m in members if m["email"] == email)


def test(app):
    app.window_title()
    app.sign_in_through_keyring(USER)

    # Nothing shipped: the notice alone. Kazakh, narrow.
    _open(app, "SO-2026-00037", size="400x900", locale="kk_KZ")
    app.scrolled_to("Алдымен жеткізу, содан кейін орнату. Жиһазсыз келген бригада бір күнді жоғалтады, ал клиент "
                    "сенімді жоғалтады.")
    app.absent("Орнатуды тағайындау")
    app.quiet()
    app.grab(app.artifact("order_installation_ship_first_kk_400.png"))

    # Half shipped: the hint and the button; the keyboard alone from here.
    _open(app, "SO-2026-00023")
    app.click(app.find("SO-2026-00023", "heading"))  # the window takes the keyboard with a click
    app.tab_until("Schedule installation")
    app.find("Furniture has been shipped. Schedule the installation crew arrival date.")
    app.find("Status: Not scheduled")
    app.grab(app.artifact("order_installation_schedule_en_1280.png"))
    app.key("space")
    app.scrolled_to("Specify installation date")
    installer = app.find("Installer / Crew", "combo box")

    # Without a day: the notice, nothing sent.
    app.tab_until("Schedule installation")
    app.key("space")
    app.find("Specify installation date", "alert", timeout=5)
    time.sleep(0.5)
    if _posts(app, SCHEDULE):
        raise Failure(f"a check that failed sent {_posts(app, SCHEDULE)}")

    # The picker opens on tomorrow; Enter picks it.
    app.tab_until("Select date")
    app.key("space")
    time.sleep(0.8)  # the picker takes the keyboard as it opens
    app.key("Return")
    tomorrow = datetime.date.today() + datetime.timedelta(days=1)
    app.scrolled_to(_en_day(tomorrow))
    app.quiet()
    app.grab(app.artifact("order_installation_form_en_1280.png"))

    app.tab_until("Schedule installation")
    app.key("space")
    app.key("space")  # a second press while the first runs sends nothing more
    app.scrolled_to("Status: Scheduled")
    sent = _posts(app, SCHEDULE)
    if len(sent) != 1:
        raise Failure(f"one schedule is sent, not {[r['body'] for r in sent]}")
    body = json.loads(sent[0]["body"])
    if list(body) != ["sales_order", "installer", "install_on"] or body["sales_order"] != "SO-2026-00023" \
            or body["install_on"] != tomorrow.isoformat() or not body["installer"]:
        raise Failure(f"the schedule sent {sent[0]['body']}")
    if installer.name != "Installer / Crew":
        raise Failure(f"the picker is named {installer.name!r}")
    app.find("Installer / Crew: " + _staff_name(app, body["installer"]))  # by name
    app.find("Installation date: " + _en_day(tomorrow))
    app.quiet()
    app.grab(app.artifact("order_installation_scheduled_en_1280.png"))

    # The completion dialog: "Cancel" sends nothing.
    app.tab_until("Installation completed")
    app.key("space")
    app.find("Complete installation", timeout=5)
    app.find("Crew notes", "text")
    app.grab(app.artifact("order_installation_dialog_en_1280.png"))
    app.tab_until("Cancel")
    app.key("Return")
    app.absent("Complete installation")
    # Esc dismisses it the same way.
    app.tab_until("Installation completed")
    app.key("space")
    app.find("Complete installation", timeout=5)
    time.sleep(0.8)
    app.key("Escape")
    app.absent("Complete installation")
    time.sleep(0.5)
    if _posts(app, COMPLETE):
        raise Failure(f"Cancel or Esc sent {_posts(app, COMPLETE)}")

    # A refusal: the server's message, and the button is back.
    app.control("/__test/script", {"route": "POST " + COMPLETE, "status": 417, "times": 1,
                                   "body": {"exc_type": "ValidationError",
                                            "_server_messages": json.dumps([json.dumps(
                                                {"message": "The installation report is not signed"})])}})
    app.click(app.find("Installation completed", "push button"))
    app.find("Complete installation", timeout=5)
    app.tab_until("Installation completed")  # the dialog's: Tab stays inside it
    app.key("Return")
    app.find("The installation report is not signed", "alert", timeout=10)
    app.find("Installation completed", "push button")
    app.quiet()
    app.grab(app.artifact("order_installation_refused_en_1280.png"))

    # Padded notes go out trimmed; the finished box shows them.
    app.click(app.find("Installation completed", "push button"))
    app.find("Complete installation", timeout=5)
    # Typed only once the notes hold the keyboard: keys sent while the dialog opens are lost.
    wait_for("the notes did not take the keyboard", lambda: _notes_focused(app))
    for ch in "  Wall was uneven, used a filler strip  ":
        app.pyatspi.Registry.generateKeyboardEvent(0, ch, app.pyatspi.KEY_STRING)
        time.sleep(0.05)
    app.grab(app.artifact("order_installation_notes_en_1280.png"))
    app.tab_until("Installation completed")
    app.key("Return")
    app.scrolled_to("Installation completed successfully")
    done = _posts(app, COMPLETE)
    if len(done) != 2 or json.loads(done[-1]["body"]) != {"sales_order": "SO-2026-00023",
                                                          "notes": "Wall was uneven, used a filler strip"}:
        raise Failure(f"the completion sent {[r['body'] for r in done]}")
    app.scrolled_to("Wall was uneven, used a filler strip")
    app.find("Crew notes")
    app.find("Status: Completed")
    app.absent("The installation report is not signed")
    app.quiet()
    app.grab(app.artifact("order_installation_completed_en_1280.png"))

    # A finished installation with its seeded notes: Russian, narrow.
    _open(app, "SO-2026-00022", size="400x900", locale="ru_RU")
    app.scrolled_to("Монтаж успешно завершён")
    app.scrolled_to("Стена оказалась неровной, ставили с доборной планкой")
    app.find("Заметки бригады")
    app.quiet()
    app.grab(app.artifact("order_installation_completed_ru_400.png"))

    # Scheduled for today before anything shipped: the scheduled body, overdue all day.
    _schedule_directly(app, "SO-2026-00037", datetime.date.today())
    _open(app, "SO-2026-00037", size="400x900", locale="ru_RU", brightness="dark")
    app.scrolled_to("Статус: Просрочен")
    app.scrolled_to("Дата монтажа: " + str(datetime.date.today().day), exact=False)
    app.scrolled_to("Монтаж выполнен", "push button")
    app.quiet()
    app.grab(app.artifact("order_installation_overdue_ru_400_dark.png"))
    _open(app, "SO-2026-00037", brightness="dark")
    app.scrolled_to("Status: Overdue")
    app.quiet()
    app.grab(app.artifact("order_installation_overdue_en_1280_dark.png"))

    # Kazakh, dark, wide: a finished installation whose notes were written with a hyphen.
    _open(app, "SO-2026-00024", size="1280x900", locale="kk_KZ", brightness="dark")
    app.scrolled_to("Орнату сәтті аяқталды")
    app.scrolled_to("Собрали без замечаний, клиент доволен")
    app.quiet()
    app.grab(app.artifact("order_installation_completed_kk_1280_dark.png"))


if __name__ == "__main__":
    run(test)
