// The orders list's rules: what a card shows in each language, the status sheet's options, the
// empty list's wording for each filter, and the filter kept in the container.
#include "core/di/container.h"
#include "features/orders/application/orders_controller.h"
#include "features/orders/presentation/orders_list_content.h"
#include "l10n/app_localizations.h"
#include "support/test_main.h"

#include <QTest>

Q_DECLARE_METATYPE(SalesOrder)
Q_DECLARE_METATYPE(OrdersFilter)

namespace orders_list_test {

namespace {

QDateTime local(int y, int m, int d, int h = 0, int min = 0) { return QDateTime(QDate(y, m, d), QTime(h, min)); }
const QDateTime kNow = local(2026, 3, 5, 10, 0);

// An order of the card table: the customer, the status, the total, the delivered share and the dates.
SalesOrder order(const QString& customer, SalesOrderStatus status, double total, double delivered,
                 std::optional<QDateTime> ordered = std::nullopt, std::optional<QDateTime> due = std::nullopt)
{
    return SalesOrder{.name = QStringLiteral("SO-2026-00031"), .customer = customer, .status = status,
                      .transactionDate = ordered, .deliveryDate = due, .grandTotal = total,
                      .perDelivered = delivered};
}

}  // namespace

class OrdersListTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Only the roles a row names are compared.
    void cards_data()
    {
        QTest::addColumn<SalesOrder>("order");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QVariantMap>("expected");
        const auto status = SalesOrderStatus::toDeliverAndBill;
        QTest::newRow("customer as title, the name under it")
            << order(QStringLiteral("ИП Ахметова"), status, 0, 0) << "en"
            << QVariantMap{{"title", "ИП Ахметова"}, {"subtitle", "SO-2026-00031"}, {"statusLabel", "To Deliver & Bill"},
                           {"statusIntent", "info"}, {"path", "/orders/SO-2026-00031"}};
        QTest::newRow("no customer: the name alone")
            << order(QString(), SalesOrderStatus::onHold, 0, 0) << "en"
            << QVariantMap{{"title", "SO-2026-00031"}, {"subtitle", ""}, {"statusLabel", "On Hold"}, {"statusIntent", "danger"}};
        QTest::newRow("whole tenge en") << order("A", status, 1234567.89, 0) << "en" << QVariantMap{{"total", "₸1,234,568"}};
        QTest::newRow("whole tenge ru") << order("A", status, 1234567.89, 0) << "ru"
                                        << QVariantMap{{"total", QStringLiteral("1\u00A0234\u00A0568\u00A0₸")}};
        QTest::newRow("whole tenge kk") << order("A", status, 12500.25, 0) << "kk"
                                        << QVariantMap{{"total", QStringLiteral("12\u00A0500\u00A0₸")}};
        QTest::newRow("nothing delivered: no text") << order("A", status, 0, 0) << "en"
                                                    << QVariantMap{{"delivered", ""}, {"deliveredInFull", false}};
        QTest::newRow("99.6 reads 100, not in full") << order("A", status, 0, 99.6) << "en"
                                                     << QVariantMap{{"delivered", "100% delivered"}, {"deliveredInFull", false}};
        QTest::newRow("halves up") << order("A", status, 0, 0.5) << "en" << QVariantMap{{"delivered", "1% delivered"}};
        QTest::newRow("99.4 reads 99") << order("A", status, 0, 99.4) << "ru" << QVariantMap{{"delivered", "Отгружено 99%"}};
        QTest::newRow("in full") << order("A", status, 0, 100) << "kk"
                                 << QVariantMap{{"delivered", "100% жөнелтілді"}, {"deliveredInFull", true}};
        QTest::newRow("dates en") << order("A", status, 0, 0, local(2026, 3, 1), local(2026, 3, 10)) << "en"
                                  << QVariantMap{{"transactionDate", "Date: Mar 1"}, {"deliveryDate", "Delivery: Mar 10"},
                                                 {"deliveryLate", false}};
        QTest::newRow("dates ru") << order("A", status, 0, 0, local(2026, 3, 1), local(2026, 3, 10)) << "ru"
                                  << QVariantMap{{"transactionDate", "От 1 мар."}, {"deliveryDate", "Доставка: 10 мар."}};
        QTest::newRow("dates kk") << order("A", status, 0, 0, local(2026, 3, 1), local(2026, 3, 10)) << "kk"
                                  << QVariantMap{{"transactionDate", "Күні: 1 нау."}, {"deliveryDate", "Жеткізу: 10 нау."}};
        QTest::newRow("no dates") << order("A", status, 0, 0) << "en"
                                  << QVariantMap{{"transactionDate", ""}, {"deliveryDate", ""}, {"deliveryLate", false}};
        QTest::newRow("past delivery, still to deliver: late")
            << order("A", SalesOrderStatus::toDeliver, 0, 0, std::nullopt, local(2026, 3, 4)) << "en"
            << QVariantMap{{"deliveryLate", true}};
        QTest::newRow("due today: late from midnight")
            << order("A", SalesOrderStatus::draft, 0, 0, std::nullopt, local(2026, 3, 5)) << "en"
            << QVariantMap{{"deliveryLate", true}};
        QTest::newRow("past, completed") << order("A", SalesOrderStatus::completed, 0, 0, std::nullopt, local(2026, 3, 4))
                                         << "en" << QVariantMap{{"deliveryLate", false}, {"statusIntent", "success"}};
        QTest::newRow("past, closed") << order("A", SalesOrderStatus::closed, 0, 0, std::nullopt, local(2026, 3, 4))
                                      << "en" << QVariantMap{{"deliveryLate", false}};
        QTest::newRow("past, cancelled") << order("A", SalesOrderStatus::cancelled, 0, 0, std::nullopt, local(2026, 3, 4))
                                         << "en" << QVariantMap{{"deliveryLate", false}};
    }
    void cards()
    {
        QFETCH(SalesOrder, order);
        QFETCH(QString, language);
        QFETCH(QVariantMap, expected);
        const QVariantMap row = salesOrderCardRow(order, kNow, *lookupAppLocalizations(language));
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QCOMPARE(row.value(it.key()), it.value());
    }

    void statusSheetOffersTheEightInOrder()
    {
        const QVariantList options = ordersStatusOptions(*lookupAppLocalizations(QStringLiteral("en")));
        QStringList labels;
        QList<int> values;
        for (const QVariant& option : options) {
            labels << option.toMap().value(QStringLiteral("label")).toString();
            values << option.toMap().value(QStringLiteral("value")).toInt();
        }
        QCOMPARE(labels, (QStringList{"Draft", "To Deliver & Bill", "To Bill", "To Deliver", "Completed", "Cancelled",
                                      "Closed", "On Hold"}));
        QCOMPARE(values, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    }

    void emptyStates_data()
    {
        QTest::addColumn<OrdersFilter>("filter");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("canClear");
        const auto search = [](const char* text) { return std::optional<QString>(QString::fromUtf8(text)); };
        QTest::newRow("nothing set") << OrdersFilter{} << "en" << "New customer orders will appear here." << false;
        QTest::newRow("a status") << OrdersFilter{SalesOrderStatus::onHold, std::nullopt} << "en"
                                  << "Nothing matches this filter." << true;
        QTest::newRow("a search") << OrdersFilter{std::nullopt, search("A+B")} << "en" << "No matches for \"A+B\"" << true;
        QTest::newRow("the search wins over the status")
            << OrdersFilter{SalesOrderStatus::draft, search("стол")} << "ru" << "Ничего не найдено по запросу «стол»" << true;
        QTest::newRow("kk search") << OrdersFilter{std::nullopt, search("үстел")} << "kk" << "«үстел» бойынша ештеңе табылмады"
                                   << true;
    }
    void emptyStates()
    {
        QFETCH(OrdersFilter, filter);
        QFETCH(QString, language);
        QFETCH(QString, message);
        QFETCH(bool, canClear);
        const auto l10n = lookupAppLocalizations(language);
        const ListEmptyState empty = ordersEmptyState(filter, *l10n);
        // "No sales orders yet" only when nothing narrows the list: a filter that finds nothing says
        // so in the title, and nothing under it.
        if (canClear) {
            QCOMPARE(empty.title, message);
            QCOMPARE(empty.message, QString());
        } else {
            QCOMPARE(empty.title, l10n->text(QStringLiteral("ordersEmptyTitle")));
            QCOMPARE(empty.message, message);
        }
        QCOMPARE(empty.canClearFilter, canClear);
    }

    // Each half of the filter stays when the other changes; both outlive every listener.
    void filterKeepsTheOtherHalf()
    {
        di::Container container;
        auto filter = container.notifier(ordersFilterProvider);
        filter->setSearch(QStringLiteral(" стол "));
        filter->setStatus(SalesOrderStatus::onHold);
        QCOMPARE(container.read(ordersFilterProvider),
                 (OrdersFilter{SalesOrderStatus::onHold, QStringLiteral(" стол ")}));
        filter->setSearch(std::nullopt);
        QCOMPARE(container.read(ordersFilterProvider), (OrdersFilter{SalesOrderStatus::onHold, std::nullopt}));
        filter->setSearch(QStringLiteral("A+B"));
        filter->setStatus(std::nullopt);
        QCOMPARE(container.read(ordersFilterProvider), (OrdersFilter{std::nullopt, QStringLiteral("A+B")}));
        filter->clear();
        QCOMPARE(container.read(ordersFilterProvider), OrdersFilter{});
    }
};

TAVRIN_TEST_GUILESS_MAIN(OrdersListTest)

}  // namespace orders_list_test

#include "orders_list_test.moc"
