"""The sales screen through the accessibility tree: its tabs and the tab a path names, the deals list
with its search, stage filter, empty states and failed page, a deal's page with its contact buttons,
a stage change that the server accepts and one that it refuses; the leads tab, a lead's stage change
and a converted lead reached by its path."""
import json
import time

from harness import run, Failure, wait_for, field_text

USER = "manager@tavrin.kz"
DEALS = "/api/resource/CRM Deal"


def deal_reads(app):
    return [r for r in app.requests() if r.get("method") == "GET" and r.get("path") in (DEALS, "/api/resource/CRM%20Deal")]



def selected(app, node):
    return node.getState().contains(app.pyatspi.STATE_SELECTED) or node.getState().contains(app.pyatspi.STATE_CHECKED)



def open_sheet(app, name, role):
    """Clicks the control that opens a sheet until its "All" row shows (a click that lands while the
    search field's recent strip is still being laid out can miss)."""
    for _ in range(3):
        app.click(app.find(name, role, timeout=10))
        try:
            return app.find("All", "list item", timeout=3)
        except Failure:
            continue
    raise Failure(f"{name} opened no sheet")


def test(app):
    app.window_title()
    app.sign_in_through_keyring(USER)

    # A path's tab: only an exact name picks one; anything else is deals.
    app.restart("--size=1100x800", "--location=/sales?tab=quotes")
    app.find("Sales", timeout=20)
    wait_for("quotes tab not chosen", lambda: selected(app, app.find("Quotes", "page tab")))
    app.restart("--size=1100x800", "--location=/sales?tab=Quotes")
    wait_for("deals tab not chosen", lambda: selected(app, app.find("Deals", "page tab", timeout=20)))
    for tab in ["Leads", "Customers", "Quotes"]:
        app.find(tab, "page tab")

    # The deals list: changed last first.
    app.find("ТОО «Алатау Интерьер»", timeout=20)
    search = app.find("Search", "text")

    # A search without matches, then "Clear filter" empties the box and brings the deals back.
    app.type_text(search, "zzz")
    app.find('No matches for "zzz"', timeout=10)
    app.find("Nothing here yet")
    app.click(app.find("Clear filter", "push button"))
    app.find("ТОО «Алатау Интерьер»", timeout=10)
    wait_for("the search box kept its text", lambda: field_text(app.find("Search", "text")) == "")

    # The stage filter: the sheet lists the catalogue; a stage with nothing in it explains itself.
    open_sheet(app, "Filter", "push button")
    app.click(app.find("On Hold", "list item"))
    wait_for("no stage filter sent", lambda: any(json.loads(r.get("query", {}).get("filters", "[]"))
                                                 == [["status", "=", "On Hold"]] for r in deal_reads(app)))
    app.find("Студия «Арт Интерьер»", timeout=10)
    app.type_text(app.find("Search", "text"), "Nomad")
    app.find('No matches for "Nomad"', timeout=10)
    app.click(app.find("Clear filter", "push button"))
    app.find("ТОО «Алатау Интерьер»", timeout=10)

    # Nothing assigned: the ownership message and "Refresh" only.
    app.control("/__test/script", {"route": "GET /api/resource/CRM%20Deal", "body": {"data": []}})
    app.key("F5")
    app.find("Nothing assigned to you yet", timeout=10)
    app.find("You only see deals you own or are assigned to. Ask a manager to assign you one.")
    app.find("Refresh", "push button")
    app.absent("Clear filter")
    # A row without a name fails the page: the error view offers to try again.
    app.control("/__test/script", {"route": "GET /api/resource/CRM%20Deal",
                                   "body": {"data": [{"name": "D-1"}, {"organization": "Acme"}]}})
    app.click(app.find("Refresh", "push button"))
    app.find("Something went wrong.", timeout=10)
    app.click(app.find("Try again", "push button"))
    app.find("ТОО «Алатау Интерьер»", timeout=10)

    # A deal's page, opened from its card with the keyboard alone.
    app.type_text(app.find("Search", "text"), "Nomad")
    app.absent("ТОО «Алатау Интерьер»", timeout=10)

    def card_focused():
        return app.find("Nomad Coworking LLP", "push button", timeout=10).getState().contains(
            app.pyatspi.STATE_FOCUSED)
    for _ in range(8):
        if card_focused():
            break
        app.key("Tab")
    wait_for("Tab never reached the card", card_focused)
    app.key("Return")
    app.find("CRM-DEAL-2026-00202", timeout=10)
    app.find("Value: $18,750.50")
    app.find("Probability: 63%")
    app.find("Converted from lead: CRM-LEAD-2026-00025")
    for label in ["Call", "WhatsApp", "Email"]:
        app.find(label, "push button")

    # Another stage is posted; the page and the list are read again and show it.
    open_sheet(app, "Stage: Negotiation", "list item")
    app.find("Stage")
    app.find("Negotiation", "list item")
    before = len(app.requests())
    app.click(app.find("Won", "list item"))
    app.find("Stage: Won", "list item", timeout=10)
    later = app.requests()[before:]
    posts = [r for r in later if r.get("method") == "POST"]
    if len(posts) != 1 or posts[0].get("path") != "/api/method/frappe.client.set_value":
        raise Failure(f"expected one stage change, got {[r.get('path') for r in later]}")

    # A refusal shows the server's message and changes nothing.
    app.control("/__test/mode", {"refuseStageChange": "Сделки за прошлый месяц закрыты."})
    open_sheet(app, "Stage: Won", "list item")
    app.click(app.find("Lost", "list item", timeout=10))
    app.find("Сделки за прошлый месяц закрыты.", timeout=10)
    app.find("Stage: Won", "list item")

    # Esc leaves the page for the list.
    app.key("Escape")
    app.find("Nomad Coworking LLP", "push button", timeout=10)


    # Leads: the tab a path names, its search and empty state, a lead's stage change.
    app.control("/__test/mode", {"refuseStageChange": ""})
    app.restart("--size=1100x800", "--location=/sales?tab=leads")
    wait_for("leads tab not chosen", lambda: selected(app, app.find("Leads", "page tab", timeout=20)))
    app.type_text(app.find("Search", "text", timeout=20), "zzz")
    app.find("No leads", timeout=10)
    app.find('No matches for "zzz"')
    app.click(app.find("Clear filter", "push button"))
    wait_for("the search box kept its text", lambda: field_text(app.find("Search", "text")) == "")
    app.type_text(app.find("Search", "text"), "Acme")
    # The row is tapped in the searched list, not in the full one the search is about to replace.
    app.absent("Нурсултан Бекенов", timeout=10)
    app.click(app.find("Acme Interiors Buyer", "push button", timeout=10))
    app.find("Status: Contacted", timeout=10)
    app.find("Customers: Acme Interiors")
    open_sheet(app, "Stage: Contacted", "list item")
    app.click(app.find("Nurture", "list item", timeout=10))
    app.find("Stage: Nurture", "list item", timeout=10)

    # A converted lead reached by its path: "Converted", and a stage that cannot be tapped.
    app.restart("--size=1100x800", "--location=/sales/lead/CRM-LEAD-2026-00101")
    app.find("Status: Converted", timeout=20)
    app.find("Stage: Qualified", "label")
    if any(n.name == "Stage: Qualified" and n.getRoleName() == "list item" and app._showing(n) for n in app.nodes()):
        raise Failure("a converted lead's stage can be tapped")

if __name__ == "__main__":
    run(test)
