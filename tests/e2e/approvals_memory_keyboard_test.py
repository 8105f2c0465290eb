"""The approvals inbox and the memory screen from the keyboard alone, through the accessibility tree
against the stand-in: Tab reaches each card's buttons and menu, Enter presses them, Esc closes a
dialog without sending anything; a rejection's reason is sent trimmed; the notices and the empty
inbox show."""
import json
import time

from harness import run, Failure, wait_for

USER = "owner@tavrin.kz"
RUN = "/api/method/run_doc_method"
MEMORY = "/api/method/tavrin_ai.tavrin_ai.memory_api."


def _focused(app):
    # A list holding the focused control reports the focus too: the control is the deepest one.
    found = None
    for n in app.nodes():
        try:
            if n.getState().contains(app.pyatspi.STATE_FOCUSED) and app._showing(n):
                found = n
        except Exception:
            continue
    return found


def _tab_to(app, name, role="push button", limit=80):
    """Presses Tab until a control of that name and role has the focus."""
    for _ in range(limit):
        app.key("Tab")
        node = _focused(app)
        if node is not None and node.name == name and node.getRoleName() == role:
            return node
    raise Failure(f"Tab never reached {name!r} ({role})")


def _focus_in_text_field(app):
    node = _focused(app)
    return node is not None and node.getRoleName() == "text"


def _type(app, text):
    for ch in text:
        app.pyatspi.Registry.generateKeyboardEvent(0, ch, app.pyatspi.KEY_STRING)
        time.sleep(0.05)
    time.sleep(0.2)


def _posts(app, path):
    return app.requests_to(path, "POST")



def test(app):
    app.window_title()
    app.sign_in_through_keyring(USER)
    app.restart("--size=1280x900", "--location=/dashboard/approvals")
    app.find("Approvals", timeout=25)
    app.find("sales.discount")
    app.return_to_foreground()  # without a window manager the keyboard goes where X puts the focus

    # Esc closes the reason dialog and nothing is sent.
    _tab_to(app, "Reject")
    app.key("Return")
    app.find("Reject Action")
    app.key("Escape")
    app.absent("Reject Action")
    if _posts(app, RUN):
        raise Failure("closing the dialog sent a decision")

    # Reject with a reason, from the keyboard: the reason field has the focus, Tab to the dialog's
    # "Reject", Enter.
    _tab_to(app, "Reject")
    app.key("Return")
    app.find("Reject Action")
    # Typed only once the reason field holds the focus: keys sent while the dialog opens are lost.
    wait_for("the reason field did not take the focus",
             lambda: _focus_in_text_field(app))
    _type(app, "  too early ")
    _tab_to(app, "Reject", limit=4)
    app.key("Return")
    wait_for("the rejection was not sent", lambda: _posts(app, RUN))
    body = json.loads(_posts(app, RUN)[-1]["body"])
    rejected = body.get("dn")
    if rejected not in ("PA-2026-00007", "PA-2026-00008") or body != {
            "dt": "Pending Action", "dn": rejected, "method": "reject", "args": {"reason": "too early"}}:
        raise Failure(f"the rejection was sent as {body}")
    app.find("Rejected", timeout=10)
    app.absent("sales.discount" if rejected == "PA-2026-00007" else "purchasing.order")

    # Approve the last one: the inbox is empty.
    _tab_to(app, "Approve")
    app.key("Return")
    app.find("Approved", timeout=10)
    app.find("Nothing awaiting you", timeout=10)
    app.find("Refresh", "push button")

    # The memory screen: the menu's "View" opens the fact, Esc closes it; "Confirm" confirms.
    app.restart("--size=1280x900", "--location=/settings/memory")
    app.find("What TAVRIN Knows", timeout=25)
    app.find("About company")
    app.return_to_foreground()
    _tab_to(app, "What TAVRIN Knows")
    app.key("Return")
    app.find("View", "menu item")
    app.key("Down")
    app.key("Return")
    app.find("Source: Chat with Айгерим Нурланова", timeout=10)
    app.key("Escape")
    app.absent("Source: Chat with Айгерим Нурланова")
    _tab_to(app, "Confirm")
    app.key("Return")
    app.find("Fact confirmed", timeout=10)
    confirms = _posts(app, MEMORY + "confirm")
    if [json.loads(r["body"]) for r in confirms] != [{"name": "MEM-0002"}]:
        raise Failure(f"confirm sent {[r['body'] for r in confirms]}")


if __name__ == "__main__":
    run(test)
