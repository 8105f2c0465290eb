"""The team screen against the stand-in, through the accessibility tree: the seeded staff with the
revoked members apart; each shape of staff the server may give (the owner alone, two owners, one
member who is no owner, only revoked members) and the owner-only banner for a user without the right;
a failing right check shows neither banner nor error; a list of the wrong shape shows the error view
with the server's Russian text; Retry, F5, Ctrl+R, a pull and "Try again" read the staff list again and
never the right; leaving and reopening reads both again. Leaves PNGs to look at, at 400 and 1280 wide,
light and dark, in English, Russian and Kazakh."""
import time

from harness import run, Failure, wait_for

OWNER = "owner@tavrin.kz"
MANAGER = "manager@tavrin.kz"
API = "/api/method/tavrin_manufacturing.api.staff."
MEMBERS = API + "members"
RIGHT = API + "can_invite"
SUBTITLE = "Company employees and their assigned positions"
BANNER = "Only the company owner can invite new employees and assign positions."
ALONE = "You are alone for now"


def _count(app, path):
    return len(app.requests_to(path))


def _answer(app, path, body, times=1, status=200):
    app.control("/__test/script", {"route": "GET " + path, "status": status, "body": body, "times": times})


def _open(app, size, locale=None, brightness=None):
    for key, value in (("TAVRIN_DEVICE_LOCALE", locale), ("TAVRIN_BRIGHTNESS", brightness)):
        if value:
            app.app_env[key] = value
        else:
            app.app_env.pop(key, None)
    app.restart(f"--size={size}", "--location=/team")


def _tab_until(app, name, role="push button", limit=30):
    seen = []
    for _ in range(limit):
        app.key("Tab")
        focus = app.focused(timeout=1.5)
        seen.append(focus)
        if focus == (name, role):
            return seen
    raise Failure(f"{name!r} is not reachable with Tab; the chain was {seen}")


def _ctrl_r(app):
    # Key codes of Xvfb's standard keymap (press and release take codes, not symbols).
    reg = app.pyatspi.Registry
    control, r = 37, app.keycode("r")
    reg.generateKeyboardEvent(control, None, app.pyatspi.KEY_PRESS)
    reg.generateKeyboardEvent(r, None, app.pyatspi.KEY_PRESSRELEASE)
    reg.generateKeyboardEvent(control, None, app.pyatspi.KEY_RELEASE)
    time.sleep(0.2)


def _pull(app, node):
    # Back at the top first, the wheel turned over the window's middle (a node scrolled under the app
    # bar is still in the tree): only a list at its top is pulled.
    frame = app.find("TAVRIN Zazi", "frame").queryComponent().getExtents(app.pyatspi.DESKTOP_COORDS)
    reg = app.pyatspi.Registry
    for _ in range(30):
        reg.generateMouseEvent(frame.x + frame.width // 2, frame.y + frame.height // 2, "b4c")
        time.sleep(0.05)
    time.sleep(0.5)
    # Where the node stands now that the list is at its top.
    ext = node.queryComponent().getExtents(app.pyatspi.DESKTOP_COORDS)
    x, y = ext.x + ext.width // 2, ext.y + ext.height // 2
    reg.generateMouseEvent(x, y, "b1p")
    for step in range(1, 31):
        reg.generateMouseEvent(x, y + 300 * step // 30, "abs")
        time.sleep(0.02)
    reg.generateMouseEvent(x, y + 300, "b1r")


def _scroll_until(app, name, over):
    ext = over.queryComponent().getExtents(app.pyatspi.DESKTOP_COORDS)
    x, y = ext.x + ext.width // 2, ext.y + ext.height // 2
    for _ in range(40):
        if any(n.name == name and app._showing(n) for n in app.nodes()):
            return
        app.pyatspi.Registry.generateMouseEvent(x, y, "b5c")
        time.sleep(0.1)
    app.find(name, timeout=1)


def _rereads_only_the_list(app, what, act):
    members, rights = _count(app, MEMBERS), _count(app, RIGHT)
    act()
    wait_for(f"{what} did not read the staff list again", lambda: _count(app, MEMBERS) == members + 1)
    time.sleep(0.5)
    if _count(app, RIGHT) != rights:
        raise Failure(f"{what} asked for the right again")


def test(app):
    app.window_title()
    app.sign_in_through_keyring(OWNER)
    _open(app, "1280x900")
    app.find(SUBTITLE, timeout=25)
    app.find("Employees")
    app.find("Бекзат Омаров")
    # A position's chip is read as the position; only the revoked members' chip is a status.
    app.find("Surveyor", "label")
    app.absent("Status: Surveyor")
    app.absent(BANNER)
    app.grab(app.artifact("team-en-1280.png"))
    # A card below the fold is not shown to the tree: the wheel brings the revoked members up.
    _scroll_until(app, "Руслан Гайнуллин", app.find("Бекзат Омаров"))
    app.find("Deactivated Employees")
    app.find("Status: Access Revoked")
    app.grab(app.artifact("team-en-1280-revoked.png"))

    # The keyboard alone reaches Retry; Enter on it, F5, Ctrl+R, a pull: each reads the list, never the right.
    app.click(app.find(SUBTITLE))  # the window takes the keyboard
    _tab_until(app, "Retry")
    _rereads_only_the_list(app, "Retry", lambda: app.key("Return"))
    _rereads_only_the_list(app, "F5", lambda: app.key("F5"))
    _rereads_only_the_list(app, "Ctrl+R", lambda: _ctrl_r(app))
    _rereads_only_the_list(app, "a pull", lambda: _pull(app, app.find("Manager", "label")))

    # The owner alone: the empty form.
    _answer(app, MEMBERS, {"message": [{"email": OWNER, "full_name": "Ерлан Тавринов", "first_name": "Ерлан",
                                        "position": "owner", "is_owner": 1, "enabled": 1}]})
    app.key("F5")
    app.find(ALONE, timeout=10)
    app.find("Invite shop floor, warehouse, or sales team members to assign tasks and manage production.")
    app.absent("Employees")
    app.grab(app.artifact("team-alone.png"))

    # Two owners: the lists.
    _answer(app, MEMBERS, {"message": [
        {"email": OWNER, "full_name": "Ерлан Тавринов", "first_name": "Ерлан", "position": "owner", "is_owner": 1, "enabled": 1},
        {"email": "co@tavrin.kz", "full_name": "Дана Тавринова", "first_name": "Дана", "position": "owner", "enabled": 1}]})
    app.key("F5")
    app.find("Дана Тавринова", timeout=10)
    app.find("Employees")
    app.absent(ALONE)

    # One member who is no owner, with a first name that starts with a letter and its combining mark.
    _answer(app, MEMBERS, {"message": [{"email": "w@tavrin.kz", "full_name": "Ильяс", "first_name": "и\u0306лияс",
                                        "position": "cnc", "enabled": 1}]})
    app.key("F5")
    app.find("CNC operator", "label", timeout=10)
    app.find("Employees")
    app.grab(app.artifact("team-one-member.png"))

    # Only revoked members: no employees section.
    _answer(app, MEMBERS, {"message": [
        {"email": "a@tavrin.kz", "full_name": "Алия", "first_name": "Алия", "position": "painter", "enabled": 0},
        {"email": "b@tavrin.kz", "full_name": "", "first_name": "", "position": "cutter", "enabled": 0}]})
    app.key("F5")
    app.find("Deactivated Employees", timeout=10)
    app.find("Finisher")
    app.absent("Employees")
    app.grab(app.artifact("team-only-revoked.png"))

    # A list of the wrong shape: the error view with the server's Russian text, and "Try again".
    _answer(app, MEMBERS, {"message": {"members": []}}, times=0)
    app.key("F5")
    app.find("Something went wrong.", timeout=15)
    app.find("Сервер не вернул список сотрудников. Показывать пустую команду там, где люди есть, — хуже, чем сказать об этом.")
    app.grab(app.artifact("team-error.png"))
    app.control("/__test/script/clear")
    _rereads_only_the_list(app, "Try again", lambda: app.click(app.find("Try again", "push button")))
    app.find("Бекзат Омаров", timeout=10)

    # Leaving and coming back reads the list and the right again.
    members, rights = _count(app, MEMBERS), _count(app, RIGHT)
    app.click(app.find("Back", "push button"))
    app.absent(SUBTITLE, timeout=10)
    time.sleep(0.5)
    app.click(app.find("Team", "push button", timeout=10))
    app.find(SUBTITLE, timeout=10)
    wait_for("reopening did not read the list again", lambda: _count(app, MEMBERS) == members + 1)
    wait_for("reopening did not ask for the right again", lambda: _count(app, RIGHT) == rights + 1)

    # A failing right check: neither the banner nor an error, the list as usual.
    _answer(app, RIGHT, {"exc_type": "Exception", "exception": "Exception: boom"}, times=0, status=500)
    _open(app, "1280x900")
    app.find("Бекзат Омаров", timeout=25)
    wait_for("the right was not asked", lambda: _count(app, RIGHT) >= rights + 2)
    time.sleep(2)
    app.absent(BANNER)
    app.absent("Something went wrong.")
    app.control("/__test/script/clear")

    # A user without the right: the owner-only banner.
    app.sign_in_through_keyring(MANAGER)
    _open(app, "1280x900", brightness="dark")
    app.find(BANNER, timeout=25)
    app.find("Owner only")
    app.find("Бекзат Омаров")
    app.grab(app.artifact("team-banner-en-1280-dark.png"))
    _open(app, "400x800")
    app.find(BANNER, timeout=25)
    app.grab(app.artifact("team-banner-en-400.png"))
    _open(app, "400x800", locale="ru_RU")
    app.find("Только для владельца", timeout=25)
    app.find("Владелец", exact=False)
    app.grab(app.artifact("team-ru-400.png"))
    _open(app, "1280x900", locale="ru_RU", brightness="dark")
    app.find("Сотрудники компании и их должности", timeout=25)
    app.grab(app.artifact("team-ru-1280-dark.png"))
    _open(app, "400x800", locale="kk_KZ", brightness="dark")
    app.find("Тек иесі үшін", timeout=25)
    app.grab(app.artifact("team-kk-400-dark.png"))
    _open(app, "1280x900", locale="kk_KZ")
    app.find("Компания қызметкерлері және олардың лауазымдары", timeout=25)
    app.grab(app.artifact("team-kk-1280.png"))
    _scroll_until(app, "ruslan@tavrin.kz", app.find("Бекзат Омаров"))
    app.find("Кіруі жабылған қызметкерлер")
    app.find("Кіру жабылған", exact=False)
    app.grab(app.artifact("team-kk-1280-revoked.png"))
    _answer(app, MEMBERS, {"message": []})
    app.click(app.find("Компания қызметкерлері және олардың лауазымдары"))  # the window takes the keyboard
    app.key("F5")
    app.find("Әзірге сіз жалғызсыз", timeout=10)
    app.grab(app.artifact("team-kk-1280-alone.png"))


if __name__ == "__main__":
    run(test)
