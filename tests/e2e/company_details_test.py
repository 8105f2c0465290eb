"""The company details page against the stand-in, through the accessibility tree: the requisites
read into the form, the name shown only; a BIN with a letter keeps the letter and is refused on
saving without a request; an IBAN typed in groups is sent without its spaces; the notice after the
save; a second press while saving sends nothing; a refusal in the error box; a read that fails shows
the error view and "Try again" brings the form back; the keyboard alone; the page in Russian and
Kazakh on a narrow window and in the dark theme. Leaves PNGs to look at."""
import json
import time

from harness import run, Failure, field_text, wait_for

USER = "owner@tavrin.kz"
API = "/api/method/tavrin_manufacturing.api.company_details."


def _calls(app, method):
    return [r for r in app.requests() if r.get("path") == API + method]


def _open(app, size, locale=None, brightness=None):
    for key, value in (("TAVRIN_DEVICE_LOCALE", locale), ("TAVRIN_BRIGHTNESS", brightness)):
        if value:
            app.app_env[key] = value
        else:
            app.app_env.pop(key, None)
    app.restart(f"--size={size}", "--location=/settings/company")


def _tab_to(app, name, role, limit=60):
    """Tabs until `name` holds the focus (the page scrolls it into view); returns the controls passed."""
    seen = []
    for _ in range(limit):
        app.key("Tab")
        focus = app.focused(timeout=1.5)
        seen.append(focus)
        if focus == (name, role):
            return seen
    raise Failure(f"{name!r} is not reachable with Tab; the chain was {seen}")


def _type(app, text):
    for ch in text:
        app.pyatspi.Registry.generateKeyboardEvent(0, ch, app.pyatspi.KEY_STRING)
        time.sleep(0.05)
    time.sleep(0.2)


def _field_end(app, name):
    """Tabs to the field and moves the cursor behind its last character; returns the field."""
    _tab_to(app, name, "text")
    field = app.find(name, "text")
    for _ in range(len(field_text(field))):
        app.key("Right")
    return field


def _replace(app, name, text):
    field = _field_end(app, name)
    for _ in range(len(field_text(field))):
        app.key("BackSpace")
    _type(app, text)
    return field


def _said(app, text, timeout=10.0):
    """Waits for a text anywhere in the window, also scrolled out of view."""
    wait_for(f"{text!r} is not said", lambda: text in app.texts(), timeout)


def _press(app, name):
    """The keyboard alone: Tab to the button, then Enter."""
    _tab_to(app, name, "push button")
    app.key("Return")


def test(app):
    app.window_title()
    app.sign_in_through_keyring(USER)
    _open(app, "1280x900")
    note = "Details are used to generate contracts, invoices, and waybills."
    app.find(note, timeout=25)
    app.find("Address, BIN, and bank details")
    name = app.find("Company name", "text")
    if field_text(name) != "ТОО «Таврин Мебель»":
        raise Failure(f"the name reads {field_text(name)!r}")
    bin_field = app.find("BIN", "text")
    if field_text(bin_field) != "180940012345":
        raise Failure(f"the BIN reads {field_text(bin_field)!r}")
    app.grab(app.artifact("company-details-en-1280.png"))

    # The name cannot be edited.
    app.click(app.find(note))  # the window takes the keyboard
    _field_end(app, "Company name")
    _type(app, "x")
    if field_text(name) != "ТОО «Таврин Мебель»":
        raise Failure("the name took typing")

    # A letter in the BIN stays as typed and is refused only on saving, without a request.
    _field_end(app, "BIN")
    _type(app, "a")
    if field_text(bin_field) != "180940012345a":
        raise Failure(f"the BIN field changed what was typed: {field_text(bin_field)!r}")
    app.absent("BIN must contain exactly 12 digits", timeout=1)
    _press(app, "Save details")
    # The first field that failed takes the focus.
    wait_for("the BIN does not hold the focus", lambda: app.focused(timeout=1.5) == ("BIN", "text"))
    app.find("BIN must contain exactly 12 digits")
    app.click(app.find("Refresh", "push button"))  # the frame's action: typed text stays
    _field_end(app, "BIN")
    app.grab(app.artifact("company-details-en-checks.png"))
    if _calls(app, "save"):
        raise Failure("a refused form was sent")
    if field_text(bin_field) != "180940012345a":
        raise Failure("a refresh replaced what was typed")

    # Mended, with the IBAN typed in groups and a BIC in small letters: sent as the server reads it.
    app.key("BackSpace")
    _replace(app, "Bank account (IBAN)", "KZ12 722S 0000 0123 4567")
    _replace(app, "Bank BIC", "caspkzka")
    _press(app, "Save details")
    app.find("Company details saved successfully", timeout=10)
    app.absent("BIN must contain exactly 12 digits")
    body = json.loads(_calls(app, "save")[-1]["body"])
    expected = {"bin": "180940012345", "phone": "+7 727 355 12 40", "email": "info@tavrin.kz",
                "website": "tavrin.kz", "address": "ул. Толе би, 101, офис 12", "city": "Алматы",
                "bank_name": "АО «Kaspi Bank»", "bank_account": "KZ12722S000001234567", "bik": "caspkzka"}
    if body != expected or list(body) != list(expected):
        raise Failure(f"the save sent {body}")
    wait_for("the record was not read again", lambda: len(_calls(app, "read")) == 3)
    wait_for("the IBAN does not show as stored",
             lambda: field_text(app.find("Bank account (IBAN)", "text")) == "KZ12722S000001234567")
    app.grab(app.artifact("company-details-en-saved.png"))

    # While a save runs a second press sends nothing; a refusal without words shows the access text.
    app.control("/__test/script", {"route": "POST " + API + "save", "status": 403, "delayMs": 1500, "times": 1,
                                   "body": {"exc_type": "PermissionError"}})
    app.key("Return")
    app.key("Return")
    _said(app, "You don't have access to this.")
    if len(_calls(app, "save")) != 2:
        raise Failure(f"a second press was sent: {len(_calls(app, 'save'))} saves")
    app.find("You don't have access to this.")  # brought into view
    app.grab(app.artifact("company-details-en-refused.png"))
    _tab_to(app, "Bank BIC", "text")
    if field_text(app.find("Bank BIC", "text")) != "caspkzka":
        raise Failure("a refused save lost what was typed")
    _press(app, "Save details")
    wait_for("the save was not sent again", lambda: len(_calls(app, "save")) == 3)
    app.absent("You don't have access to this.", timeout=10)

    # A read that answers no record: the error view with the read's text; "Try again" reads again.
    app.control("/__test/script", {"route": "GET " + API + "read", "body": {"message": {}}, "times": 3})
    app.click(app.find("Refresh", "push button"))
    app.find("Сервер не вернул реквизиты компании.", timeout=15)
    app.absent("Save details", timeout=1)
    app.grab(app.artifact("company-details-en-error.png"))
    app.click(app.find("Try again", "push button"))
    app.find("Save details", "push button", timeout=15)

    _open(app, "1280x900", brightness="dark")
    app.find(note, timeout=25)
    app.grab(app.artifact("company-details-en-1280-dark.png"))
    _open(app, "400x800", locale="ru_RU")
    app.find("Реквизиты используются для формирования договоров, счетов и накладных.", timeout=25)
    app.find("Реквизиты компании")
    app.grab(app.artifact("company-details-ru-400.png"))
    app.click(app.find("Реквизиты используются для формирования договоров, счетов и накладных."))
    _field_end(app, "БИН")
    _type(app, "1")
    app.control("/__test/script", {"route": "POST " + API + "save", "status": 403, "times": 1,
                                   "body": {"exc_type": "PermissionError"}})
    _press(app, "Сохранить реквизиты")
    app.find("БИН должен содержать ровно 12 цифр")
    app.grab(app.artifact("company-details-ru-400-checks.png"))
    app.key("BackSpace")
    _press(app, "Сохранить реквизиты")
    app.find("У вас нет доступа к этому разделу.", timeout=10)
    app.grab(app.artifact("company-details-ru-400-refused.png"))
    _open(app, "400x800", locale="kk_KZ", brightness="dark")
    app.find("Компания деректемелері", timeout=25)
    app.find("Деректемелер шарттарды, шоттар мен жүкқұжаттарды жасау үшін қолданылады.")
    app.grab(app.artifact("company-details-kk-400-dark.png"))


run(test)
