"""The notifications against the stand-in, reached from the bell: the page and count requests, the
subjects as plain text, a tap on an unread deal whose mark is refused (it opens the deal and the row
is unread again), a tap on a sales order (marked, nothing opens), a failed and then a successful
"Mark all read" (the body, the count and the first page read again, the button gone)."""
import json
import time

from harness import run, wait_for, Failure

USER = "owner@tavrin.kz"
LIST = "/api/resource/Notification%20Log"
COUNT = "/api/method/frappe.client.get_count"
MODULE = "/api/method/frappe.desk.doctype.notification_log.notification_log."
MARK = MODULE + "mark_as_read"
MARK_ALL = MODULE + "mark_all_as_read"

DEAL = "Дмитрий Ковалёв назначил вам задачу по сделке CRM-DEAL-2026-00001"
MENTION = "Sarah Mitchell упомянула вас: Hotel Almaty Central & замер в пятницу"
# Named entities beyond the six the reader decodes stay as they came, so the order is found by its start.
ORDER = "Заказ SO-2026-00032 ждёт материалы: ЛДСП "


def _card(app, subject):
    return app.find(subject, "push button", exact=subject != ORDER)


def _unread(app, subject):
    return (_card(app, subject).description or "").startswith("Unread")


def test(app):
    app.window_title()
    app.sign_in_through_keyring(USER)
    app.restart("--size=1280x900", "--location=/dashboard")
    app.find("Home", timeout=20)
    start = len(app.requests())
    app.click(app.find("Notifications", "push button", timeout=20))
    app.find("Mark all read", "push button", timeout=20)

    # One page request as the log is asked for; the count's filters hold the number 0.
    pages = app.requests_to(LIST, "GET", since=start)
    if len(pages) != 1:
        raise Failure(f"{len(pages)} page requests")
    query = pages[0]["query"]
    if (json.loads(query["filters"]) != [["for_user", "=", USER]] or query["order_by"] != "creation desc"
            or query["limit_start"] != "0" or query["limit_page_length"] != "20"):
        raise Failure(f"page query {query}")
    counts = app.requests_to(COUNT, "GET")
    if not counts or json.loads(counts[-1]["query"]["filters"]) != [["for_user", "=", USER], ["read", "=", 0]]:
        raise Failure(f"count requests {counts}")

    # Subjects arrive as markup with entities and show as plain text.
    app.find(MENTION, "push button")
    _card(app, ORDER)
    if not _unread(app, DEAL):
        raise Failure("the deal's notification is not announced as unread")

    # A refused mark still opens the deal; back on the list the row is unread again.
    app.control("/__test/notifications", {"refuseMark": True})
    start = len(app.requests())
    app.click(app.find(DEAL, "push button"))
    # The deal's page reads the deal, and only after the mark went out.
    deal_read = lambda r: r.get("method") == "GET" and "CRM-DEAL-2026-00001" in r.get("path", "")
    wait_for("the deal did not open", lambda: any(deal_read(r) for r in app.requests()[start:]), timeout=20)
    app.absent("Mark all read")
    sent = app.requests()[start:]
    marks = [i for i, r in enumerate(sent) if r.get("path") == MARK and r.get("method") == "POST"]
    if len(marks) != 1 or not json.loads(sent[marks[0]]["body"]).get("docname"):
        raise Failure(f"marks {[sent[i] for i in marks]}")
    if marks[0] > min(i for i, r in enumerate(sent) if deal_read(r)):
        raise Failure("the deal opened before the mark was sent")
    wait_for("the count was not read again after the refusal", lambda: app.requests_to(COUNT, "GET", since=start))
    app.key("Escape")
    app.find("Mark all read", "push button", timeout=10)
    wait_for("the refused row is not unread again", lambda: _unread(app, DEAL))
    app.control("/__test/notifications", {"refuseMark": False})

    # A sales order is marked read and nothing opens.
    start = len(app.requests())
    app.click(_card(app, ORDER))
    wait_for("the sales order was not marked", lambda: app.requests_to(MARK, "POST", since=start))
    wait_for("the sales order's row is still unread", lambda: not _unread(app, ORDER))
    wait_for("the count was not read again", lambda: app.requests_to(COUNT, "GET", since=start))
    app.find("Mark all read", "push button")
    app.find(MENTION, "push button")

    # "Mark all read": refused, nothing changes and no notice; then done, the count and the first
    # page read again, the button gone.
    app.control("/__test/notifications", {"refuseMarkAll": True})
    start = len(app.requests())
    app.click(app.find("Mark all read", "push button"))
    wait_for("mark all was not posted", lambda: app.requests_to(MARK_ALL, "POST", since=start))
    time.sleep(1.0)
    if app.requests_to(COUNT, since=start) or app.requests_to(LIST, since=start):
        raise Failure("a refused mark-all read the count or the list again")
    app.absent("The notifications could not be marked as read.")
    app.find("Mark all read", "push button")
    if not _unread(app, MENTION):
        raise Failure("a refused mark-all changed a row")

    app.control("/__test/notifications", {"refuseMarkAll": False})
    start = len(app.requests())
    app.click(app.find("Mark all read", "push button"))
    app.absent("Mark all read", timeout=10)
    posted = app.requests_to(MARK_ALL, "POST", since=start)
    if len(posted) != 1 or posted[0]["body"] not in ("", None):
        raise Failure(f"mark all {posted}")
    paths = [r["path"] for r in app.requests()[start:] if r["path"] in (MARK_ALL, COUNT, LIST)]
    if paths[:1] != [MARK_ALL] or COUNT not in paths or LIST not in paths:
        raise Failure(f"after mark all: {paths}")
    if app.requests_to(LIST, since=start)[-1]["query"]["limit_start"] != "0":
        raise Failure("mark all did not read the first page again")
    wait_for("rows still unread after mark all", lambda: not _unread(app, MENTION))


run(test)
