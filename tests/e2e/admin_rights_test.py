"""The shop-floor worker on the settings screens that are not theirs, through the accessibility tree.
The delivery centre and the work instructions show the lock and "You don't have access to this." with
the server's own sentence, never a delivery or an instruction; "Retry all" is sent and refused, and the
failed deliveries stay failed. The warehouses list shows, but a new warehouse is refused inside its
dialog with the server's words and is not listed. The capture statistics refuse too. In Kazakh, the
screen's words are Kazakh. Leaves PNGs to look at."""
from harness import run, Failure, wait_for

USER = "worker@tavrin.kz"
CHANNELS = "/api/method/tavrin_ai.tavrin_ai.channels_api."
WAREHOUSES = "/api/method/tavrin_manufacturing.api.warehouses."


def _open(app, location, size="1280x900", locale=None):
    if locale:
        app.app_env["TAVRIN_DEVICE_LOCALE"] = locale
    else:
        app.app_env.pop("TAVRIN_DEVICE_LOCALE", None)
    app.restart(f"--size={size}", f"--location={location}")


# The kit's permission headline in Kazakh, in either of the catalogue's wordings.
KK_REFUSAL = ("Бұл бөлімге қолжетімділік жоқ.", "Бұған қол жеткізу құқығыңыз жоқ.")


def _refused(app, headlines, sentence):
    """The error view's lock headline (any of `headlines`) over the server's own sentence."""
    app.find(sentence, timeout=20)

    def shown():
        return any(n.name in headlines and app._showing(n) for n in app.nodes())
    wait_for(f"none of {headlines} shows", shown, timeout=5)


def test(app):
    app.window_title()
    app.sign_in_through_keyring(USER)

    # The delivery log: the refusal, no delivery; "Retry all" stays and is refused by the server.
    _open(app, "/settings/deliveries")
    _refused(app, ("You don't have access to this.",), "Жіберілген хабарламалар журналын тек компания әкімшісі көреді.")
    for absent in ("Order SO-2026-00024 shipped", "Pending 2", "warehouse@tavrin.kz"):
        app.absent(absent, timeout=1.0)
    app.grab(app.artifact("rights-deliveries-worker-en.png"))
    app.click(app.find("Retry all", "push button"))
    wait_for("Retry all was sent", lambda: app.requests_to(CHANNELS + "retry_all_deliveries", "POST"))
    app.find("You don't have access to this.")
    app.absent("Order SO-2026-00024 shipped", timeout=1.0)

    # The work instructions and the capture statistics, in Kazakh: the screen's words are Kazakh.
    _open(app, "/settings/instructions", "400x800", "kk_KZ")
    _refused(app, KK_REFUSAL, "Жіберілген хабарламалар журналын тек компания әкімшісі көреді.")
    app.absent("Подтвердите монтаж кухни на завтра.", timeout=1.0)
    app.absent("You don't have access to this.", timeout=1.0)
    app.grab(app.artifact("rights-instructions-worker-kk-400.png"))
    _open(app, "/admin-stats", "400x800", "kk_KZ")
    _refused(app, KK_REFUSAL, "Өтініштер статистикасын тек компания әкімшісі көреді.")
    app.absent("Жалдау шешімі үшін қорытынды", timeout=1.0)

    # Warehouses: the list shows; the new warehouse is refused in the dialog and never listed.
    _open(app, "/settings/warehouses")
    app.find("Finished Goods", timeout=20)
    app.click(app.find("New warehouse", "push button"))
    app.find("Second workshop, rented space, vehicle")
    app.find("New warehouse", "dialog")  # the dialog is heard by its heading
    app.type_text(app.find("Warehouse name", "text"), "Shop 2")
    app.key("Return")
    app.find("Insufficient Permission for Warehouse", timeout=10)
    if len(app.requests_to(WAREHOUSES + "create", "POST")) != 1:
        raise Failure("the create was not sent once")
    app.grab(app.artifact("rights-warehouse-create-worker.png"))
    app.key("Escape")
    app.absent("Second workshop, rented space, vehicle")
    app.absent("Shop 2 - TZ", timeout=2.0)
    app.absent("Warehouse 'Shop 2' created", timeout=1.0)


run(test)
