"""The command queue against the stand-in: a queue kept from an earlier run shows in the banner and at
"/outbox" in words, survives a restart, "Send now" sends the waiting commands (one is taken, one is
refused), and the refused ones are removed one by one until the empty view shows."""
import json
import time
import urllib.parse

from harness import run, keep_secret, Failure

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


def test(app):
    app.window_title()
    app.sign_in_through_keyring(USER)
    keep_secret(_outbox_key(app.server_url, USER), json.dumps(_queue(), separators=(",", ":")))
    # The server cannot be reached for the two commands: they stay waiting.
    for path in (START, COMPLETE):
        app.control("/__test/script", {"route": "POST /api/method/" + path, "drop": True, "times": 0})

    app.restart("--size=1100x800")
    app.find("2 commands waiting to send", timeout=20)
    app.find("Send now", "push button")

    app.restart("--size=1100x800", "--location=/outbox")
    _waiting_screen(app)
    # Kept on the device: the same queue after another start.
    app.restart("--size=1100x800", "--location=/outbox")
    _waiting_screen(app)

    # The server answers again: the start is taken, the unknown work order refused.
    app.control("/__test/script/clear")
    sent_before = len(app.requests())
    app.click(app.find("Send now", "push button"))
    app.find("Refused (2)", timeout=20)
    app.absent("Waiting to send (1)")
    app.find("Remove all")
    app.absent("Send now")
    after = app.requests()[sent_before:]
    for path in (START, COMPLETE):
        if not any(r.get("method") == "POST" and r.get("path") == "/api/method/" + path for r in after):
            raise Failure(f"Send now did not reach the stand-in with {path}")
    bodies = [json.loads(r["body"]) for r in _posts(app, START)]
    if bodies[-1] != {"sales_order": "SO-2026-00031", "idempotency_key": "mobile-e2e-1"}:
        raise Failure(f"the start was sent as {bodies[-1]}")

    # Removing one leaves one, without "Remove all"; removing the last shows the empty view.
    app.click(app.find("Got it, remove", "push button"))
    app.find("Refused (1)")
    app.absent("Remove all")
    app.click(app.find("Got it, remove", "push button"))
    app.find("All commands sent")
    app.find("Command Queue")


if __name__ == "__main__":
    run(test)
