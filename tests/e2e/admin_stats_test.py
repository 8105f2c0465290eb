"""The capture statistics against the stand-in, through the accessibility tree: opened by its address
(no menu leads there), the month's figures of the seeded captures with the attention banner; "Week"
chosen with the keyboard reads a week and shows the good banner; a failure shows the error view while
the period stays choosable; a second start hands its location to the running window, which opens it;
the screen in Russian on a narrow window in the dark theme and in Kazakh. Leaves PNGs to look at."""
import json
import subprocess

from harness import run, Failure, wait_for

USER = "owner@tavrin.kz"
STATS = "/api/method/tavrin_manufacturing.api.capture.stats"


def _days(app, since=0):
    return [r.get("query", {}).get("days") for r in app.requests_to(STATS, "GET", since)]


def _said(app, text, timeout=10.0):
    wait_for(f"{text!r} is not said", lambda: text in app.texts(), timeout)


def _open(app, size, location="/admin-stats", locale=None, brightness=None):
    for key, value in (("TAVRIN_DEVICE_LOCALE", locale), ("TAVRIN_BRIGHTNESS", brightness)):
        if value:
            app.app_env[key] = value
        else:
            app.app_env.pop(key, None)
    app.restart(f"--size={size}", f"--location={location}")


def test(app):
    app.window_title()
    app.sign_in_through_keyring(USER)

    # By its address: a month of the seeded captures, one of them left for over two weeks.
    since = len(app.requests())
    _open(app, "1280x900")
    _said(app, "Digital administrator")
    _said(app, "NEEDS ATTENTION: STALE")
    _said(app, "1 capture has not been handed over for more than 24 hours")
    _said(app, "The system processed 9 requests. 1 became orders, 1 require attention.")
    for label in ("Captured requests", "Handed over to person", "Converted to orders", "Dismissed"):
        app.find(f"{label}: ", exact=False)
    if _days(app, since) != ["30"]:
        raise Failure(f"the first opening read {_days(app, since)}")
    app.grab(app.artifact("admin-stats-en-1280.png"))

    # The keyboard alone: Tab to "Week", Space chooses it; the week has nothing stale.
    app.quiet()
    app.click(app.find("Digital administrator"))
    app.tab_until("Week", "check box")
    app.key("space")
    _said(app, "GREAT RESULT")
    _said(app, "Zero captures lost over 7 days")
    if _days(app, since) != ["30", "7"]:
        raise Failure(f"choosing a week read {_days(app, since)}")
    # The period already chosen reads nothing.
    app.key("space")
    app.quiet()
    if _days(app, since) != ["30", "7"]:
        raise Failure(f"the chosen period was read again: {_days(app, since)}")
    app.tab_until("Retry", "push button")

    # A failure: the error view, and the period can still be chosen.
    app.control("/__test/script", {"route": STATS, "status": 500, "times": 20})
    app.key("Return")
    app.find("Try again", "push button", timeout=20)
    app.grab(app.artifact("admin-stats-en-error.png"))
    app.control("/__test/script/clear")
    app.click(app.find("3 months", "check box"))
    _said(app, "Zero captures lost over 90 days", timeout=20)
    if _days(app, since)[-1] != "90":
        raise Failure(f"the three months were not read: {_days(app, since)}")

    # Nothing captured: the empty state alone, whatever else the answer counts.
    app.control("/__test/script", {"route": STATS, "status": 200, "times": 1,
                                   "body": json.dumps({"message": {"days": 90, "caught": 0, "stale": 2}})})
    app.click(app.find("Retry", "push button"))
    app.find("Nothing captured yet", timeout=20)
    app.absent("NEEDS ATTENTION: STALE")
    app.grab(app.artifact("admin-stats-en-empty.png"))

    # A second start hands its location to the running window and ends.
    _open(app, "1280x900", location="/team")
    _said(app, "Team")
    app.absent("Digital administrator")
    second = subprocess.run([app.app_path, f"--base-url={app.server_url}", "--location=/admin-stats"],
                            env=app.app_env, timeout=30)
    if second.returncode != 0:
        raise Failure(f"the second start ended with {second.returncode}")
    _said(app, "Digital administrator")
    # The period chosen before the restart is gone with the run: a month again.
    _said(app, "NEEDS ATTENTION: STALE")

    _open(app, "400x800", locale="ru_RU", brightness="dark")
    _said(app, "Цифровой администратор")
    _said(app, "1 обращение не передано в работу более 24 часов")
    app.grab(app.artifact("admin-stats-ru-400-dark.png"))
    app.scrolled_to("Итог для решения о найме")
    app.grab(app.artifact("admin-stats-ru-400-dark-end.png"))

    _open(app, "1280x900", locale="kk_KZ")
    _said(app, "Сандық әкімші")
    app.grab(app.artifact("admin-stats-kk-1280.png"))
    _open(app, "400x800", locale="kk_KZ")
    _said(app, "Сандық әкімші")
    app.grab(app.artifact("admin-stats-kk-400.png"))


run(test)
