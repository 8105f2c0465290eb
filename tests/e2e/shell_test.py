"""Signed in through a session kept in the keyring: the sidebar in a wide window, the profile, the
drawer behind the menu button in a narrow window, the sign-out confirmation (outside keeps the session, confirming goes to sign-in after push withdrawal
and logout)."""
import time

from harness import run, Failure, wait_for

USER = "manager@tavrin.kz"


def test(app):
    app.window_title()
    app.sign_in_through_keyring(USER)
    app.restart("--size=1100x800")
    # Wide: the sidebar is there, in its order; no menu button.
    for label in ["Assistant", "New chat", "Home", "Sales", "Enquiry pipeline", "Tasks", "Operations",
                  "Profile", "Items", "Materials", "Hardware", "Team", "Settings"]:
        app.find(label, timeout=20)
    app.absent("Menu")

    app.click(app.find("Profile", "push button"))
    app.find(USER)
    app.find("Signed in as")
    app.find("Session")
    app.find(app.server_url)

    # Narrow: no sidebar; the menu button opens the drawer, and a choice closes it.
    app.restart("--size=600x800")
    app.click(app.find("Menu", "push button", timeout=20))
    for label in ["Assistant", "Home", "Sales", "Profile", "Settings"]:
        app.find(label)
    app.click(app.find("Profile", "push button"))
    app.find("Signed in as")
    app.absent("Enquiry pipeline")

    app.click(app.find("Sign out", "push button"))
    app.find("Sign out of this device?")
    app.find("You will need the server address and your password to sign back in.")
    # A tap outside the dialog keeps the user signed in.
    app.key("Escape")
    app.absent("Sign out of this device?")
    time.sleep(0.5)
    paths = [r.get("path") for r in app.requests()]
    if "/api/method/logout" in paths:
        raise Failure("dismissing the dialog signed out")
    app.find(USER)

    # The dialog's own "Sign out" comes after the one that opens it, once the dialog's buttons show.
    buttons = lambda: [n for n in app.nodes() if n.name == "Sign out" and n.getRoleName() == "push button"
                       and app._showing(n)]
    before = len(buttons())
    app.click(app.find("Sign out", "push button"))
    app.find("Sign out of this device?")
    wait_for("the dialog's Sign out did not show", lambda: len(buttons()) > before)
    app.click(buttons()[-1])
    deadline = time.time() + 15
    while time.time() < deadline:
        paths = [r.get("path") for r in app.requests()]
        if "/api/method/logout" in paths:
            break
        time.sleep(0.2)
    else:
        raise Failure("no logout reached the stand-in")
    app.absent("Signed in as", timeout=10)


if __name__ == "__main__":
    run(test)
