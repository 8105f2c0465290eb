"""The page of one work order against the stand-in: its header, operations and sales order; an
operation completed from the keyboard (the body carries the operation's label and the quantities with a
fraction, and both reads follow; a busy dialog holds against Enter and Esc); a comma is refused before
sending and Esc closes the dialog; without a connection the dialog closes, the command waits in the outbox
and after a restart "Send now" sends it once with its stored key; an unknown work order says so and
"Try again" looks again; failing operations keep the header with "Try again" in their section only; a
name holding "/" and "#" opens its own page."""
import json
import os
import time
import urllib.parse

from harness import run, Failure, wait_for, field_text

USER = "manager@tavrin.kz"
WORK_ORDER = "MFG-WO-2026-00012"
COMPLETE = "tavrin_manufacturing.api.production.complete_operation"
WORK_ORDERS = "/api/method/tavrin_manufacturing.api.queries.work_orders"
OPERATIONS = "/api/method/tavrin_manufacturing.api.queries.operations"


def location(name):
    return "--location=/production/" + urllib.parse.quote(name, safe="")


def posts(app):
    return [r for r in app.requests() if r.get("method") == "POST" and r.get("path") == "/api/method/" + COMPLETE]


def reads(app, path):
    return [r for r in app.requests() if r.get("method") == "GET" and r.get("path") == path]


def body_of(request):
    body = request.get("body")
    return json.loads(body) if isinstance(body, str) else (body or {})


def focused(app, node):
    return node.getState().contains(app.pyatspi.STATE_FOCUSED)


def node(app, name, role, timeout=10.0):
    """A control by name and role, shown or scrolled out of sight."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        for n in app.nodes():
            try:
                if n.name == name and n.getRoleName() == role:
                    return n
            except Exception:
                continue
        time.sleep(0.2)
    raise Failure(f"no {role} {name!r}")


def tab_to(app, node, limit=30):
    seen = []
    for _ in range(limit):
        if focused(app, node):
            return
        app.key("Tab")
        time.sleep(0.1)
        try:
            seen.append(app.focused(timeout=1)[0])
        except Exception:
            seen.append(None)
    raise Failure("Tab never reached " + node.name + ": " + repr(seen))


def grab(app, name):
    if os.environ.get("TAVRIN_E2E_ARTIFACTS"):
        time.sleep(0.8)
        app.grab(app.artifact(name + ".png"))


def page(app):
    app.restart("--size=1280x900", location(WORK_ORDER))
    app.return_to_foreground()
    app.find(WORK_ORDER, timeout=20)
    app.find("Operations", timeout=20)
    app.find("Completed: 6")
    app.find("Workstation: Присадочный станок")
    app.find("Op #3")
    grab(app, "work-order-1280")
    # Completed operations offer no button; the open ones do, each reached with Tab.
    app.absent("Complete: Раскрой")
    for label in ("Присадка", "Сборка", "Упаковка"):
        tab_to(app, node(app, "Complete: " + label, "push button"))
    # Below them, the sales order the work order serves, opened with Enter; Esc comes back.
    tab_to(app, node(app, "Linked Sales Order: SO-2026-00033", "push button"))
    grab(app, "work-order-1280-end")
    app.key("Return")
    app.absent("Linked Sales Order: SO-2026-00033", timeout=10)
    app.find("SO-2026-00033", timeout=10, exact=False)
    app.key("Escape")
    app.find("Linked Sales Order: SO-2026-00033", "push button", timeout=10)


def complete_from_the_keyboard(app):
    button = node(app, "Complete: Присадка", "push button")
    tab_to(app, button)
    app.key("Return")
    qty = app.find("Completed quantity", "text", timeout=10)
    wait_for("the quantity is focused", lambda: focused(app, qty))
    # 6 ordered, 3 done: 3 proposed.
    wait_for("the proposed quantity", lambda: field_text(qty) == "3")
    app.find("Сдельно: ~450 ₸")
    grab(app, "work-order-dialog")
    # Typing replaces the selected proposal.
    for ch in "2.5":
        app.pyatspi.Registry.generateKeyboardEvent(0, ch, app.pyatspi.KEY_STRING)
        time.sleep(0.05)
    app.find("Сдельно: ~375 ₸", timeout=5)
    count = len(app.requests())
    # While the answer is on its way both buttons are disabled; another Enter and Esc do nothing: the
    # dialog stays and one command is sent.
    app.control("/__test/script", {"route": "POST /api/method/" + COMPLETE, "delayMs": 12000})
    app.key("Return")
    # (The screen reader is not told of a change of "enabled" here, so the look is grabbed instead.)
    app.find("Completed quantity", "text")
    grab(app, "work-order-dialog-busy")
    app.key("Return")
    app.key("Escape")
    time.sleep(0.5)
    app.find("Completed quantity", "text")
    app.find("Operation Присадка completed", timeout=30)
    app.absent("Completed quantity")
    sent = [r for r in posts(app)]
    if len(sent) != 1:
        raise Failure(f"{len(sent)} completions sent")
    body = body_of(sent[0])
    if body.get("operation") != "Присадка" or body.get("work_order") != WORK_ORDER or body.get("qty") != 2.5 \
            or body.get("scrap_qty") != 0:
        raise Failure("the body was " + json.dumps(body, ensure_ascii=False))
    wait_for("both reads again", lambda: any(r.get("path") == OPERATIONS for r in app.requests()[count:])
             and any(r.get("path") == WORK_ORDERS for r in app.requests()[count:]))


def checks_before_sending(app):
    # A comma is refused where it was typed and nothing is sent; Esc then closes the dialog.
    count = len(posts(app))
    tab_to(app, node(app, "Complete: Сборка", "push button"))
    app.key("Return")
    qty = app.find("Completed quantity", "text", timeout=10)
    wait_for("the quantity is focused", lambda: focused(app, qty))
    for ch in "2,5":
        app.pyatspi.Registry.generateKeyboardEvent(0, ch, app.pyatspi.KEY_STRING)
        time.sleep(0.05)
    app.key("Return")
    app.find("Enter a valid non-negative number", timeout=5)
    app.key("Escape")
    app.absent("Completed quantity", timeout=5)
    time.sleep(0.5)
    if len(posts(app)) != count:
        raise Failure("an invalid quantity was sent")


def offline(app):
    app.control("/__test/script", {"route": "POST /api/method/" + COMPLETE, "drop": True, "times": 0})
    tab_to(app, node(app, "Complete: Упаковка", "push button"))
    app.key("Return")
    app.find("Completed quantity", "text", timeout=10)
    app.key("Return")
    app.find("No connection. The command is waiting to be sent.", timeout=20)
    app.absent("Completed quantity")
    first = posts(app)[-1]
    key = body_of(first).get("idempotency_key")
    if not key:
        raise Failure("no idempotency key sent")

    app.restart("--size=1100x800", "--location=/outbox")

    app.return_to_foreground()
    app.find("Operation: Упаковка", timeout=20)
    app.control("/__test/script/clear")
    app.quiet()
    count = len(posts(app))
    app.click(app.find("Send now", "push button"))
    wait_for("the stored command was sent", lambda: len(posts(app)) > count, timeout=20)
    app.quiet()
    again = posts(app)[count:]
    if len(again) != 1 or body_of(again[0]).get("idempotency_key") != key:
        raise Failure("sent again: " + json.dumps([body_of(r) for r in again], ensure_ascii=False))
    if body_of(again[0]).get("operation") != "Упаковка":
        raise Failure("another operation was sent")


def not_found(app):
    app.restart("--size=400x800", location("WO-NOPE"))
    app.return_to_foreground()
    app.find("Not found.", timeout=20)
    app.find("Work Order WO-NOPE not found")
    grab(app, "work-order-not-found-400")
    count = len(reads(app, WORK_ORDERS))
    app.click(app.find("Try again", "push button"))
    wait_for("the lookup was repeated", lambda: len(reads(app, WORK_ORDERS)) > count)
    app.find("Not found.", timeout=10)


def failing_operations(app):
    app.control("/__test/script", {"route": "GET " + OPERATIONS, "status": 500, "times": 0})
    app.restart("--size=400x800", location(WORK_ORDER))
    app.return_to_foreground()
    app.find("Something went wrong.", timeout=30)
    app.find(WORK_ORDER)
    app.find("Operations")
    tries = [n for n in app.nodes() if n.name == "Try again" and app._showing(n)]
    if len(tries) != 1:
        raise Failure(f"{len(tries)} 'Try again' buttons")
    grab(app, "work-order-operations-failed-400")
    app.control("/__test/script/clear")
    app.click(app.find("Try again", "push button"))
    app.find("Complete: Присадка", "push button", timeout=20)


def odd_name(app):
    name = "WO 7/2#1"
    order = {"name": name, "status": "Not Started", "production_item": "DESK-OFFICE", "qty": 2, "produced_qty": 0}
    app.control("/__test/script", {"route": "GET " + WORK_ORDERS, "status": 200,
                                   "body": {"message": {"orders": [order], "total": 1}}, "times": 0})
    app.control("/__test/script", {"route": "GET " + OPERATIONS, "status": 200,
                                   "body": {"message": {"operations": []}}, "times": 0})
    app.restart("--size=400x800", location(name))
    app.return_to_foreground()
    app.find(name, timeout=20)
    app.find("No operations", timeout=10)
    app.absent("Linked Sales Order")
    searched = [r for r in reads(app, WORK_ORDERS) if (r.get("query") or {}).get("search") == name]
    if not searched:
        raise Failure("the name was not searched as it is")
    app.control("/__test/script/clear")


def test(app):
    app.window_title()
    app.sign_in_through_keyring(USER)
    page(app)
    complete_from_the_keyboard(app)
    checks_before_sending(app)
    offline(app)
    not_found(app)
    failing_operations(app)
    odd_name(app)


run(test)
