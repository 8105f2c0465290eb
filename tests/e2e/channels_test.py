"""The chat channels page against the stand-in, through the accessibility tree: the security note, the
Telegram tile connected with a stored token (its mask as the field's hint), the WhatsApp tile not set
up with the address to paste; a bot token typed from the keyboard is saved (the stand-in masks it in
its log), its field empties and the chip follows the status read again; a test of that refused token
shows "Credentials rejected" and the provider's words; under "Who writes in" an account never linked
is linked from the keyboard alone, first to a user the stand-in does not know (refused: still "Not
linked", no notice), then to the owner (its customer shows and "Unlink" comes), and unlinked again;
the page in Russian and Kazakh on a narrow window, light and dark. Leaves PNGs to look at."""
import json
import time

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


def _type_keys(app, text):
    """Types into the control that holds the focus, one character at a time (keyboard only)."""
    for ch in text:
        app.pyatspi.Registry.generateKeyboardEvent(0, ch, app.pyatspi.KEY_STRING)
        time.sleep(0.05)
    time.sleep(0.2)


def _who_writes_in(app):
    """The never-linked WhatsApp account (the third), linked and unlinked with the keyboard alone."""
    reads = len(_calls(app, "list_identities"))
    for _ in range(3):
        app.tab_until("TAVRIN user", "text")
    _type_keys(app, "nobody@tavrin.kz")
    app.key("Tab")
    if app.focused_control() != ("Link", "push button"):
        raise Failure(f"Tab from the never-linked account's user reached {app.focused_control()}")
    not_linked = len(_shown(app, "Not linked"))
    app.key("space")
    wait_for("the link was not sent", lambda: len(_calls(app, "link_identity")) == 1)
    body = json.loads(_calls(app, "link_identity")[0]["body"])
    if body != {"channel": "WhatsApp", "external_id": "77015550123", "user": "nobody@tavrin.kz"}:
        raise Failure(f"the link sent {body}")
    wait_for("the accounts were not read again after a refusal",
             lambda: len(_calls(app, "list_identities")) == reads + 1)
    for words in ("Не удалось найти пользователя: nobody@tavrin.kz", "Could not find User: nobody@tavrin.kz"):
        app.absent(words, timeout=1)
    time.sleep(0.5)
    if len(_shown(app, "Not linked")) != not_linked:
        raise Failure("a refused link changed what the accounts show")

    # Back to the field, the typed user replaced by the owner's.
    app.key("ISO_Left_Tab")
    if app.focused_control() != ("TAVRIN user", "text"):
        raise Failure(f"Shift+Tab from Link reached {app.focused_control()}")
    # The caret is still after what was typed.
    for _ in range(len("nobody@tavrin.kz")):
        app.key("BackSpace")
    _type_keys(app, "  owner@tavrin.kz ")
    app.key("Tab")
    app.key("Return")
    wait_for("the second link was not sent", lambda: len(_calls(app, "link_identity")) == 2)
    body = json.loads(_calls(app, "link_identity")[1]["body"])
    if body["user"] != "owner@tavrin.kz":
        raise Failure(f"the typed user was not sent trimmed: {body}")
    app.find("Кофейня «Жибек Жолы»", timeout=10)
    app.grab(app.artifact("channels-en-1280-linked.png"))

    # Unlink stands before Link now.
    app.key("ISO_Left_Tab")
    if app.focused_control() != ("Unlink", "push button"):
        raise Failure(f"Shift+Tab from Link reached {app.focused_control()}")
    app.key("space")
    wait_for("the unlink was not sent", lambda: len(_calls(app, "unlink_identity")) == 1)
    if json.loads(_calls(app, "unlink_identity")[0]["body"]) != {"name": "TCI-00003"}:
        raise Failure(f"the unlink sent {_calls(app, 'unlink_identity')[0]['body']}")
    app.absent("Кофейня «Жибек Жолы»", timeout=10)


def test(app):
    app.window_title()
    app.sign_in_through_keyring(USER)
    _open(app, "1280x900")
    app.find("Tokens are stored on the TAVRIN server and never sent to this device.", timeout=25)
    app.find("Status: Connected")
    app.find("Last checked: Dec 15, 2026, 09:41")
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
    # The provider's error is said once, not again as the test's answer.
    time.sleep(0.5)
    said = [n for n in app.nodes() if n.name == "Unauthorized: the bot token was rejected." and app._showing(n)]
    if len(said) != 1:
        raise Failure(f"the provider's error is shown {len(said)} times")
    app.grab(app.artifact("channels-en-refused.png"))

    _who_writes_in(app)

    _open(app, "1280x900", brightness="dark")
    app.find("Status: Credentials rejected", timeout=25)
    app.grab(app.artifact("channels-en-1280-dark.png"))
    app.scrolled_to("Telegram · 502118846")
    app.grab(app.artifact("channels-en-1280-dark-accounts.png"))
    _open(app, "400x800", locale="ru_RU")
    app.find("Токены хранятся на сервере TAVRIN и никогда не передаются на это устройство.", timeout=25)
    app.find("Каналы")
    app.grab(app.artifact("channels-ru-400.png"))
    app.scrolled_to("Вставьте этот адрес в панель провайдера.")
    app.grab(app.artifact("channels-ru-400-whatsapp.png"))
    app.scrolled_to("Telegram · 418837201")
    app.scrolled_to("Пользователь TAVRIN", "text")
    app.scrolled_to("Не связан")
    app.grab(app.artifact("channels-ru-400-accounts.png"))
    _open(app, "400x800", locale="kk_KZ", brightness="dark")
    app.find("Чаттар", timeout=25)
    app.find("Бот токені")
    app.grab(app.artifact("channels-kk-400-dark.png"))
    app.scrolled_to("Telegram · 502118846")
    app.scrolled_to("Байланыспаған")
    app.grab(app.artifact("channels-kk-400-dark-accounts.png"))


run(test)
