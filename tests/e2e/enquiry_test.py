"""The enquiry pipeline against the stand-in: the captures' loading failure with "Try again", none at all,
then the newest capture turned into an enquiry, measured, proposed and ordered ("View order" opens that
order), and an ambiguous customer name settled by picking one of the existing customers after "Create as
new customer" has met the same ambiguity."""
import datetime
import json
import time

from harness import run, Failure, wait_for

USER = "manager@tavrin.kz"
CONVERT = "/api/method/tavrin_manufacturing.api.enquiry.convert"
CAPTURES = "GET /api/resource/Capture"
RECORD = "/api/method/tavrin_manufacturing.api.measurement.record"
DRAFT = "/api/method/tavrin_manufacturing.api.proposal.draft"
ACCEPT = "/api/method/tavrin_manufacturing.api.acceptance.accept"


def _conversions(app):
    return [json.loads(r["body"]) for r in app.requests() if r.get("method") == "POST" and r.get("path") == CONVERT]



def test(app):
    app.window_title()
    app.sign_in_through_keyring(USER)

    # The captures cannot be read: the error view, and "Try again" reads them again.
    app.control("/__test/script", {"route": CAPTURES, "status": 500, "body": {"exc_type": "Exception"}, "times": 0})
    app.restart("--size=1100x900", "--location=/enquiry-flow")
    app.find("Enquiry pipeline", timeout=20)
    retry = app.find("Try again", "push button", timeout=40)
    app.control("/__test/script/clear")
    app.click(retry)
    app.find("Select a request to process", "combo box", timeout=20)

    # None at all: the empty view, no selector.
    app.control("/__test/script", {"route": CAPTURES, "status": 200, "body": {"data": []}, "times": 0})
    app.restart("--size=1100x900", "--location=/enquiry-flow")
    app.find("No requests available", timeout=20)
    app.absent("Select a request to process")
    app.control("/__test/script/clear")

    # The newest capture shows until another is picked: its words, its stepper, its form.
    app.restart("--size=1100x900", "--location=/enquiry-flow")
    app.find("Select a request to process", "combo box", timeout=20)
    app.find("«Здравствуйте, нужен шкаф-купе в прихожую, примерно два сорок на шестьдесят, хотелось бы до конца "
             "месяца.»")
    app.find("Enquiry: step 1, current")
    app.find("Measurement: step 2")
    app.find("Status: Recorded")
    app.find("Customer name", "text")
    app.click(app.find("Create enquiry", "push button"))
    summary = app.find("Enquiry: CRM-OPP-", exact=False, timeout=20)
    if not summary.name.endswith(" · Айгуль Сарсенова"):
        raise Failure(f"the enquiry reads {summary.name!r}")
    app.find("Status: Open")
    app.find("Enquiry: done")
    app.find("Measurement: step 2, current")
    app.absent("Create enquiry")
    if _conversions(app) != [{"capture": "CAP-2026-00012", "customer_name": "Айгуль Сарсенова"}]:
        raise Failure(f"the conversion sent {_conversions(app)}")

    # The measurement: nothing to record shows the dimensions label and sends nothing; the dimensions
    # alone are recorded, and the server's comment then shows in the done view. Without a camera only
    # the files are offered.
    app.find("From gallery", "push button")
    app.absent("Take photo")
    app.find("Status: Open")
    records = lambda: [r for r in app.requests() if r.get("path") == RECORD]
    app.click(app.find("Record measurement", "push button"))
    app.find("Dimensions", "label")
    if records():
        raise Failure("an empty measurement was sent")
    app.type_text(app.find("Dimensions", "text"), "2400x600")
    app.click(app.find("Record measurement", "push button"))
    # The server's comment, without the marker that finds it.
    app.find("Measurement: Размеры: 2400x600", timeout=20)
    if any("TAVRIN: замер" in t for t in app.texts()):
        raise Failure("the measurement's marker shows")
    app.find("Status: Replied")
    app.find("Proposal: step 3, current")
    if [json.loads(r["body"]) for r in records()] != [{"enquiry": summary.name.split(": ")[1].split(" · ")[0],
                                                       "dimensions": "2400x600"}]:
        raise Failure(f"the measurement sent {[r['body'] for r in records()]}")

    # The proposal: the product hint as the item, quantity 1, no price; the raw body holds reals.
    app.find("Items catalog", "push button")
    app.click(app.find("Draft proposal", "push button"))
    proposal = app.find("Proposal: SAL-QTN-", exact=False, timeout=20)
    app.find("Status: Draft")
    app.absent("Items catalog")
    drafts = [r["body"] for r in app.requests() if r.get("path") == DRAFT]
    if len(drafts) != 1 or '"items":"[{\\"item_code\\":\\"Шкаф-купе\\",\\"qty\\":1.0,\\"rate\\":0.0}]"' not in drafts[0] \
            or '"valid_days":14' not in drafts[0]:
        raise Failure(f"the draft sent {drafts}")

    # The order: a date from the picker (it opens 14 days ahead; Enter takes that day), then the order.
    app.find("Specify delivery date to create order")
    app.click(app.find("Select date", "push button"))
    app.key("Return")
    day = (datetime.date.today() + datetime.timedelta(days=14)).isoformat()
    app.find(day)
    app.click(app.find("Accept and create order", "push button"))
    app.find("Order sent to production", timeout=20)
    order = app.find("Order: SO-", exact=False)
    chosen = datetime.date.today() + datetime.timedelta(days=14)
    if not order.name.endswith(f" · {chosen:%b} {chosen.day}, {chosen.year}"):
        raise Failure(f"the order reads {order.name!r}")
    order_name = order.name.split(": ")[1].split(" · ")[0]
    accepts = [json.loads(r["body"]) for r in app.requests() if r.get("path") == ACCEPT]
    if accepts != [{"quotation": proposal.name.split(": ")[1].split(" · ")[0], "deliver_on": day}]:
        raise Failure(f"the acceptance sent {accepts}")
    app.find("Status: Ordered")
    app.find("Order: step 4, current")
    # "View order" opens that very order's page.
    app.click(app.find("View order", "push button"))
    app.absent("Order sent to production", timeout=10)
    app.find(order_name, "heading", timeout=20)
    app.find("Production has not started")
    app.restart("--size=1100x900", "--location=/enquiry-flow")
    app.find("Select a request to process", "combo box", timeout=20)

    # Another capture, picked from the list; its name matches two customers.
    selector = app.find("Select a request to process", "combo box")
    app.click(selector)
    app.click(app.find("Айдар Касенов (Recorded)", "list item"))
    app.find("«Айдар Касенов звонил, хочет кухню с островом, фасады белый глянец.»", timeout=20)
    app.click(app.find("Create enquiry", "push button"))
    app.find("Multiple matching customers found", timeout=20)
    app.find("Choose an existing customer or create a new one:")
    app.find("+7 701 402 33 18")
    app.click(app.find("Create as new customer", "push button"))
    app.find("No new customer can be made under a name that existing customers already have: pick one of them or "
             "change the name.", timeout=20)
    app.absent("Create as new customer")
    sent = _conversions(app)
    if sent[-2:] != [{"capture": "CAP-2026-00011", "customer_name": "Айдар Касенов"}] * 2:
        raise Failure(f"the conversions sent {sent}")
    tile = [n for n in app.nodes() if n.name == "Айдар Касенов" and n.getRoleName() == "push button"]
    if len(tile) != 2:
        raise Failure(f"{len(tile)} candidate tiles")
    app.click(tile[1])
    summary = app.find("Enquiry: CRM-OPP-", exact=False, timeout=20)
    if not summary.name.endswith(" · Айдар Касенов - 1"):
        raise Failure(f"the enquiry reads {summary.name!r}")
    wait_for("the chosen customer was not sent",
             lambda: _conversions(app)[-1] == {"capture": "CAP-2026-00011", "customer": "Айдар Касенов - 1",
                                               "customer_name": "Айдар Касенов"})


if __name__ == "__main__":
    run(test)
