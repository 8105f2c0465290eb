"""A long session, as a person spends a day: signed in as the shop-floor user, every screen of the route
table in turn (every branch, every pushed page, the detail pages of real records), the language changed
twice on the way, a sign-out, the owner signed in and every screen again in a narrow window (the shell's
small layout), then the window's close. The program must end by itself with status 0, not by a signal:
pages, their reads still under way, the session and the language are all torn down by then. Under the
sanitizer tree (scripts/test --sanitize) this is the walk that finds what is freed too early."""
import glob
import json
import os
import subprocess
import time
import urllib.parse

from harness import run, Failure, SOURCE, TIME_FACTOR, field_text

FIRST_USER = "worker@tavrin.kz"
SECOND_USER = "owner@tavrin.kz"
PASSWORD = "tavrin-demo"


def _catalogue():
    texts = {}
    for path in glob.glob(os.path.join(SOURCE, "src", "l10n", "strings", "*.json")):
        with open(path, encoding="utf-8") as f:
            texts.update(json.load(f))
    return texts


TEXTS = _catalogue()


def _path(*segments):
    return "/" + "/".join(urllib.parse.quote(s, safe="") for s in segments)


# Every signed-in route of the route table with what shows once its screen is there: a title (by its
# key, in the language of the moment), the record's own name ("=..."), or either of two. A page the user
# may not read shows the error view instead, which counts as shown too.
SCREENS = [
    ("/chat", "chatTitle"),
    ("/dashboard", "dashboardTitle"),
    ("/dashboard/notifications", "notificationsTitle"),
    ("/dashboard/approvals", "approvalsTitle"),
    ("/dashboard/production", "operationsTitle"),
    ("/sales", "salesTitle"),
    ("/sales?tab=leads", "salesTitle"),
    ("/sales?tab=customers", "salesTitle"),
    ("/sales?tab=quotes", "salesTitle"),
    ("/sales/deal/CRM-DEAL-2026-00202", "=CRM-DEAL-2026-00202"),
    ("/sales/lead/CRM-LEAD-2026-00101", "=Руслан Ибраев"),
    (_path("sales", "customer", "ТОО «Алатау Интерьер»"), "=ТОО «Алатау Интерьер»"),
    ("/tasks", "tasksTitle"),
    ("/profile", "profileTitle"),
    ("/orders", "ordersTitle"),
    ("/orders/SO-2026-00023", "=SO-2026-00023"),
    ("/production/MFG-WO-2026-00013", "=MFG-WO-2026-00013"),
    ("/warehouse/ZW-BOARD", "=ZW-BOARD"),
    ("/workstations", "workstationsTitle"),
    # Wide, the station's queue beside the list; narrow, the queue alone under the station's name.
    (_path("workstations", "Раскроечный центр"), ("workstationsTitle", "=Раскроечный центр")),
    ("/today", "todayHeaderDate"),
    ("/admin-stats", "adminStatsTitle"),
    ("/team", "teamTitle"),
    ("/items", "itemsTitle"),
    ("/materials", "materialsTitle"),
    ("/hardware", "hardwareTitle"),
    ("/bazis-import?sales_order=SO-2026-00021", "bazisTitle"),
    ("/enquiry-flow", "enquiryZuriTitle"),
    ("/outbox", "outboxTitle"),
    ("/search", "searchTitle"),
    ("/settings/company", "companyDetailsTitle"),
    ("/settings/ai", "aiSettingsTitle"),
    ("/settings/channels", "channelsTitle"),
    ("/settings/deliveries", "deliveryCentreTitle"),
    ("/settings/instructions", "workInstructionsTitle"),
    ("/settings/memory", "memoryTitle"),
    ("/settings/warehouses", "warehousesTitle"),
    ("/settings/integrations", "integrationsTitle"),
    ("/settings", "settingsTitle"),
]
# Where on the way the language changes (on the settings page, by its own control).
LANGUAGE_AFTER = {"/sales?tab=quotes": "ru", "/settings/ai": "kk"}
LANGUAGE_NAMES = {"en": "English", "kk": "Қазақша", "ru": "Русский"}
ERROR_TITLES = ("errorViewPermission", "errorViewNotFound", "errorViewNetwork", "somethingWentWrong")


class Walk:
    def __init__(self, app):
        self.app = app
        self.language = "en"

    def text(self, key):
        return TEXTS[key][self.language]

    def alive(self):
        if self.app.proc.poll() is not None:
            raise Failure(f"the app ended during the walk with status {self.app.proc.returncode}")

    def open(self, location):
        """A second start hands the location to the running window, which replaces its pages with it."""
        subprocess.run([self.app.app_path, f"--base-url={self.app.server_url}", f"--location={location}"],
                       env=self.app.app_env, timeout=60, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def shown(self, marker, what):
        texts = [self.text(key) for key in ERROR_TITLES]
        for one in (marker if isinstance(marker, tuple) else (marker,)):
            texts.append(one[1:] if one.startswith("=") else self.text(one))
        # A text with a value in it ("Today, {date}") is known by what comes before the value.
        exact = {t for t in texts if "{" not in t}
        starts = tuple(t.split("{")[0] for t in texts if "{" in t)

        def matches(node):
            try:
                name = node.name or ""
                return (name in exact or (starts and name.startswith(starts))) and self.app._showing(node)
            except Exception:  # a node that went away while the tree was read
                return False

        for _ in range(int(60 * TIME_FACTOR)):
            self.alive()
            if any(matches(n) for n in self.app.nodes()):
                return
            time.sleep(0.25)
        raise Failure(f"{what} did not show any of {texts}; visible texts: {self.app.texts()[:40]}")

    def press(self, name, role="push button", last=False):
        """Clicks the control of that name (the last one shown, for a dialog's button over its page)."""
        self.app.find(name, role, timeout=15)
        found = [n for n in self.app.nodes()
                 if n.name == name and n.getRoleName() == role and self.app._showing(n)]
        self.app.click(found[-1] if last else found[0])

    def in_view(self, name, role):
        """The control, scrolled until the whole of it lies inside the window (the wheel turned over
        the window's middle)."""
        pyatspi = self.app.pyatspi
        frame = self.app.find("TAVRIN Zazi", "frame").queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        for _ in range(40):
            node = self.app.scrolled_to(name, role)
            box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            if box.y + box.height <= frame.y + frame.height:
                return node
            pyatspi.Registry.generateMouseEvent(frame.x + frame.width // 2, frame.y + frame.height // 2, "b5c")
            time.sleep(0.3)
        raise Failure(f"{name!r} could not be scrolled into the window")

    def choose_language(self, code):
        self.open("/settings")
        self.shown("settingsTitle", "/settings")
        self.app.click(self.in_view(LANGUAGE_NAMES[code], "radio button"))
        self.language = code
        self.shown("settingsTitle", f"the settings in {code}")

    def every_screen(self):
        for location, marker in SCREENS:
            self.open(location)
            self.shown(marker, location)
            if location in LANGUAGE_AFTER:
                self.choose_language(LANGUAGE_AFTER[location])

    def sign_in(self, user):
        sign_in = self.app.find(self.text("authSignIn"), "push button", timeout=30)
        email = self.app.find(self.text("authEmail"), "text")
        # The screen may offer the last user's address: it is replaced.
        self.app.click(email)
        for key in ["End"] + ["BackSpace"] * (len(field_text(email)) + 1):
            self.app.key(key)
        self.app.type_text(email, user)
        deadline = time.time() + 10 * TIME_FACTOR
        while True:
            fields = [n for n in self.app.nodes() if n.getRoleName() == "password text" and self.app._showing(n)]
            if fields or time.time() > deadline:
                break
            time.sleep(0.2)
        if not fields:
            raise Failure("no password field on the sign-in screen")
        self.app.type_text(fields[0], PASSWORD)
        self.app.click(sign_in)

    def sign_out(self):
        self.open("/profile")
        self.shown("profileTitle", "/profile")
        self.press(self.text("profileSignOut"))
        self.app.find(self.text("profileSignOutTitle"), timeout=10)
        self.press(self.text("profileSignOut"), last=True)


def test(app):
    app.window_title()
    walk = Walk(app)
    # Signed out: the sign-in screen and the two pages beside it.
    for location, key in (("/register", "registerSubtitle"), ("/claim", "claimTitle"), ("/login", "authSignIn")):
        walk.open(location)
        walk.shown(key, location)

    walk.sign_in(FIRST_USER)
    walk.shown("chatTitle", "the first screen after signing in")
    walk.every_screen()
    walk.sign_out()

    # The second user works in a narrow window: the shell's small layout, its drawer and scope, which
    # the close then tears down with the screens inside.
    app.resize(400, 800)
    walk.sign_in(SECOND_USER)
    walk.shown("chatTitle", "the first screen after the second sign-in")
    walk.choose_language("en")
    walk.every_screen()

    status = app.close_window()
    if status != 0:
        raise Failure(f"closing the window ended the app with status {status}"
                      + (f" (signal {-status})" if status < 0 else ""))


if __name__ == "__main__":
    run(test, args=["--size=1280x800"])
