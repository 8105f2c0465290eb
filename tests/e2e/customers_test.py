"""The customer page against the stand-in, through the accessibility tree: an organisation without
company facts shows no "Company" section; one with every fact shows
them and its deals; a failed deals read is one line under "Deals" and the rest of the page stays."""
from harness import run, Failure

USER = "manager@tavrin.kz"


def test(app):
    app.window_title()
    app.sign_in_through_keyring(USER)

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
