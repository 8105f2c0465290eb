"""The customers tab and the customer page against the stand-in, through the accessibility tree: the
list searched by name, "Clear filter" bringing the whole list back with an empty box, a card opened
from the keyboard and left with Esc (the search kept); an organisation without
company facts shows no "Company" section; one with every fact shows
them and its deals; a failed deals read is one line under "Deals" and the rest of the page stays."""
import json
import time

from harness import run, Failure, wait_for, field_text

USER = "manager@tavrin.kz"
ORGANISATIONS = ("/api/resource/CRM Organization", "/api/resource/CRM%20Organization")




def focused(app, node):
    return node.getState().contains(app.pyatspi.STATE_FOCUSED)


def last_filters(app):
    reads = [r for r in app.requests() if r.get("method") == "GET" and r.get("path") in ORGANISATIONS]
    return json.loads(reads[-1].get("query", {}).get("filters", "null")) if reads else None


def list_part(app):
    app.restart("--size=1100x800", "--location=/sales?tab=customers")
    app.find("ТОО «Алатау Интерьер»", timeout=20)
    app.absent("Filter")
    wait_for("the first page sent a filter", lambda: last_filters(app) is None)

    app.type_text(app.find("Search", "text"), "zzz")
    app.find('No matches for "zzz"', timeout=10)
    app.find("No customers")
    app.click(app.find("Clear filter", "push button"))
    app.find("ТОО «Алатау Интерьер»", timeout=10)
    wait_for("the search box kept its text", lambda: field_text(app.find("Search", "text")) == "")

    app.type_text(app.find("Search", "text"), " Нур")
    wait_for("no trimmed search sent", lambda: last_filters(app) == [["organization_name", "like", "%Нур%"]])
    card = app.find("ТОО «Нур Строй»", "push button", timeout=10)
    app.absent("ТОО «Алатау Интерьер»")
    # Keyboard alone: Tab reaches the card, Enter opens it, Esc comes back with the search kept.
    for _ in range(6):
        if focused(app, card):
            break
        app.key("Tab")
    else:
        raise Failure("Tab never reached the customer card")
    app.key("Return")
    app.find("Company", "heading", timeout=10)
    app.find("Territory: Астана")
    app.key("Escape")
    app.find("ТОО «Нур Строй»", "push button", timeout=10)
    wait_for("the search was lost", lambda: field_text(app.find("Search", "text")) == " Нур")


def test(app):
    app.window_title()
    app.sign_in_through_keyring(USER)
    list_part(app)

    app.restart("--size=600x800", "--location=/sales/customer/ИП Абенов")
    app.find("ИП Абенов", timeout=20)
    # Qt 6.4 reports every Quick button as enabled to AT-SPI; the disabled button is checked by the
    # screen's integration test instead.
    app.find("Website", "push button")
    app.find("Deals", "heading")
    app.absent("Company")
    app.find("Позвонить после праздников")

    app.restart("--size=600x800", "--location=/sales/customer/ТОО «Алатау Интерьер»")
    app.find("ТОО «Алатау Интерьер»", timeout=20)
    app.find("Website", "push button")
    app.find("Company", "heading")
    for text in ["Industry: Дизайн интерьера", "Territory: Алматы", "Employees: 11-50",
                 "Annual revenue: ₸185,000,000.00"]:
        app.find(text)

    app.control("/__test/script", {"route": "/api/resource/CRM%20Deal", "status": 500,
                                   "body": {"exc_type": "Exception"}, "times": 0})
    app.restart("--size=600x800", "--location=/sales/customer/Ресторан «Достар»")
    app.find("Ресторан «Достар»", timeout=20)
    app.find("Something went wrong.")
    app.find("Deals", "heading")
    app.find("Website", "push button")


if __name__ == "__main__":
    run(test)
