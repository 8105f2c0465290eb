"""The AI settings screen against the stand-in, through the accessibility tree: the security note,
the fallback order, the prompt figures and one tile per provider; the key field starts empty with
the masked key as its hint, a saved key leaves it empty again and reaches the server; a test shows
its own outcome; "Use by default" moves the default; the fallback order is read once."""
import json
import time

from harness import run, Failure, wait_for, field_text

USER = "owner@tavrin.kz"
API = "/api/method/tavrin_ai.tavrin_ai.settings_api."


def _calls(app, method):
    return app.requests_to(API + method)



def _scrolled_to(app, name, role=None):
    """Finds `name`, turning the mouse wheel over the page until it shows."""
    for _ in range(60):
        try:
            return app.find(name, role, timeout=0.4)
        except Failure:
            app.pyatspi.Registry.generateMouseEvent(640, 500, "b5c")
            time.sleep(0.1)
    return app.find(name, role)



def test(app):
    app.window_title()
    app.sign_in_through_keyring(USER)
    app.restart("--size=1280x900", "--location=/settings/ai")
    app.find("AI providers", timeout=25)
    app.find("Keys are stored on the TAVRIN server and never sent to this device.")
    app.find("Order of asking")
    app.find("Last prompt breakdown")
    app.find("6 840 tokens")
    app.find("Tool schemas")
    app.find("Order SO-2026-00041")
    app.find("187 (87%)")
    _scrolled_to(app, "Not set up")
    for provider in ("gemini", "openai", "anthropic", "ollama"):
        _scrolled_to(app, "Show settings of " + provider, "push button")

    # A provider that runs locally has a base address and no key field.
    app.click(_scrolled_to(app, "Show settings of ollama", "push button"))
    _scrolled_to(app, "Runs locally — no key needed.")
    _scrolled_to(app, "Base URL")
    if [n for n in app.nodes() if app._showing(n) and n.getRoleName() == "password text"]:
        raise Failure("a provider that runs locally shows a key field")

    # The form of a provider that needs a key: an empty, obscured field whose hint is the masked key.
    app.click(_scrolled_to(app, "Show settings of openai", "push button"))
    _scrolled_to(app, "API key")  # the group that names the password field
    key = _scrolled_to(app, "", "password text")
    if field_text(key) != "":
        raise Failure("the key field was filled")
    _scrolled_to(app, "A key is stored. Leave blank to keep it.")
    _scrolled_to(app, "tools: yes")
    app.type_text(key, "sk-e2e-9876")
    if "sk-e2e" in " ".join(app.texts()):
        raise Failure("the typed key shows in the accessibility tree")
    app.click(_scrolled_to(app, "Save", "push button"))
    wait_for("the save did not reach the stand-in", lambda: _calls(app, "save_provider"))
    body = json.loads(_calls(app, "save_provider")[-1]["body"])
    if body != {"provider": "openai", "enabled": True, "model": "gpt-4o-mini", "base_url": "",
                "api_key": "[redacted]"}:
        raise Failure(f"the save sent {body}")
    wait_for("the key field kept the key after saving", lambda: field_text(app.find("", "password text")) == "")
    wait_for("the list was not read again after saving", lambda: len(_calls(app, "list_providers")) == 2)

    # A test on the tile shows its own outcome, whatever the list read afterwards says.
    app.control("/__test/script", {"route": "POST " + API + "test_provider",
                                   "body": {"message": {"ok": False, "code": "timeout"}}, "times": 1})
    app.absent("Connection failed")
    app.click(_scrolled_to(app, "Test connection", "push button"))
    app.find("Connection failed", timeout=15)
    wait_for("the list was not read again after the test", lambda: len(_calls(app, "list_providers")) == 3)
    time.sleep(0.5)
    app.find("Connection failed")
    app.click(_scrolled_to(app, "Use by default", "push button"))
    wait_for("the default was not sent", lambda: _calls(app, "set_default_provider"))
    app.absent("Use by default", timeout=10)

    if len(_calls(app, "cascade")) != 1:
        raise Failure(f"the fallback order was read {len(_calls(app, 'cascade'))} times")


if __name__ == "__main__":
    run(test)
