// The receive-delivery dialog against the stand-in server: the open orders it lists and the one it
// chooses. What it shares with the purchase-order dialog (each answer of the command, refusals, a
// second press, a closed dialog, a command that waits for the connection) is receiving_dialog_test.
#include "core/api/api_providers.h"
#include "core/auth/credential_store.h"
#include "core/auth/session_controller.h"
#include "core/config/app_config.h"
#include "core/config/config_providers.h"
#include "core/outbox/outbox_providers.h"
#include "features/outbox/presentation/outbox_command_info.h"
#include "features/warehouse/application/warehouse_providers.h"
#include "features/warehouse/presentation/receive_delivery_view_model.h"
#include "l10n/app_localizations.h"
#include "integration/api/signed_in_client.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QTest>

namespace receive_delivery_test {

using testing::str;
using testing::waitFor;

namespace {

const QString kOrdersRoute = QStringLiteral("/api/method/tavrin_manufacturing.api.queries.receivable_purchase_orders");

using testing::j;

}  // namespace

class ReceiveDeliveryTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::DevServer> server;
    std::shared_ptr<MemorySecretStore> secrets;
    std::unique_ptr<di::Container> container;

    // A dialog whose orders have loaded.
    std::unique_ptr<ReceiveDeliveryViewModel> openDialog()
    {
        auto dialog = std::make_unique<ReceiveDeliveryViewModel>();
        dialog->attach(container.get());
        [&] { QVERIFY(waitFor([&] { return dialog->phase() != QLatin1String("loading"); })); }();
        return dialog;
    }

private Q_SLOTS:
    void initTestCase() { server = std::make_unique<testing::DevServer>(); }
    void cleanupTestCase()
    {
        container.reset();
        server.reset();
    }
    void init()
    {
        container.reset();
        server->reset();
        secrets = std::make_shared<MemorySecretStore>();
        container = std::make_unique<di::Container>(retryPolicy);
        testing::sessionAt(*container, server->url(), secrets);
        container->overrideWithValue(appLocalizationsProvider, lookupAppLocalizations(QStringLiteral("en")));
        testing::signInAs(*container, server->url(), QStringLiteral("manager@tavrin.kz"));
    }

    // The seeded open orders, as the dialog lists them, the first one chosen.
    void ordersAsListed()
    {
        auto dialog = openDialog();
        QCOMPARE(dialog->phase(), QStringLiteral("content"));
        QCOMPARE(dialog->selected(), QStringLiteral("PUR-ORD-2026-00015"));  // expected first
        QVERIFY(dialog->canSubmit());
        const QVariantMap first = dialog->rows()->row(0);
        QCOMPARE(first.value("title").toString(), QStringLiteral("ТОО «Фурнитура Плюс»"));
        QVERIFY(first.value("subtitle").toString().startsWith(QStringLiteral("PUR-ORD-2026-00015 • Expected: ")));
        QVERIFY(first.value("subtitle").toString().endsWith(QStringLiteral(" • 50%")));
        QVERIFY(first.value("amount").toString().endsWith(QStringLiteral(" ₸")));
        const QVariantMap second = dialog->rows()->row(1);
        QCOMPARE(second.value("title").toString(), QStringLiteral("ТОО «КазДСП»"));
        QVERIFY(!second.value("subtitle").toString().contains(QLatin1Char('%')));  // nothing received yet
        for (const auto& r : server->requests())
            if (str(r["path"]) == kOrdersRoute)
                QCOMPARE(str(r["rawQuery"]), QStringLiteral("limit=50&offset=0"));
    }
};

TAVRIN_TEST_GUILESS_MAIN(ReceiveDeliveryTest)

}  // namespace receive_delivery_test

#include "receive_delivery_test.moc"
