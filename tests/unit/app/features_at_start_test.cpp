// What the features cost the start: nothing is made as the program's globals are, and the main
// screen builds nothing of a feature it does not show.

#include "core/di/container.h"
#include "features/customers/application/customers_controller.h"
#include "features/deals/application/deals_controller.h"
#include "features/leads/application/leads_controller.h"
#include "features/orders/application/order_detail_controller.h"
#include "features/orders/application/orders_controller.h"
#include "features/production/application/production_controller.h"
#include "features/team/application/team_providers.h"
#include "features/warehouse/application/warehouse_controller.h"
#include "support/root_view.h"
#include "support/test_main.h"

#include <QTest>

namespace features_at_start_test {

class FeaturesAtStartTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs first, before anything of the test has read a provider: what the count holds then was
    // made before `main`. A provider made while the globals are built runs its feature's code at
    // every start, whatever the first screen, and leans on the order in which files' globals are made.
    void nothingIsMadeBeforeMain() { QCOMPARE(di::ProviderBase::madeAtRunTime(), 0); }

    void aFeatureNoScreenAskedForBuiltNothing_data()
    {
        QTest::addColumn<const di::ProviderBase*>("provider");
        QTest::newRow("deals' list") << static_cast<const di::ProviderBase*>(&dealsControllerProvider);
        QTest::newRow("deals' stages") << static_cast<const di::ProviderBase*>(&dealStatusCatalogProvider);
        QTest::newRow("leads' list") << static_cast<const di::ProviderBase*>(&leadsControllerProvider);
        QTest::newRow("customers' list") << static_cast<const di::ProviderBase*>(&customersControllerProvider);
        QTest::newRow("orders' list") << static_cast<const di::ProviderBase*>(&ordersControllerProvider);
        QTest::newRow("an order") << static_cast<const di::ProviderBase*>(&orderDetailProvider(QStringLiteral("SO-1")));
        QTest::newRow("production's list") << static_cast<const di::ProviderBase*>(&productionControllerProvider);
        QTest::newRow("stock") << static_cast<const di::ProviderBase*>(&warehouseControllerProvider);
        QTest::newRow("team") << static_cast<const di::ProviderBase*>(&teamMembersProvider);
    }
    void aFeatureNoScreenAskedForBuiltNothing()
    {
        QFETCH(const di::ProviderBase*, provider);
        testing::RootView view(QStringLiteral("en_US"), Brightness::Light);
        QVERIFY(view.open(QStringLiteral("/chat"), QSize(1280, 800)));
        QVERIFY(view.find(QStringLiteral("ChatScreen")));
        QVERIFY(!view.container.exists(*provider));
        QCOMPARE(view.container.buildCount(*provider), 0);
    }
};

TAVRIN_TEST_MAIN(FeaturesAtStartTest)

}  // namespace features_at_start_test

#include "features_at_start_test.moc"
