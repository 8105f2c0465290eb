"""The AI settings screen against the stand-in, through the accessibility tree: the security note,
the fallback order, the prompt figures and one tile per provider; the key field starts empty with
the masked key as its hint, a saved key leaves it empty again and reaches the server; a test shows
its own outcome; "Use by default" moves the default; the fallback order is read once."""
import json
import time

from harness import run, Failure

USER = "owner@tavrin.kz"
API = "/api/method/tavrin_ai.tavrin_ai.settings_api."


def _calls(app, method):
    return [r for r in app.requests() if r.get("path") == API + method]


def _wait_for(check, what, timeout=15):
    deadline = time.time() + timeout
    while time.time() < deadline:
        if check():
            return
        time.sleep(0.2)
    raise Failure(what)


def _field_text(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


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
    for provider in ("gemini", "openai", "anthropic", "ollama"):
        app.find(provider)
    app.find("Not set up")

    # The form of a provider that needs a key: an empty, obscured field whose hint is the masked key.
    app.click(app.find("Show settings of openai", "push button"))
    key = app.find("API key")
    if _field_text(key) != "":
        raise Failure("the key field was filled")
    app.find("A key is stored. Leave blank to keep it.")
    app.find("tools: yes")
    app.type_text(key, "sk-e2e-9876")
    if "sk-e2e" in " ".join(app.texts()):
        raise Failure("the typed key shows in the accessibility tree")
    app.click(app.find("Save", "push button"))
    _wait_for(lambda: _calls(app, "save_provider"), "the save did not reach the stand-in")
    body = json.loads(_calls(app, "save_provider")[-1]["body"])
    if body != {"provider": "openai", "enabled": True, "model": "gpt-4o-mini", "base_url": "",
                "api_key": "[redacted]"}:
        raise Failure(f"the save sent {body}")
    _wait_for(lambda: _field_text(app.find("API key")) == "", "the key field kept the key after saving")
    _wait_for(lambda: len(_calls(app, "list_providers")) == 2, "the list was not read again after saving")

    # A test on the tile shows its own outcome, whatever the list read afterwards says.
    app.control("/__test/script", {"route": "POST " + API + "test_provider",
                                   "body": {"message": {"ok": False, "code": "timeout"}}, "times": 1})
    app.absent("Connection failed")
    app.click(app.find("Test connection", "push button"))
    app.find("Connection failed", timeout=15)
    _wait_for(lambda: len(_calls(app, "list_providers")) == 3, "the list was not read again after the test")
    time.sleep(0.5)
    app.find("Connection failed")
    app.click(app.find("Use by default", "push button"))
    _wait_for(lambda: _calls(app, "set_default_provider"), "the default was not sent")
    app.absent("Use by default", timeout=10)
    app.click(app.find("Hide settings of openai", "push button"))

    # A provider that runs locally has no key field.
    app.click(app.find("Show settings of ollama", "push button"))
    app.find("Runs locally — no key needed.")
    app.find("Base URL")
    app.absent("API key")

    if len(_calls(app, "cascade")) != 1:
        raise Failure(f"the fallback order was read {len(_calls(app, 'cascade'))} times")


if __name__ == "__main__":
    run(test)
