// The order page's sections alike (design, installation, warranty, invoice): each follows the order
// it is given, lets the previous order's read go when given another, shows a failed read in its
// error view, and "Try again" reads the order shown again, not the one before.
#include "core/api/frappe_exception.h"
#include "core/time/clock.h"
#include "features/orders/application/order_design_controller.h"
#include "features/orders/application/order_detail_controller.h"
#include "features/orders/application/order_installation_controller.h"
#include "features/orders/application/order_invoice_actions_controller.h"
#include "features/orders/application/order_warranty_actions_controller.h"
#include "features/orders/presentation/order_design_view_model.h"
#include "features/orders/presentation/order_installation_view_model.h"
#include "features/orders/presentation/order_invoicing_view_model.h"
#include "features/orders/presentation/order_warranty_view_model.h"
#include "l10n/app_localizations.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QTest>

#include <map>
#include <memory>

namespace order_sections_test {

namespace {

// How often each order's section was read, and the orders whose next read fails.
struct Reads {
    std::map<QString, int> count;
    QStringList failNext;

    // Counts a read of `order`; false when it is to fail.
    bool take(const QString& order)
    {
        ++count[order];
        return !failNext.removeOne(order);
    }
};

// The section's own read of `order`, answered here at once.
template <class T>
void fakeRead(di::Container& c, const di::Family<di::FutureProvider<T>, QString>& read, const QString& order,
              std::shared_ptr<Reads> reads, T answer)
{
    c.overrideWith(read(order), [reads, order, answer](di::Ref) -> QCoro::Task<T> {
        if (!reads->take(order))
            throw NetworkFailure();
        co_return answer;
    });
}

// The section named, over reads of `orders` made here; `invalidate` reads one order's section again
// as another owner of it (the page's refresh) would.
struct Section {
    std::unique_ptr<OrderSectionViewModel> viewModel;
    std::function<void(const QString&)> invalidate;
};

Section sectionOf(const QString& name, di::Container& c, const QStringList& orders, std::shared_ptr<Reads> reads)
{
    c.overrideWithValue(appLocalizationsProvider, lookupAppLocalizations(QStringLiteral("en")));
    c.overrideWithValue(clockProvider, Clock([] { return QDateTime(QDate(2026, 3, 5), QTime(10, 0)); }));
    c.overrideWith(orderStaffProvider, [](di::Ref) -> QCoro::Task<QList<TeamMember>> { co_return {}; });
    for (const QString& order : orders)
        c.overrideWith(orderDetailProvider(order),
                       [order](di::Ref) -> QCoro::Task<SalesOrder> { co_return SalesOrder{.name = order}; });
    Section section;
    const auto invalidating = [&c](const auto& read) {
        return [&c, &read](const QString& order) { c.invalidate(read(order)); };
    };
    if (name == QLatin1String("design")) {
        for (const QString& order : orders)
            fakeRead(c, orderDesignProvider, order, reads, OrderDesign::fromRows(std::nullopt, {}));
        section = {std::make_unique<OrderDesignViewModel>(), invalidating(orderDesignProvider)};
    } else if (name == QLatin1String("installation")) {
        for (const QString& order : orders)
            fakeRead(c, orderInstallationProvider, order, reads, OrderInstallation::fromRows(std::nullopt, std::nullopt));
        section = {std::make_unique<OrderInstallationViewModel>(), invalidating(orderInstallationProvider)};
    } else if (name == QLatin1String("warranty")) {
        for (const QString& order : orders)
            fakeRead(c, orderWarrantyProvider, order, reads, OrderWarranty::fromJson(Json::object()));
        section = {std::make_unique<OrderWarrantyViewModel>(), invalidating(orderWarrantyProvider)};
    } else {
        for (const QString& order : orders)
            fakeRead(c, orderInvoiceProvider, order, reads, OrderInvoice{});
        section = {std::make_unique<OrderInvoicingViewModel>(), invalidating(orderInvoiceProvider)};
    }
    return section;
}

}  // namespace

class OrderSectionsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachSectionFollowsTheOrderShown_data()
    {
        QTest::addColumn<QString>("section");
        for (const char* name : {"design", "installation", "warranty", "invoice"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void eachSectionFollowsTheOrderShown()
    {
        QFETCH(QString, section);
        const QString first = QStringLiteral("SO-1");
        const QString second = QStringLiteral("SO-2");
        auto reads = std::make_shared<Reads>();
        reads->failNext = {second};
        di::Container c;
        Section shown = sectionOf(section, c, {first, second}, reads);
        OrderSectionViewModel& vm = *shown.viewModel;

        vm.setOrderName(first);
        vm.attach(&c);
        QTRY_COMPARE(vm.phase(), QStringLiteral("content"));
        QCOMPARE(reads->count[first], 1);

        // Another order: its failed read shows in the error view.
        vm.setOrderName(second);
        QTRY_COMPARE(vm.phase(), QStringLiteral("error"));
        QCOMPARE(vm.state()->errorKind(), QStringLiteral("network"));
        QCOMPARE(reads->count[second], 1);

        // The first order's read is no longer followed: read again elsewhere, it is not read for this section.
        shown.invalidate(first);
        testing::spin(20);
        QCOMPARE(reads->count[first], 1);

        // "Try again" reads the order shown.
        vm.retry();
        QTRY_COMPARE(vm.phase(), QStringLiteral("content"));
        QVERIFY(!vm.state()->hasError());
        QCOMPARE(reads->count[second], 2);
        QCOMPARE(reads->count[first], 1);
    }
};

TAVRIN_TEST_MAIN(OrderSectionsTest)

}  // namespace order_sections_test

#include "order_sections_test.moc"
