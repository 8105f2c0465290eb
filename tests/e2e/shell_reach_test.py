"""The shell keeps everything within reach: a page beside the shell opened first has a way back into
the app; a placeholder page says only that it is not ready; with a long history the sidebar scrolls
to its last entry; "Home" on the home branch returns to its root. On the tasks branch a card is
swiped away with the pointer, and a screen reader hears the locked card's button as disabled."""
import json
import os
import time

from harness import run, Failure, wait_for

USER = "owner@tavrin.kz"
LOCKED = "Assigned to manager@tavrin.kz. Can be completed by the assignee or shift supervisor"
# Two days overdue in the seed, so it heads the list at any hour. A task without a due date sits below
# the day's group, which shows only while some task falls due later today, and then below the fold.
OPEN_TASK = "Позвонить «Алатау Интерьер» по замеру"


def _seed_conversations(app, count):
    now = time.time()
    threads = []
    for i in range(count):
        stamp = time.strftime("%Y-%m-%dT%H:%M:%S.000", time.localtime(now - i * 3600 * 7))
        threads.append({"id": f"t{i}", "updatedAt": stamp, "name": f"Conversation {i + 1}",
                        "messages": [{"id": f"m{i}", "role": "user", "body": "Hello", "sentAt": stamp}]})
    text = json.dumps(threads).replace("\\", "\\\\").replace('"', '\\"')
    path = os.path.join(app.config_home, "tavrin-zazi", "preferences.ini")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write('[General]\nassistant.threads="%s"\n' % text)


def _centre(app, node):
    ext = node.queryComponent().getExtents(app.pyatspi.DESKTOP_COORDS)
    return ext.x + ext.width // 2, ext.y + ext.height // 2, ext


def _showing(app, name, role=None):
    return [n for n in app.nodes() if n.name == name and (role is None or n.getRoleName() == role)
            and app._showing(n)]


def _enabled(app, node):
    states = node.getState()
    return states.contains(app.pyatspi.STATE_ENABLED) and states.contains(app.pyatspi.STATE_SENSITIVE)


def test(app):
    app.window_title()
    app.sign_in_through_keyring(USER)

    # A page beside the shell opened first: only the placeholder's words, and back leads into the app.
    app.restart("--size=1280x800", "--location=/hardware")
    app.find("This screen is not ready yet.", timeout=20)
    for internal in ["HardwareScreen", "/hardware"]:
        app.absent(internal, timeout=1)
    app.click(app.find("Back", "push button"))
    app.find("How can I help?", timeout=10)
    app.find("Home", "push button")

    # "Home" on the home branch returns it to its root from the operations page.
    app.click(app.find("Operations", "push button"))
    app.find("Warehouse", "page tab", timeout=10)
    app.click(app.find("Home", "push button"))
    app.find("Needs attention: 3", timeout=15)
    app.absent("Warehouse")

    # A long history: the sidebar scrolls down to its last entry, which still opens its page.
    _seed_conversations(app, 16)
    app.restart("--size=1280x800", "--location=/chat")
    app.find("Conversation 1", timeout=20)
    x, y, _ = _centre(app, app.find("Assistant", "push button"))
    footer = _centre(app, app.find("Settings", "push button"))[2]

    def team_clear_of_footer():
        team = _showing(app, "Team", "push button")
        return team and _centre(app, team[0])[2].y + _centre(app, team[0])[2].height <= footer.y

    for _ in range(40):
        if team_clear_of_footer():
            break
        app.pyatspi.Registry.generateMouseEvent(x, y, "b5c")
        time.sleep(0.1)
    if not team_clear_of_footer():
        raise Failure("the sidebar did not scroll Team clear of the Settings footer")
    team = _showing(app, "Team", "push button")
    app.click(team[0])
    app.find("Company employees and their assigned positions", timeout=10)
    app.click(app.find("Back", "push button"))
    app.find("How can I help?", timeout=10)

    # Tasks: the locked card's button is announced disabled, an open card's enabled.
    app.restart("--size=1280x800", "--location=/tasks")
    locked = app.find(LOCKED, "push button", timeout=20)
    if _enabled(app, locked):
        raise Failure("the locked card's button is announced as enabled")
    if not all(_enabled(app, n) for n in _showing(app, "Complete", "push button")):
        raise Failure("an open card's button is announced as disabled")

    # A mouse drag towards the end edge completes an open card (the undo notice shows).
    card = app.find(OPEN_TASK, timeout=10)
    _, y, ext = _centre(app, card)
    # From the card's text, not its button: the press lands on the card itself.
    start, end = ext.x + int(ext.width * 0.25), ext.x + int(ext.width * 0.9)
    app.pyatspi.Registry.generateMouseEvent(start, y, "b1p")
    for step in range(1, 21):
        app.pyatspi.Registry.generateMouseEvent(start + (end - start) * step // 20, y, "abs")
        time.sleep(0.02)
    app.pyatspi.Registry.generateMouseEvent(end, y, "b1r")
    app.find("Task completed", timeout=5)
    app.click(app.find("Undo", "push button"))
    wait_for("the undone task came back", lambda: bool(_showing(app, OPEN_TASK)))


if __name__ == "__main__":
    run(test)
