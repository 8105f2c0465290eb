// The purchase-order dialog against the stand-in server: the requests it lists and the body it sends
// for each choice and supplier. What it shares with the receive-delivery dialog (each answer of the
// command, refusals, a second press, a closed dialog, a command that waits for the connection) is
// receiving_dialog_test.
#include "core/api/api_providers.h"
#include "core/auth/credential_store.h"
#include "core/auth/session_controller.h"
#include "core/config/app_config.h"
#include "core/config/config_providers.h"
#include "core/outbox/outbox_providers.h"
#include "features/outbox/presentation/outbox_command_info.h"
#include "features/warehouse/application/warehouse_providers.h"
#include "features/warehouse/presentation/create_purchase_order_view_model.h"
#include "l10n/app_localizations.h"
#include "integration/api/signed_in_client.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QSignalSpy>
#include <QRegularExpression>
#include <QTest>

namespace create_purchase_order_test {

using testing::j;
using testing::str;
using testing::waitFor;

namespace {

const QString kOrderRoute = QStringLiteral("/api/method/tavrin_manufacturing.api.purchasing.create_purchase_order");
const QString kRequestsRoute =
    QStringLiteral("/api/method/tavrin_manufacturing.api.queries.orderable_material_requests");
// Listed oldest first: requested six, four and two days ago; the last is 40% ordered.
const QString kFirst = QStringLiteral("MAT-MR-2026-00021");
const QString kSecond = QStringLiteral("MAT-MR-2026-00022");
const QString kThird = QStringLiteral("MAT-MR-2026-00023");

}  // namespace

class CreatePurchaseOrderTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::DevServer> server;
    std::shared_ptr<MemorySecretStore> secrets;
    std::unique_ptr<di::Container> container;

    std::shared_ptr<MutationOutbox> outbox() { return container->read(mutationOutboxProvider); }

    Json posts()
    {
        Json out = Json::array();
        for (const auto& r : server->requests())
            if (str(r["method"]) == QLatin1String("POST") && str(r["path"]) == kOrderRoute && !r.value("resentAfterDrop", false))
                out.push_back(r);
        return out;
    }
    static Json bodyOf(const Json& request) { return *json::parse(str(request["body"])); }

    // A dialog whose requests have loaded.
    std::unique_ptr<CreatePurchaseOrderViewModel> openDialog(const QString& initial = {})
    {
        auto dialog = std::make_unique<CreatePurchaseOrderViewModel>();
        dialog->setInitialRequest(initial);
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

    // The seeded requests still to be ordered, as the dialog lists them, the first one chosen.
    void requestsAsListed()
    {
        auto dialog = openDialog();
        QCOMPARE(dialog->phase(), QStringLiteral("content"));
        QCOMPARE(dialog->rows()->count(), 3);  // the fully ordered request is not offered
        QCOMPARE(dialog->selected(), kFirst);
        QVERIFY(dialog->canSubmit());
        const QVariantMap first = dialog->rows()->row(0);
        QCOMPARE(first.value("name").toString(), kFirst);
        // Dates in the app's format ("Dec 19, 2026"), never as the server writes them.
        const QRegularExpression day(QStringLiteral("[A-Z][a-z]{2} \\d{1,2}, \\d{4}"));
        QVERIFY2(QRegularExpression(QStringLiteral("^Needed by: ") + day.pattern() + QStringLiteral("$"))
                     .match(first.value("title").toString()).hasMatch(),
                 qPrintable(first.value("title").toString()));
        QVERIFY2(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(kFirst) + QStringLiteral(" • ")
                                    + day.pattern() + QStringLiteral("$"))
                     .match(first.value("subtitle").toString()).hasMatch(),
                 qPrintable(first.value("subtitle").toString()));
        QVERIFY(!first.value("subtitle").toString().contains(QLatin1Char('%')));  // nothing ordered yet
        QVERIFY(dialog->rows()->row(1).value("subtitle").toString().endsWith(QStringLiteral(" • 40%")));
        int reads = 0;
        for (const auto& r : server->requests())
            if (str(r["path"]) == kRequestsRoute) {
                ++reads;
                QCOMPARE(str(r["rawQuery"]), QStringLiteral("limit=50&offset=0"));
            }
        QCOMPARE(reads, 1);
    }

    // What goes out: only a listed request's name, then the supplier trimmed, or no supplier at all.
    void bodies_data()
    {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("pick");      // "" to keep the dialog's own selection
        QTest::addColumn<QString>("supplier");  // as typed
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("sentSupplier");  // "" for no supplier key

        QTest::newRow("the first, no supplier") << "" << "" << "" << kFirst << "";
        QTest::newRow("a supplier trimmed") << "" << "" << "  ТОО «Мебель-Снаб» " << kFirst << "ТОО «Мебель-Снаб»";
        QTest::newRow("a supplier of blanks sends none") << "" << "" << "   " << kFirst << "";
        QTest::newRow("the user's pick") << "" << kSecond << "ИП Ахметов" << kSecond << "ИП Ахметов";
        QTest::newRow("an initial request among the rows") << kThird << "" << "" << kThird << "";
        QTest::newRow("an item code never stands in for a request") << "ZW-BOARD" << "" << "" << kFirst << "";
        QTest::newRow("a pick overrides the initial request") << kThird << kSecond << "" << kSecond << "";
    }
    void bodies()
    {
        QFETCH(QString, initial);
        QFETCH(QString, pick);
        QFETCH(QString, supplier);
        QFETCH(QString, request);
        QFETCH(QString, sentSupplier);
        auto dialog = openDialog(initial);
        if (!pick.isEmpty())
            dialog->select(pick);
        QSignalSpy finished(dialog.get(), &CreatePurchaseOrderViewModel::finished);
        testing::await(dialog->submitNow(supplier));
        QCOMPARE(finished.size(), 1);
        QCOMPARE(posts().size(), size_t(1));
        const Json body = bodyOf(posts()[0]);
        QCOMPARE(str(body["material_request"]), request);
        QStringList keys;
        for (const auto& [key, value] : body.items())
            keys.append(QString::fromStdString(key));
        if (sentSupplier.isEmpty()) {
            QCOMPARE(keys, (QStringList{"material_request", "idempotency_key"}));
        } else {
            QCOMPARE(keys, (QStringList{"material_request", "supplier", "idempotency_key"}));
            QCOMPARE(str(body["supplier"]), sentSupplier);
        }
    }
};

TAVRIN_TEST_GUILESS_MAIN(CreatePurchaseOrderTest)

}  // namespace create_purchase_order_test

#include "create_purchase_order_test.moc"
