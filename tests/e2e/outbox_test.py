"""The command queue against the stand-in: a queue kept from an earlier run shows at "/outbox" in words
and survives a restart; "Send now" tries again; the banner counts it; coming back to the foreground
sends it (one command is taken, one refused); the refused ones are removed one by one until the
empty view shows; a queue kept from an earlier run goes out as soon as the restored session is
confirmed, whatever the first screen."""
import json
import time
import urllib.parse

from harness import run, keep_secret, wait_for, Failure

USER = "manager@tavrin.kz"
START = "tavrin_manufacturing.api.production.start_production"
COMPLETE = "tavrin_manufacturing.api.production.complete_operation"


def _outbox_key(server_url, user):
    # The device keeps one queue per server and user, both percent-encoded into the entry's name.
    def encode(text):
        return urllib.parse.quote(text, safe="-_.!~*'()")
    return f"mutation-outbox.{encode(server_url)}.{encode(user)}"


def _queue():
    return {
        "version": 1,
        "pending": [
            {"key": "mobile-e2e-1", "path": START, "params": {"sales_order": "SO-2026-00031"}},
            {"key": "mobile-e2e-2", "path": COMPLETE,
             "params": {"work_order": "WO-9", "operation": "OP-1", "qty": 5.0, "scrap_qty": 0}},
        ],
        "rejected": [
            {"command": {"key": "mobile-e2e-0", "path": "x.y", "params": {}}, "reason": ""},
        ],
    }


def _posts(app, path):
    return [r for r in app.requests() if r.get("method") == "POST" and r.get("path") == "/api/method/" + path]


def _waiting_screen(app):
    app.find("Command Queue", timeout=20)
    app.find("Waiting to send (2)")
    app.find("Start production for SO-2026-00031")
    app.find("Operation: OP-1")
    app.find("Work order: WO-9")
    app.find("Completed: 5.0")
    app.absent("Scrap: 0")
    app.find("Refused (1)")
    app.absent("Remove all")
    app.find("Command: x.y")
    app.find("A queued command was refused: Something went wrong.")


def _command_posts_since(app, count):
    return [r.get("path") for r in app.requests()[count:]
            if r.get("method") == "POST" and r.get("path") in ("/api/method/" + START, "/api/method/" + COMPLETE)]


def test(app):
    app.window_title()
    app.sign_in_through_keyring(USER)
    keep_secret(_outbox_key(app.server_url, USER), json.dumps(_queue(), separators=(",", ":")))
    # The server cannot be reached for the two commands: they stay waiting.
    for path in (START, COMPLETE):
        app.control("/__test/script", {"route": "POST /api/method/" + path, "drop": True, "times": 0})

    app.restart("--size=1100x800", "--location=/outbox")
    _waiting_screen(app)
    # Kept on the device: the same queue after another start.
    app.restart("--size=1100x800", "--location=/outbox")
    _waiting_screen(app)
    # "Send now" tries again (the first command is sent and its connection dropped): both still wait.
    # Pressed once the start's own flush is over: a press while a flush runs adds no second one.
    app.quiet()
    count = len(app.requests())
    app.click(app.find("Send now", "push button"))
    deadline = time.time() + 15
    while not _command_posts_since(app, count) and time.time() < deadline:
        time.sleep(0.2)
    if not _command_posts_since(app, count):
        raise Failure("Send now did not reach the stand-in")
    app.find("Waiting to send (2)")

    # The shell's banner tells the same.
    app.restart("--size=1100x800")
    app.find("2 commands waiting to send", timeout=20)
    app.find("Send now", "push button")

    # The server answers again; coming back to the foreground sends the queue: the start is taken,
    # the unknown work order refused.
    time.sleep(1.0)
    app.control("/__test/script/clear")
    count = len(app.requests())
    app.leave_foreground()
    time.sleep(0.5)
    if _command_posts_since(app, count):
        raise Failure("commands were sent before the app came back to the foreground")
    app.return_to_foreground()
    app.find("Commands needing attention: 2", timeout=20)
    app.absent("Send now")
    sent = _command_posts_since(app, count)
    if sent != ["/api/method/" + START, "/api/method/" + COMPLETE]:
        raise Failure(f"the return to the foreground sent {sent}")
    bodies = [json.loads(r["body"]) for r in _posts(app, START)]
    if bodies[-1] != {"sales_order": "SO-2026-00031", "idempotency_key": "mobile-e2e-1"}:
        raise Failure(f"the start was sent as {bodies[-1]}")

    # On the screen: two refusals with "Remove all"; removing one leaves one without it; removing the
    # last shows the empty view.
    app.restart("--size=1100x800", "--location=/outbox")
    app.find("Refused (2)", timeout=20)
    app.find("A queued command was refused: Work Order WO-9 not found")
    app.find("Remove all")
    app.absent("Send now")
    app.click(app.find("Got it, remove", "push button"))
    app.find("Refused (1)")
    app.absent("Remove all")
    app.click(app.find("Got it, remove", "push button"))
    app.find("All commands sent")
    app.find("Command Queue")

    # A queue kept from an earlier run goes out as soon as the server has confirmed the restored
    # session, though the outbox screen reads nothing from the server: the identity check, then the
    # commands, with no other request before them.
    keep_secret(_outbox_key(app.server_url, USER), json.dumps({
        "version": 1,
        "pending": [
            {"key": "mobile-e2e-3", "path": START, "params": {"sales_order": "SO-2026-00035"}},
            {"key": "mobile-e2e-4", "path": START, "params": {"sales_order": "SO-2026-00033"}},
        ],
        "rejected": [],
    }, separators=(",", ":")))
    count = len(app.requests())
    app.restart("--size=1100x800", "--location=/outbox")
    app.find("Command Queue", timeout=20)
    wait_for("the stored queue to be sent", lambda: len(_command_posts_since(app, count)) == 2, timeout=20)
    app.find("All commands sent")
    log = [(r.get("method"), r.get("path")) for r in app.requests()[count:]]
    first_command = log.index(("POST", "/api/method/" + START))
    if log[:first_command] != [("GET", "/api/method/frappe.auth.get_logged_user")]:
        raise Failure(f"before the stored commands the app asked for {log[:first_command]}")
    keys = [json.loads(r["body"])["idempotency_key"] for r in _posts(app, START)[-2:]]
    if keys != ["mobile-e2e-3", "mobile-e2e-4"]:
        raise Failure(f"the stored commands went out with the keys {keys}")


if __name__ == "__main__":
    run(test)
