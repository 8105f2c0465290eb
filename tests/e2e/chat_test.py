"""The assistant's screen against the stand-in: the thread pane exactly from 1024 by 600, the suggestions,
a streamed reply growing in one row while the composer is busy, Ctrl+Enter sending and clearing the field
at once, rename and delete from the pane, the local-mode subtitle, and dictation: the notice on every press
without a recogniser, and words from a recorded file replacing the field's text."""
import json
import os
import time

from harness import run, Failure, SOURCE

USER = "manager@tavrin.kz"
SEND = "/api/method/tavrin_ai.tavrin_ai.chat.send"
NOTICE = "Dictation is unavailable. Allow microphone access in your phone settings, or type instead."


def field_text(node):
    """The field's text with its line breaks as "\n" (the tree gives paragraph separators)."""
    text = node.queryText()
    return text.getText(0, text.characterCount).replace("\u2029", "\n")


def ctrl_enter(app):
    # Key codes of Xvfb's standard keymap (press and release take codes, not symbols).
    reg = app.pyatspi.Registry
    control, ret = 37, 36
    reg.generateKeyboardEvent(control, None, app.pyatspi.KEY_PRESS)
    reg.generateKeyboardEvent(ret, None, app.pyatspi.KEY_PRESSRELEASE)
    reg.generateKeyboardEvent(control, None, app.pyatspi.KEY_RELEASE)
    time.sleep(0.2)


def sends(app):
    return [json.loads(r["body"]) for r in app.requests() if r.get("path") == SEND and r.get("body")]


def rightmost(app, name):
    """The button of that name furthest right: the pane's, not the sidebar's."""
    buttons = [n for n in app.nodes() if n.name == name and n.getRoleName() == "push button" and app._showing(n)]
    if not buttons:
        raise Failure(f"no button {name!r}")
    return max(buttons, key=lambda n: n.queryComponent().getExtents(app.pyatspi.DESKTOP_COORDS).x)


def test(app):
    app.window_title()
    app.sign_in_through_keyring(USER)

    # The pane from 1024 by 600 exactly; one pixel less either way and it is gone.
    for size, pane in [("1024x600", True), ("1024x599", False), ("1023x800", False)]:
        app.restart(f"--size={size}")
        app.find("TAVRIN AI", timeout=20)
        app.find("How can I help?", timeout=20)
        if pane:
            app.find("No conversations yet")
        elif any(n.name == "No conversations yet" and app._showing(n) for n in app.nodes()):
            raise Failure(f"the pane shows at {size}")

    app.restart("--size=1280x800")
    app.find("How can I help?", timeout=20)
    # The stand-in offers the server's assistant: no subtitle.
    app.absent("Local mode · TAVRIN data")

    # A suggestion is sent as typed; the reply streams into one row; busy until the turn ends.
    app.control("/__test/assistant", {"turns": [{"method": "send", "message": "Show my deals", "events": [
        {"data": {"type": "delta", "text": "You have "}, "delayMs": 600},
        {"data": {"type": "delta", "text": "three open deals."}, "delayMs": 3000},
        {"data": {"type": "done"}, "delayMs": 1500}]}]})
    app.click(app.find("Show my deals", "push button"))
    app.find("Thinking", timeout=10)
    # The first piece shows alone, then the same row holds the whole reply.
    app.find("You have", timeout=10)
    app.find("You have three open deals.", timeout=10)
    app.absent("Thinking", timeout=10)
    app.absent("You have")
    if [b.get("message") for b in sends(app)] != ["Show my deals"]:
        raise Failure(f"sent: {sends(app)}")
    # The pane lists the conversation under "Today" with its time.
    tile = app.find("Show my deals, ", exact=False)
    if not any(c.isdigit() for c in tile.name):
        raise Failure(f"no time on the tile: {tile.name!r}")

    # Enter makes a new line; Ctrl+Enter sends and the field is empty at once.
    field = app.find("Ask TAVRIN anything…", "text")
    app.type_text(field, "What is overdue?")
    app.key("Return")
    if field_text(field) != "What is overdue?\n":
        raise Failure(f"Enter did not make a new line: {field_text(field)!r}")
    app.control("/__test/assistant", {"turns": [{"method": "send", "events": [
        {"data": {"type": "delta", "text": "Two tasks are overdue."}, "delayMs": 1200},
        {"data": {"type": "done"}, "delayMs": 300}]}]})
    ctrl_enter(app)
    if field_text(field) != "":
        raise Failure(f"the field kept {field_text(field)!r} after sending")
    app.find("Thinking", timeout=5)
    app.find("Two tasks are overdue.", timeout=10)
    app.absent("Thinking", timeout=10)
    if sends(app)[-1].get("message") != "What is overdue?":
        raise Failure(f"sent: {sends(app)[-1]}")

    # Rename from the pane's menu, then delete: the conversation goes and the suggestions come back.
    app.click(rightmost(app, "Show my deals"))
    app.click(app.find("Rename", "menu item"))
    name = app.find("Conversation name", "text")
    app.key("BackSpace")
    app.type_text(name, "Deals review")
    app.key("Return")
    app.find("Deals review, ", exact=False)
    app.click(rightmost(app, "Deals review"))
    app.click(app.find("Delete", "menu item"))
    app.find("Delete conversation?")
    buttons = [n for n in app.nodes() if n.name == "Delete" and n.getRoleName() == "push button" and app._showing(n)]
    app.click(buttons[-1])
    app.find("How can I help?", timeout=10)
    app.find("No conversations yet")

    # No microphone here: every press shows the notice.
    for _ in range(2):
        app.click(app.find("Dictate", "push button"))
        app.find(NOTICE, timeout=5)
        app.absent(NOTICE, timeout=15)

    # Local mode: the subtitle says so.
    app.control("/__test/mode", {"assistant": False})
    app.restart("--size=400x800")
    app.find("Local mode · TAVRIN data", timeout=20)

    # A recorded phrase stands in for the microphone: partial results replace the typed text, a final
    # one follows and listening ends by itself.
    app.app_env = dict(app.app_env, TAVRIN_SPEECH_FILE=os.path.join(SOURCE, "tests", "fixtures", "speech",
                                                                     "whats_in_production.wav"))
    app.restart("--size=400x800")
    field = app.find("Ask TAVRIN anything…", "text", timeout=20)
    app.type_text(field, "typed")
    seen = []
    deadline = time.time() + 30
    dictate = app.find("Dictate", "push button")
    app.click(dictate)
    app.find("Stop dictating", "push button", timeout=15)
    while time.time() < deadline:
        text = field_text(field)
        if text and (not seen or seen[-1] != text):
            seen.append(text)
        if any(n.name == "Dictate" and app._showing(n) for n in app.nodes()) and text != "typed":
            break
        time.sleep(0.1)
    else:
        raise Failure(f"dictation did not end; the field went {seen}")
    if field_text(field) in ("", "typed") or len(seen) < 2:
        raise Failure(f"the words did not replace the field's text: {seen}")


if __name__ == "__main__":
    run(test, realtime=True)
