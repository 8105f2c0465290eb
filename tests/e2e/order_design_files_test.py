"""The design card's drawings and acceptance against the stand-in, through the accessibility tree and
the keyboard: a design in progress lists no file and expects a drawing; accepting it then shows the
server's refusal in the notice; the attach dialog opens on the offered name, Esc sends nothing, Enter
records it, and the tile shows; accepting then shows the accepted box, whose "Bazis Specification"
opens the design import. Leaves PNGs to look at in TAVRIN_E2E_ARTIFACTS (else the temporary folder):
English 1280 light, Russian 400 light, Kazakh 1280 dark, English 400 dark."""
import datetime
import json
import time
import urllib.request

from harness import run, Failure

USER = "manager@tavrin.kz"  # English interface
ASSIGN = "/api/method/tavrin_manufacturing.api.design.assign"
DELIVER = "/api/method/tavrin_manufacturing.api.design.deliver"
FILES = "/api/resource/File"


def _open(app, order, size="1280x900", locale=None, brightness=None):
    for key, value in (("TAVRIN_DEVICE_LOCALE", locale), ("TAVRIN_BRIGHTNESS", brightness)):
        if value:
            app.app_env[key] = value
        else:
            app.app_env.pop(key, None)
    app.restart(f"--size={size}", "--location=/orders/" + order)


def _assign(app, order):
    """Puts a designer on the order through the server, as a colleague's card would."""
    def post(path, body, sid=None):
        headers = {"Content-Type": "application/json"}
        if sid:
            headers["Cookie"] = "sid=" + sid
        req = urllib.request.Request(app.server_url + path, data=json.dumps(body).encode(), method="POST",
                                     headers=headers)
        with urllib.request.urlopen(req) as r:
            return r.headers.get_all("Set-Cookie") or []

    cookies = post("/api/method/login", {"usr": USER, "pwd": "tavrin-demo"})
    sid = next(c.split(";")[0][4:] for c in cookies if c.startswith("sid=") and not c.startswith("sid=Guest"))
    due = (datetime.date.today() + datetime.timedelta(days=7)).isoformat()
    post(ASSIGN, {"sales_order": order, "designer": "olga.d@tavrin.kz", "due_on": due}, sid)


def _posts(app, path):
    return app.requests_to(path, "POST")


def test(app):
    app.window_title()
    app.sign_in_through_keyring(USER)
    _assign(app, "SO-2026-00037")

    _open(app, "SO-2026-00037")
    app.find("SO-2026-00037", "heading", timeout=20)
    app.find("Status: In progress")
    app.find("Attached files (0)")
    app.scrolled_to("Drawing expected. Design cannot be accepted without an attached file.")
    app.quiet()
    app.grab(app.artifact("order_design_expected_en_1280.png"))

    # Accepting without a drawing: the server's refusal, in the notice.
    app.click(app.find("Design & drawings"))  # the window takes the keyboard with a click
    app.tab_until("Accept design")
    app.key("space")
    # The stand-in writes in the user's own language, Russian for this one.
    app.scrolled_to("Design & drawings", down=False)
    app.find("Приложите чертёж к заказу SO-2026-00037, прежде чем принять дизайн.", "alert", timeout=10)
    if len(_posts(app, DELIVER)) != 1:
        raise Failure(f"one acceptance is sent, not {_posts(app, DELIVER)}")
    app.quiet()
    app.grab(app.artifact("order_design_refused_en_1280.png"))

    # The dialog: the offered name holds the keyboard; Esc sends nothing.
    app.click(app.scrolled_to("Design & drawings", down=False))
    app.tab_until("Attach drawing")
    app.key("space")
    app.find("Attach drawing to order", timeout=5)
    time.sleep(0.5)
    focus = app.focused_control()
    if focus[0] != "Drawing file name":
        raise Failure(f"the dialog opens with the keyboard on {focus}")
    app.find("URL / Ссылка (опционально)", exact=False)
    app.quiet()
    app.grab(app.artifact("order_design_attach_dialog_en_1280.png"))
    app.key("Escape")
    app.absent("Attach drawing to order")
    time.sleep(0.5)
    if _posts(app, FILES):
        raise Failure(f"Esc recorded {_posts(app, FILES)}")

    # Enter records the offered name; the tile shows.
    app.click(app.scrolled_to("Design & drawings", down=False))
    app.tab_until("Attach drawing")
    app.key("space")
    app.find("Attach drawing to order", timeout=5)
    time.sleep(0.5)
    app.key("Return")
    app.scrolled_to("чертёж_SO-2026-00037.dxf")
    app.find("Attached files (1)")
    sent = _posts(app, FILES)
    if len(sent) != 1 or json.loads(sent[0]["body"]) != {
            "file_name": "чертёж_SO-2026-00037.dxf", "attached_to_doctype": "Sales Order",
            "attached_to_name": "SO-2026-00037", "is_private": 1}:
        raise Failure(f"the drawing was recorded as {[r['body'] for r in sent]}")
    app.absent("Drawing expected. Design cannot be accepted without an attached file.")

    # Accepted: the box, its files and the way to the design import.
    app.click(app.scrolled_to("Design & drawings", down=False))
    app.tab_until("Accept design")
    app.key("space")
    app.scrolled_to("Design & drawings", down=False)
    app.find("Design accepted, drawings verified", timeout=10)
    app.find("Attached files (1):")
    app.find("Designer: Ольга Дементьева")
    app.find("Status: Accepted")
    app.quiet()
    app.grab(app.artifact("order_design_accepted_en_1280.png"))
    app.tab_until("Bazis Specification")
    app.key("space")
    app.find("Bazis Specification", "heading", timeout=10)
    app.absent("Design accepted, drawings verified")
    app.quiet()
    app.grab(app.artifact("order_design_bazis_en_1280.png"))

    # Russian, narrow: a design in progress without drawings.
    _assign(app, "SO-2026-00023")
    _open(app, "SO-2026-00023", size="400x900", locale="ru_RU")
    app.find("Дизайн и чертежи", timeout=20)
    app.find("Приложенные файлы (0)")
    app.scrolled_to("Ожидается чертёж. Без приложенного файла дизайн не может быть принят.")
    app.find("Принять дизайн", "push button")
    app.quiet()
    app.grab(app.artifact("order_design_expected_ru_400.png"))

    # Kazakh, dark: the accepted design with its drawing.
    _open(app, "SO-2026-00037", size="1280x900", locale="kk_KZ", brightness="dark")
    app.find("Дизайн және сызбалар", timeout=20)
    app.scrolled_to("Дизайн қабылданды, сызбалар тексерілді")
    app.find("Қоса берілген файлдар (1):")
    app.find("БАЗИС спецификациясы", "push button")
    app.quiet()
    app.grab(app.artifact("order_design_accepted_kk_1280_dark.png"))

    # English, narrow and dark: accepted without any file.
    _open(app, "SO-2026-00022", size="400x900", brightness="dark")
    app.find("Design & drawings", timeout=20)
    app.scrolled_to("Attached files (0):")
    app.find("Attach drawing", "push button")
    app.quiet()
    app.grab(app.artifact("order_design_accepted_none_en_400_dark.png"))


if __name__ == "__main__":
    run(test)
