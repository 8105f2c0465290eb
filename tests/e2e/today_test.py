"""The today view against the stand-in: the dated heading, the pending events with their cards, a
dismissal, a production start from an event, the rows (by the keyboard) of the figures leading away and back, a pull
by F5 reading both again, and a stopped server: the feed's own row, then the failure, whose "Try
again" reads the figures only."""
import datetime
import time

from harness import run, wait_for, Failure

USER = "sales@tavrin.kz"  # English interface
METHOD = "/api/method/"
SUMMARY = METHOD + "tavrin_ai.tavrin_ai.today_api.get_summary"
PENDING = METHOD + "tavrin_ai.tavrin_ai.events_api.pending"
DISMISS = METHOD + "tavrin_ai.tavrin_ai.events_api.dismiss"
START = METHOD + "tavrin_manufacturing.api.production.start_production"


def _button(app, name, description):
    for node in app.nodes():
        try:
            if node.name == name and node.description == description and app._showing(node):
                return node
        except Exception:
            continue
    raise Failure(f"no {name!r} button for {description!r}")


def test(app):
    app.window_title()
    app.sign_in_through_keyring(USER)
    # Two of the stand-in's events and fixed figures, so that the whole day fits the window.
    app.control("/__test/script", {"route": "GET " + PENDING, "times": 0, "body": {"message": {"events": [
        {"id": "EVT-not-started-SO-2026-00031", "severity": "high",
         "title": "Production of SO-2026-00031 has not started",
         "subject": {"doctype": "Sales Order", "name": "SO-2026-00031"},
         "actions": [{"id": "start", "label": "Start production"}, {"id": "open", "label": "Open order"}]},
        {"id": "EVT-stopped-MFG-WO-2026-00010", "severity": "medium",
         "title": "MFG-WO-2026-00010 is stopped and late",
         "subject": {"doctype": "Work Order", "name": "MFG-WO-2026-00010"}}]}}})
    app.control("/__test/script", {"route": "GET " + SUMMARY, "times": 0,
                                   "body": {"message": {"overdue_orders": 1, "installations_today": 2,
                                                        "pending_approvals": 2}}})
    app.restart("--size=1100x900", "--location=/today")

    now = datetime.datetime.now()
    app.find(f"Today, {now.day} {now.strftime('%B')}", timeout=20)
    app.find("Production of SO-2026-00031 has not started")
    app.find("URGENT")
    app.find("ATTENTION")
    for row in ("Overdue: 1 order", "Installation today: 2", "Requires decision: 2 approvals"):
        app.find(row, "push button")

    # Dismissing: the card goes at once and the server is told.
    stopped = "MFG-WO-2026-00010 is stopped and late"
    app.click(_button(app, "Dismiss", stopped))
    app.find("Event dismissed")
    app.absent(stopped)
    dismissals = [r for r in app.requests() if r.get("path") == DISMISS]
    if len(dismissals) != 1 or dismissals[0].get("body") != '{"event_id":"EVT-stopped-MFG-WO-2026-00010"}':
        raise Failure(f"dismissal not as expected: {dismissals}")

    # Starting production from the event: started, and the event leaves the feed.
    app.click(_button(app, "Start production", "Production of SO-2026-00031 has not started"))
    app.find("Production started for SO-2026-00031")
    app.absent("Production of SO-2026-00031 has not started")
    if len(app.requests_to(START, "POST")) != 1:
        raise Failure("the start did not reach the stand-in once")

    # By the keyboard alone: Tab reaches the row, Enter leads away, Esc comes back to the day.
    row = app.find("Installation today: 2", "push button")
    for _ in range(20):
        app.key("Tab")
        if row.getState().contains(app.pyatspi.STATE_FOCUSED):
            break
    else:
        raise Failure("Tab never reached the row")
    app.key("Return")
    app.absent("Installation today: 2", timeout=5)
    app.key("Escape")
    app.find("Installation today: 2", "push button")

    # F5 reads figures and events again.
    summaries, pending = len(app.requests_to(SUMMARY)), len(app.requests_to(PENDING))
    app.key("F5")
    wait_for("F5 did not read both", lambda: len(app.requests_to(SUMMARY)) == summaries + 1
              and len(app.requests_to(PENDING)) == pending + 1)

    # The server stops answering: the feed's row, then the failure over the connection's text.
    app.control("/__test/script/clear")
    for path in (SUMMARY, PENDING):
        app.control("/__test/script", {"route": "GET " + path, "drop": True, "times": 0})
    app.key("F5")
    app.find("Could not load events", timeout=20)
    app.find("Something went wrong.", timeout=20)
    app.find("No connection to the server.")
    app.absent("Installation today: 2")
    summaries, pending = len(app.requests_to(SUMMARY)), len(app.requests_to(PENDING))
    retries = [n for n in app.nodes() if n.name == "Try again" and n.getRoleName() == "push button"
               and app._showing(n)]
    if len(retries) != 2:
        raise Failure(f"expected the feed's and the view's 'Try again', got {len(retries)}")
    # The lower one is the view's: it reads the figures only.
    retries.sort(key=lambda n: n.queryComponent().getExtents(app.pyatspi.DESKTOP_COORDS).y)
    app.click(retries[1])
    wait_for("Try again did not read the figures", lambda: len(app.requests_to(SUMMARY)) == summaries + 1)
    time.sleep(0.5)
    if len(app.requests_to(PENDING)) != pending:
        raise Failure("Try again of the figures read the events too")
    app.find("Something went wrong.")


if __name__ == "__main__":
    run(test)
