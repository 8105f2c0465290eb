"""The chat channels page against the stand-in, through the accessibility tree: the security note, the
Telegram tile connected with a stored token (its mask as the field's hint), the WhatsApp tile not set
up with the address to paste; a bot token typed from the keyboard is saved (the stand-in masks it in
its log), its field empties and the chip follows the status read again; a test of that refused token
shows "Credentials rejected" and the provider's words; the page in Russian and Kazakh on a narrow
window, light and dark. Leaves PNGs to look at."""
import json

from harness import run, Failure, wait_for, field_text

USER = "owner@tavrin.kz"
API = "/api/method/tavrin_ai.tavrin_ai.channels_api."


def _calls(app, method):
    return [r for r in app.requests() if r.get("path") == API + method]


def _open(app, size, locale=None, brightness=None):
    for key, value in (("TAVRIN_DEVICE_LOCALE", locale), ("TAVRIN_BRIGHTNESS", brightness)):
        if value:
            app.app_env[key] = value
        else:
            app.app_env.pop(key, None)
    app.restart(f"--size={size}", "--location=/settings/channels")


def _shown(app, name, role=None):
    return [n for n in app.nodes() if n.name == name and (role is None or n.getRoleName() == role)
            and app._showing(n)]


def test(app):
    app.window_title()
    app.sign_in_through_keyring(USER)
    _open(app, "1280x900")
    app.find("Tokens are stored on the TAVRIN server and never sent to this device.", timeout=25)
    app.find("Status: Connected")
    app.find("Last checked: 2026-12-15 09:41:07.215000")
    app.grab(app.artifact("channels-en-1280.png"))

    # The Telegram bot token, typed and saved from the keyboard.
    tokens = _shown(app, "", "password text")
    if len(tokens) < 2:
        raise Failure(f"expected the Telegram tile's two masked fields, found {len(tokens)}")
    app.type_text(tokens[0], "bad-e2e-0917")
    passed = app.tab_until("Save")
    if ("Enabled", "check box") not in passed or ("Test connection", "push button") not in passed:
        raise Failure(f"Tab from the token did not pass the switch and the tile's actions: {passed}")
    app.key("space")
    wait_for("the save was not sent", lambda: len(_calls(app, "save_telegram")) == 1)
    body = json.loads(_calls(app, "save_telegram")[0]["body"])
    if body != {"bot_token": "[redacted]",
                "webhook_url": "https://tavrin.local/api/method/tavrin_ai.tavrin_ai.channels_api.telegram_webhook"}:
        raise Failure(f"the save sent {body}")
    wait_for("the status was not read again", lambda: len(_calls(app, "channel_status")) == 2)
    wait_for("the token field kept what was typed",
             lambda: field_text(_shown(app, "", "password text")[0]) == "")
    app.find("Status: Ready")

    # The test, reached back from Save with Shift+Tab: the provider refuses the token.
    app.key("ISO_Left_Tab")
    focus = app.focused_control()
    if focus != ("Test connection", "push button"):
        raise Failure(f"Shift+Tab from Save reached {focus}")
    app.key("space")
    app.find("Status: Credentials rejected", timeout=10)
    app.find("Unauthorized: the bot token was rejected.")
    app.grab(app.artifact("channels-en-refused.png"))

    _open(app, "1280x900", brightness="dark")
    app.find("Status: Credentials rejected", timeout=25)
    app.grab(app.artifact("channels-en-1280-dark.png"))
    _open(app, "400x800", locale="ru_RU")
    app.find("Токены хранятся на сервере TAVRIN и никогда не передаются на это устройство.", timeout=25)
    app.find("Каналы")
    app.grab(app.artifact("channels-ru-400.png"))
    app.scrolled_to("Вставьте этот адрес в панель провайдера.")
    app.grab(app.artifact("channels-ru-400-whatsapp.png"))
    _open(app, "400x800", locale="kk_KZ", brightness="dark")
    app.find("Чаттар", timeout=25)
    app.find("Бот токені")
    app.grab(app.artifact("channels-kk-400-dark.png"))


run(test)
