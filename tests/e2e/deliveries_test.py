"""The delivery centre against the stand-in, through the accessibility tree: reached from the settings
screen's "Notifications"; the chips with their counts; a delivery opened with Enter from the keyboard
(heard as expanded), retried with Space, the board read again at once; a filter chosen with the
keyboard sends its status; the page in Russian and Kazakh on a narrow window, light and dark. Leaves
PNGs to look at."""
import json
import re
import time

from harness import run, Failure, wait_for

USER = "owner@tavrin.kz"
API = "/api/method/tavrin_ai.tavrin_ai.channels_api."


def _calls(app, method):
    return [r for r in app.requests() if r.get("path") == API + method]


def _open(app, size, locale=None, brightness=None):
    for key, value in (("TAVRIN_DEVICE_LOCALE", locale), ("TAVRIN_BRIGHTNESS", brightness)):
        if value:
            app.app_env[key] = value
        else:
            app.app_env.pop(key, None)
    app.restart(f"--size={size}", "--location=/settings/deliveries")


def _state_of(app, name, role, state, timeout=5.0):
    deadline = time.time() + timeout
    while time.time() < deadline:
        for n in app.nodes():
            try:
                if (n.name, n.getRoleName()) == (name, role) and n.getState().contains(state):
                    return True
            except Exception:
                continue
        time.sleep(0.1)
    return False


def _focused(app, timeout=1.5):
    """The focused control as (name, role). A list holding the focus reads as focused too, so the
    innermost focused node is taken."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        found = None
        for n in app.nodes():
            try:
                state = n.getState()
                if (state.contains(app.pyatspi.STATE_FOCUSED) and state.contains(app.pyatspi.STATE_SHOWING)
                        and n.getRoleName() not in ("dialog", "list")):
                    found = (n.name, n.getRoleName())
            except Exception:
                continue
        if found:
            return found
        time.sleep(0.1)
    return None, None


def _tab_to(app, name, limit=40):
    seen = []
    for _ in range(limit):
        app.key("Tab")
        focus = _focused(app)
        seen.append(focus)
        if focus[0] == name:
            return focus[1]
    raise Failure(f"{name!r} is not reachable with Tab; the chain was {seen}")


def test(app):
    app.window_title()
    app.sign_in_through_keyring(USER)
    app.restart("--size=1280x900", "--location=/settings")
    app.click(app.find("Notifications", "push button", timeout=25))
    app.find("What the system told people, and what could not be delivered.", timeout=15)
    for label in ("All", "Pending 2", "Sent 1", "Retrying 1", "Failed 1", "Dead Letter 1"):
        app.find(label)
    app.find("Retry all", "push button")
    app.find("Materials short for SO-2026-00025", "push button")
    # Recipients by the staff list's names (an e-mail nobody on it has stays), channels by their names:
    # a tile is heard as its event, described by its recipient and channel.
    for event, line in (("Order SO-2026-00024 shipped", "Дмитрий Ковалёв · Telegram"),
                        ("Daily summary", "Айгерим Нурланова · Telegram"),
                        ("Materials short for SO-2026-00025", "warehouse@tavrin.kz · WhatsApp")):
        wait_for(f"{event!r} is not described as {line!r}",
                 lambda: app.find(event, "push button").description == line, timeout=5)
    app.grab(app.artifact("deliveries-en-1280.png"))
    reads = len(_calls(app, "list_deliveries"))

    # A delivery opened and retried from the keyboard alone.
    _tab_to(app, "Materials short for SO-2026-00025")
    if _state_of(app, "Materials short for SO-2026-00025", "push button", app.pyatspi.STATE_EXPANDED, 0.5):
        raise Failure("the tile is heard as expanded before it was opened")
    if not _state_of(app, "Materials short for SO-2026-00025", "push button", app.pyatspi.STATE_EXPANDABLE):
        raise Failure("the tile is not heard as expandable")
    app.key("Return")
    app.find("Attempts: 3")
    app.find("WhatsApp: recipient has not opted in (470)")
    if not _state_of(app, "Materials short for SO-2026-00025", "push button", app.pyatspi.STATE_EXPANDED):
        raise Failure("the open tile is not heard as expanded")
    app.grab(app.artifact("deliveries-en-1280-open.png"))
    if _tab_to(app, "Retry") != "push button":
        raise Failure("the Retry button is not heard as a button")
    app.key("space")
    wait_for("the retry was not sent", lambda: len(_calls(app, "retry_delivery")) == 1)
    if json.loads(_calls(app, "retry_delivery")[0]["body"]) != {"name": "NTF-DLV-0011"}:
        raise Failure(f"the retry sent {_calls(app, 'retry_delivery')[0]['body']}")
    wait_for("the board was not read again", lambda: len(_calls(app, "list_deliveries")) == reads + 1)
    app.find("Failed 0")
    app.find("Sent 2")

    # A filter from the keyboard: its status is sent with its blank.
    _tab_to(app, "Dead Letter 1")
    app.key("Return")
    wait_for("the filter's board was not read",
             lambda: any(r.get("rawQuery") == "status=Dead%20Letter" for r in _calls(app, "list_deliveries")))
    app.find("Design approved", "push button")
    app.absent("Order SO-2026-00024 shipped")
    app.grab(app.artifact("deliveries-en-1280-dead-letter.png"))

    _open(app, "1280x900", brightness="dark")
    app.find("Design approved", "push button", timeout=25)
    app.click(app.find("Design approved", "push button"))
    app.find("Telegram: chat not found")
    app.grab(app.artifact("deliveries-en-1280-dark.png"))
    _open(app, "400x800", locale="ru_RU")
    app.find("Что система сообщила людям и что доставить не удалось.", timeout=25)
    app.find("Все")
    app.click(app.find("Installation tomorrow", "push button"))
    app.find("Попыток: 2")
    # The next attempt as a time in the language's format, never the server's stamp.
    next_attempt = app.find("Следующая попытка: ", exact=False).name
    if re.search(r"\d{4}-\d{2}-\d{2}|\.\d{6}", next_attempt):
        raise Failure(f"the next attempt is the server's stamp: {next_attempt!r}")
    # Statuses the log tells apart in Russian; the chips keep the server's words, which the filter sends.
    for label in ("Повторная отправка", "Отправлено", "Отправка прекращена", "Pending 2"):
        app.find(label)
    app.grab(app.artifact("deliveries-ru-400.png"))
    _open(app, "400x800", locale="kk_KZ", brightness="dark")
    app.find("Жүйе адамдарға не хабарлады және не жеткізілмеді.", timeout=25)
    app.find("Барлығын қайталау", "push button")
    app.click(app.find("Daily summary", "push button"))
    app.find("Болдырмау", "push button")
    app.grab(app.artifact("deliveries-kk-400-dark.png"))

    # An answer the client cannot read: the error alone, no chips, "Retry all" still there.
    app.control("/__test/script", {"route": "GET " + API + "list_deliveries", "status": 200,
                                   "body": {"message": {"deliveries": {}}}, "times": 0})
    _open(app, "400x800")
    app.find("Something went wrong.", timeout=25)
    app.find("Try again", "push button")
    app.absent("All")
    if not _state_of(app, "Retry all", "push button", app.pyatspi.STATE_ENABLED):
        raise Failure("Retry all is off beside a failed read")
    app.grab(app.artifact("deliveries-en-400-error.png"))
    app.control("/__test/script/clear")
    app.control("/__test/script", {"route": "GET " + API + "list_deliveries", "status": 200,
                                   "body": {"message": {"deliveries": []}}, "times": 0})
    app.click(app.find("Try again", "push button"))
    app.find("Nothing has been sent yet.", timeout=15)
    app.find("Pending 0")
    app.grab(app.artifact("deliveries-en-400-empty.png"))


run(test)
