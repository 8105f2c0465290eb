"""Home and the tasks branch against the stand-in: the hero, the attention cards, the figures and the
workload bar; the summary's failures (tried three times on a 500, once on a 403) and "Try again"; the
bell's badge; the hero and a card leading to the tasks branch and the approvals inbox. Then the tasks:
sections, a locked card, completing with "Undo" in time and without it (the body the stand-in
received), a refusal shown with the server's words, and the completion sent before the logout."""
import json
import time

from harness import run, wait_for, Failure

USER = "owner@tavrin.kz"
SUMMARY = "/api/method/tavrin_ai.tavrin_ai.dashboard.get_summary"
COMPLETE = "/api/method/tavrin_manufacturing.shop_floor.complete_task"


def _home(app):
    app.restart("--size=1280x900", "--location=/dashboard")
    app.find("Home", timeout=20)


def test(app):
    app.window_title()
    app.sign_in_through_keyring(USER)
    _home(app)

    # The owner's figures: one overdue task, two decisions waiting, three open tasks.
    app.find("Needs attention: 3", timeout=20)
    app.find("Overdue: 1")
    app.find("Awaiting approval: 2")
    app.find("1 of 3 are overdue")
    app.find("My tasks: 3")
    app.find("Status: Decision required")
    app.find("Status: Overdue task")
    app.find("Позвонить «Алатау Интерьер» по замеру", exact=False)
    app.find("Notifications", "push button")

    # The hero leads to the approvals inbox while decisions wait; after an approval there, Home shows the
    # figures read again.
    app.click(app.find("Needs attention: 3", "push button"))
    app.find("Approvals", timeout=15)
    reads = len(app.requests_to(SUMMARY))
    app.click(app.find("Approve", "push button", timeout=15))
    wait_for("the summary was not read again after the approval", lambda: len(app.requests_to(SUMMARY)) > reads)
    app.key("Escape")
    app.find("Needs attention: 2", timeout=10)
    app.find("Awaiting approval: 1")
    app.control("/__test/reset")
    app.sign_in_through_keyring(USER)

    # A 500 is tried three times, then the error view; a 403 once.
    app.control("/__test/script", {"route": "GET " + SUMMARY, "status": 500, "times": 0})
    before = len(app.requests_to(SUMMARY))
    _home(app)
    app.find("Try again", "push button", timeout=20)
    time.sleep(1.0)
    if len(app.requests_to(SUMMARY)) - before != 3:
        raise Failure(f"a 500 was tried {len(app.requests_to(SUMMARY)) - before} times")
    app.absent("My tasks: 3")
    app.control("/__test/script/clear")
    app.control("/__test/script", {"route": "GET " + SUMMARY, "status": 403, "times": 0,
                                   "body": {"exc_type": "PermissionError", "_server_messages": "[]"}})
    before = len(app.requests_to(SUMMARY))
    _home(app)
    app.find("Try again", "push button", timeout=20)
    time.sleep(1.0)
    if len(app.requests_to(SUMMARY)) - before != 1:
        raise Failure(f"a 403 was tried {len(app.requests_to(SUMMARY)) - before} times")

    # A body without `message`: the general title and the reason; "Try again" reads again.
    app.control("/__test/script/clear")
    app.control("/__test/script", {"route": "GET " + SUMMARY, "status": 200, "body": {"metrics": {}}, "times": 0})
    _home(app)
    app.find("Something went wrong.", timeout=20)
    app.find("Unexpected dashboard response.")
    app.control("/__test/script/clear")
    app.click(app.find("Try again", "push button"))
    app.find("Needs attention: 3", timeout=20)

    # The badge: 1500 unread read "999+".
    app.control("/__test/script", {"route": "GET /api/method/frappe.client.get_count", "status": 200,
                                   "body": {"message": 1500}, "times": 0})
    _home(app)
    app.find("999+", timeout=20)
    app.control("/__test/script/clear")

    # Keyboard alone: Tab reaches the hero and Enter opens what it leads to.
    _home(app)
    app.find("Needs attention: 3", timeout=20)
    app.click(app.find("My work"))   # the window takes the keyboard
    for _ in range(40):
        app.key("Tab")
        focused = [n for n in app.nodes() if app._showing(n)
                   and n.getState().contains(app.pyatspi.STATE_FOCUSED) and n.name == "Needs attention: 3"]
        if focused:
            break
    else:
        raise Failure("Tab never reached the hero")
    app.key("Return")
    app.find("Approvals", timeout=15)

    # --- tasks ---------------------------------------------------------------------------------
    app.restart("--size=1280x900", "--location=/tasks?filter=today")
    app.find("Tasks", timeout=20)
    app.find("Позвонить «Алатау Интерьер» по замеру", timeout=20)
    locked = "Assigned to manager@tavrin.kz. Can be completed by the assignee or shift supervisor"
    app.find(locked)
    # Its button carries the explanation (Qt 6.4 reports no disabled state to the accessibility tree;
    # the screen test checks that the button is disabled and the card cannot be swiped).
    app.find(locked, "push button")
    # The same user in other letter case is not locked.
    app.absent("Assigned to Owner@Tavrin.KZ. Can be completed by the assignee or shift supervisor")

    # Complete and undo in time: the card comes back, nothing is sent.
    task = "Позвонить «Алатау Интерьер» по замеру"
    sent_before = len(app.requests_to(COMPLETE))
    app.click(app.find("Complete", "push button"))
    app.find("Task completed")
    app.absent(task)
    app.click(app.find("Undo", "push button"))
    app.find(task)
    time.sleep(7)
    if len(app.requests_to(COMPLETE)) != sent_before:
        raise Failure("an undone completion was sent")

    # A refusal brings the card back with the server's words.
    app.control("/__test/mode", {"refuseTasksOf": USER})
    app.click(app.find("Complete", "push button"))
    app.find("Task completed")
    # The stand-in words its refusal in the user's language; the notice carries it as it came.
    notice = app.find("Couldn't complete the task. ", timeout=15, exact=False)
    if "owner@tavrin.kz" not in notice.name:
        raise Failure(f"refusal notice {notice.name!r}")
    app.find(task)
    app.control("/__test/mode", {"refuseTasksOf": None})

    # Without undo: sent after the window with the task as a number.
    sent_before = len(app.requests_to(COMPLETE))
    app.click(app.find("Complete", "push button"))
    app.find("Task completed")
    wait_for("the completion was not sent", lambda: len(app.requests_to(COMPLETE)) > sent_before, timeout=12)
    body = json.loads(app.requests_to(COMPLETE)[-1]["body"])
    if body != {"task": 101}:
        raise Failure(f"completion body {body}")
    app.absent(task)

    # Signing out with a completion waiting sends it first, then logs out.
    app.click(app.find("Complete", "push button"))
    app.find("Task completed")
    count = len(app.requests())
    app.click(app.find("Profile", "push button"))
    app.click(app.find("Sign out", "push button"))
    app.find("Sign out of this device?")
    buttons = [n for n in app.nodes() if n.name == "Sign out" and n.getRoleName() == "push button" and app._showing(n)]
    app.click(buttons[-1])
    wait_for("no logout reached the stand-in",
          lambda: any(r.get("path") == "/api/method/logout" for r in app.requests()[count:]))
    paths = [r.get("path") for r in app.requests()[count:]]
    if COMPLETE not in paths or paths.index(COMPLETE) > paths.index("/api/method/logout"):
        raise Failure(f"the completion did not go out before the logout: {paths}")


run(test)
