"""The order's design card against the stand-in, through the accessibility tree and the keyboard: an
order without a design offers "Assign design"; the form's two checks show in its notice and send
nothing; the keyboard alone picks the due date (the picker opens three days ahead) and submits once,
and the card then reads "In progress" with the designer and the date; a design due today reads
"Overdue"; an accepted design stays accepted beside a later installation task; with the staff list
failing the designer is typed, and a blank one is refused. Leaves PNGs to look
at in TAVRIN_E2E_ARTIFACTS (else the temporary folder)."""
import datetime
import json
import time

from harness import run, Failure, wait_for

USER = "manager@tavrin.kz"  # English interface
ASSIGN = "/api/method/tavrin_manufacturing.api.design.assign"


def _open(app, order, size="1280x900", locale=None, brightness=None):
    for key, value in (("TAVRIN_DEVICE_LOCALE", locale), ("TAVRIN_BRIGHTNESS", brightness)):
        if value:
            app.app_env[key] = value
        else:
            app.app_env.pop(key, None)
    app.restart(f"--size={size}", "--location=/orders/" + order)


def _ru_day(day):
    return str(day.day)  # the row's day, whatever the month's abbreviation


def _assigns(app):
    return [r for r in app.requests() if r.get("path") == ASSIGN and r.get("method") == "POST"]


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

    _open(app, "SO-2026-00037")
    app.find("SO-2026-00037", "heading", timeout=20)
    app.find("Design & drawings")
    app.find("Status: Not assigned")
    app.find("Drawings and specifications are required before production starts.")
    app.quiet()
    app.grab(app.artifact("order_design_not_assigned_en_1280.png"))

    # The keyboard alone: Tab to "Assign design", Space opens the form.
    app.click(app.find("Design & drawings"))  # the window takes the keyboard with a click
    app.tab_until("Assign design")
    app.key("space")
    app.find("Drawing due date", timeout=10)
    app.find("Specify drawing due date")
    designer = app.find("Designer", "combo box")

    # Without a date: the notice, nothing sent.
    app.tab_until("Assign design")
    app.key("space")
    app.find("Specify drawing due date", "alert", timeout=5)
    time.sleep(0.5)
    if _assigns(app):
        raise Failure(f"a check that failed sent {_assigns(app)}")
    app.grab(app.artifact("order_design_form_check_en_1280.png"))

    # The picker opens three days ahead; Enter picks that day; the form shows it.
    app.tab_until("Select date")
    app.key("space")
    time.sleep(0.8)  # the picker takes the keyboard as it opens
    app.key("Return")
    due = datetime.date.today() + datetime.timedelta(days=3)
    shown = due.strftime("%b ") + str(due.day) + due.strftime(", %Y")
    app.find(shown, timeout=5)
    app.grab(app.artifact("order_design_form_en_1280.png"))

    app.tab_until("Assign design")
    app.key("space")
    app.key("space")  # a second press while the first runs sends nothing more
    app.find("Status: In progress", timeout=15)
    sent = _assigns(app)
    if len(sent) != 1:
        raise Failure(f"one assignment is sent, not {[(r['time'], r['body']) for r in sent]}")
    body = json.loads(sent[0]["body"])
    if list(body) != ["sales_order", "designer", "due_on"] or body["sales_order"] != "SO-2026-00037" \
            or body["due_on"] != due.isoformat() or not body["designer"]:
        raise Failure(f"the assignment sent {sent[0]['body']}")
    if designer.name != "Designer":
        raise Failure(f"the picker is named {designer.name!r}")
    app.find("Designer: " + _staff_name(app, body["designer"]))  # by name
    app.find("Drawing due date: " + shown)
    app.absent("Drawings and specifications are required before production starts.")
    app.quiet()
    app.grab(app.artifact("order_design_in_progress_en_1280.png"))

    # Due today: overdue from the day's start. Russian, narrow; the picker's three days back to today.
    _open(app, "SO-2026-00023", size="400x900", locale="ru_RU")
    app.find("Дизайн и чертежи", timeout=20)
    app.find("Статус: Не поручен")
    app.quiet()
    app.grab(app.artifact("order_design_not_assigned_ru_400.png"))
    app.click(app.find("Поручить дизайн", "push button"))
    app.find("Срок сдачи чертежа", timeout=10)
    app.click(app.find("Выбрать дату", "push button"))
    time.sleep(0.8)
    for _ in range(3):
        app.key("Left")
    app.key("Return")
    app.quiet()
    app.grab(app.artifact("order_design_form_ru_400.png"))
    app.click(app.find("Поручить дизайн", "push button"))
    app.scrolled_to("Статус: Просрочен", down=False)
    app.find("Срок сдачи чертежа: " + _ru_day(datetime.date.today()), exact=False)
    app.quiet()
    app.grab(app.artifact("order_design_overdue_ru_400.png"))

    # Accepted, its installation made later: still the design. Kazakh, dark.
    _open(app, "SO-2026-00022", size="1280x900", locale="kk_KZ", brightness="dark")
    app.find("Дизайн және сызбалар", timeout=20)
    app.find("Қабылданды", exact=False)
    app.find("Дизайнер: Ольга Дементьева")
    app.quiet()
    app.grab(app.artifact("order_design_accepted_kk_1280_dark.png"))
    _open(app, "SO-2026-00023", size="400x900", locale="kk_KZ", brightness="dark")
    app.find("Дизайн және сызбалар", timeout=20)
    app.find("Мерзімі өтті", exact=False)
    app.quiet()
    app.grab(app.artifact("order_design_overdue_kk_400_dark.png"))

    # The staff list failing: the designer is typed.
    app.control("/__test/script", {"route": "GET /api/method/tavrin_manufacturing.api.staff.members",
                                   "status": 403, "body": {"exc_type": "PermissionError"}, "times": 0})
    before = len(_assigns(app))
    _open(app, "SO-2026-00021", size="400x900")
    app.click(app.find("Assign design", "push button", timeout=20))
    app.click(app.find("Assign design", "push button"))
    app.find("Designer", "alert", timeout=5)
    app.quiet()
    app.grab(app.artifact("order_design_typed_en_400.png"))
    app.control("/__test/script/clear")
    if len(_assigns(app)) != before:
        raise Failure(f"a blank designer sent {_assigns(app)[before:]}")


if __name__ == "__main__":
    run(test)
