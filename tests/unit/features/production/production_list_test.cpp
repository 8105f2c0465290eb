// The production list's rules: what a work-order card shows at a fixed moment in each language, the
// status sheet's options, the empty list's wording for each filter, and the filter kept in the
// container.
#include "core/di/container.h"
#include "features/production/application/production_controller.h"
#include "features/production/presentation/production_list_content.h"
#include "l10n/app_localizations.h"
#include "support/test_main.h"

#include <QTest>

// Feeds work orders and filters to workOrderCardRow, productionStatusOptions and
// productionEmptyState and compares the results with literal texts, so the presentation rules are
// checked without a view. A slot ending in _data fills a table, and the slot it is named after
// fetches the columns by name and type; WorkOrder and ProductionFilter are declared as metatypes
// here because they travel through such columns. The order builder and kNow supply the inputs, so
// lateness does not depend on the day of the run. The last test works on state instead: it changes
// the filter through its notifier and reads it back from the container.
Q_DECLARE_METATYPE(WorkOrder)
Q_DECLARE_METATYPE(ProductionFilter)

namespace production_list_test {

namespace {

// Builds a time in the machine's own zone. Planned ends and kNow both come from here, so comparing
// them gives the same result in any zone.
QDateTime local(int y, int m, int d, int h = 0, int min = 0) { return QDateTime(QDate(y, m, d), QTime(h, min)); }
// Nine in the morning, so an end at midnight of the same day has passed while midnight of May 11
// is still 15 hours ahead.
const QDateTime kNow = local(2026, 5, 10, 9, 0);

// A work order of the card table: what it makes, its status, its quantities, its planned end and deal.
WorkOrder order(std::optional<QString> item, std::optional<QString> product, WorkOrderStatus status, double qty = 4,
                double produced = 1, std::optional<QDateTime> ends = std::nullopt,
                std::optional<QString> deal = std::nullopt)
{
    // Fields not set below keep the defaults of WorkOrder. The name is the same for all rows
    // because the title fallback and the path are expected to be made from it.
    WorkOrder out;
    out.name = QStringLiteral("MFG-WO-2026-00012");
    out.status = status;
    out.qty = qty;
    out.producedQty = produced;
    out.itemName = item;
    out.productionItem = product;
    out.plannedEndDate = ends;
    // Both fields get the same value, so the row for the deal holds whichever of the two the card
    // reads.
    out.originatingDeal = deal;
    out.salesOrder = deal;
    return out;
}

// The title comes from the data and is not translated: the English row expects this Russian text
// unchanged.
const std::optional<QString> kItem = QStringLiteral("Шкаф-купе 2400");
const std::optional<QString> kProduct = QStringLiteral("WARDROBE-02");

}  // namespace

class ProductionListTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Only the roles a row names are compared.
    void cards_data()
    {
        QTest::addColumn<WorkOrder>("order");
        QTest::addColumn<QString>("language");
        // A partial map: a role the card lacks comes back from the lookup as an invalid QVariant.
        QTest::addColumn<QVariantMap>("expected");
        const auto inProcess = WorkOrderStatus::inProcess;
        QTest::newRow("item name as title, the name in the meta row")
            << order(kItem, kProduct, inProcess) << "en"
            << QVariantMap{{"title", "Шкаф-купе 2400"}, {"name", "MFG-WO-2026-00012"}, {"statusLabel", "In process"},
                           {"statusIntent", "info"}, {"path", "/production/MFG-WO-2026-00012"}};
        // This status has the intent warning, while In process has info; the title steps down from
        // item name to item code.
        QTest::newRow("no item name: the production item")
            << order(std::nullopt, kProduct, WorkOrderStatus::stockPartiallyReserved) << "ru"
            << QVariantMap{{"title", "WARDROBE-02"}, {"statusLabel", "Материалы частично"}, {"statusIntent", "warning"}};
        // An absent deal and an absent end are expected as empty strings under their own roles,
        // and an order without an end cannot be late.
        QTest::newRow("neither: the name, and the name again below, no deal")
            << order(std::nullopt, std::nullopt, WorkOrderStatus::draft) << "en"
            << QVariantMap{{"title", "MFG-WO-2026-00012"}, {"name", "MFG-WO-2026-00012"}, {"deal", ""},
                           {"plannedEnd", ""}, {"late", false}};
        QTest::newRow("the deal") << order(kItem, kProduct, inProcess, 4, 1, std::nullopt, QStringLiteral("SO-2026-00032"))
                                  << "en" << QVariantMap{{"deal", "SO-2026-00032"}};
        // Progress is produced divided by ordered: 1.25 / 12.5 gives 0.1. The language affects the
        // text, not this number.
        QTest::newRow("quantities en") << order(kItem, kProduct, inProcess, 12.5, 1.25) << "en"
                                       << QVariantMap{{"quantities", "1.25 / 12.5"}, {"progress", 0.1}};
        // Russian uses a decimal comma and groups thousands with the no-break space U+00A0; an
        // ordinary space in the expected text would fail.
        QTest::newRow("quantities ru") << order(kItem, kProduct, inProcess, 1500, 2.5) << "ru"
                                       << QVariantMap{{"quantities", QStringLiteral("2,5 / 1\u00A0500")}};
        // 3 / 2 would give 1.5, so the share is cut at 1.0.
        QTest::newRow("more produced than ordered: a full bar")
            << order(kItem, kProduct, inProcess, 2, 3) << "en" << QVariantMap{{"progress", 1.0}};
        // With an ordered quantity of 0 there is nothing to divide by, so the bar has to be 0.0
        // rather than infinite.
        QTest::newRow("nothing to make: an empty bar") << order(kItem, kProduct, inProcess, 0, 3) << "en"
                                                       << QVariantMap{{"progress", 0.0}};
        // Planned to end today: late from midnight.
        QTest::newRow("late: the date in danger, the bar and Overdue")
            << order(kItem, kProduct, inProcess, 4, 1, local(2026, 5, 10)) << "en"
            << QVariantMap{{"late", true}, {"plannedEnd", "May 10"}};
        // Stopped work is still unfinished, so a past end counts against it. Completed, closed and
        // cancelled below are the statuses that end lateness.
        QTest::newRow("stopped orders can be late") << order(kItem, kProduct, WorkOrderStatus::stopped, 4, 1, local(2026, 5, 1))
                                                    << "en" << QVariantMap{{"late", true}, {"statusIntent", "danger"}};
        // The date stays on the card although the order is no longer late.
        QTest::newRow("completed with a past end: not late")
            << order(kItem, kProduct, WorkOrderStatus::completed, 4, 4, local(2026, 5, 1)) << "en"
            << QVariantMap{{"late", false}, {"plannedEnd", "May 1"}, {"statusIntent", "success"}};
        QTest::newRow("closed with a past end: not late")
            << order(kItem, kProduct, WorkOrderStatus::closed, 4, 1, local(2026, 5, 1)) << "en" << QVariantMap{{"late", false}};
        QTest::newRow("cancelled with a past end: not late")
            << order(kItem, kProduct, WorkOrderStatus::cancelled, 4, 1, local(2026, 5, 1)) << "en" << QVariantMap{{"late", false}};
        QTest::newRow("ends tomorrow: not late") << order(kItem, kProduct, inProcess, 4, 1, local(2026, 5, 11)) << "en"
                                                 << QVariantMap{{"late", false}, {"plannedEnd", "May 11"}};
        // Day before month, with the Russian short month name and its dot; March 1 lies before
        // kNow, so the order is late as well.
        QTest::newRow("date ru") << order(kItem, kProduct, inProcess, 4, 1, local(2026, 3, 1)) << "ru"
                                 << QVariantMap{{"plannedEnd", "1 мар."}, {"late", true}};
        QTest::newRow("date kk") << order(kItem, kProduct, inProcess, 4, 1, local(2026, 3, 1)) << "kk"
                                 << QVariantMap{{"plannedEnd", "1 нау."}, {"statusLabel", "Жұмыста"}};
    }
    void cards()
    {
        // From here on the fetched value hides the builder function of the same name.
        QFETCH(WorkOrder, order);
        QFETCH(QString, language);
        QFETCH(QVariantMap, expected);
        const QVariantMap row = workOrderCardRow(order, kNow, *lookupAppLocalizations(language));
        // Walking the expected map, not the row, is what lets a test row leave roles out. The
        // first mismatch ends the slot for that row.
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QCOMPARE(row.value(it.key()), it.value());
    }

    void statusSheetOffersTheTenInOrder()
    {
        const QVariantList options = productionStatusOptions(*lookupAppLocalizations(QStringLiteral("en")));
        QStringList labels;
        QList<int> values;
        for (const QVariant& option : options) {
            labels << option.toMap().value(QStringLiteral("label")).toString();
            values << option.toMap().value(QStringLiteral("value")).toInt();
        }
        // The extra parentheses keep the preprocessor from splitting the braced list at its commas
        // into separate macro arguments.
        QCOMPARE(labels, (QStringList{"Draft", "Submitted", "Not started", "In process", "Stock reserved",
                                      "Stock partly reserved", "Completed", "Stopped", "Closed", "Cancelled"}));
        // Each value is the position of its label, so 7 is Stopped; moving a status in the list
        // breaks that pairing.
        QCOMPARE(values, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    }

    void emptyStates_data()
    {
        QTest::addColumn<ProductionFilter>("filter");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("canClear");
        const auto search = [](const char* text) { return std::optional<QString>(QString::fromUtf8(text)); };
        // A default filter has neither half set. There is nothing to clear, and the message tells
        // where orders come from instead of blaming a filter.
        QTest::newRow("nothing set") << ProductionFilter{} << "en" << "No work orders"
                                     << "Orders appear here once a deal moves into production." << false;
        QTest::newRow("nothing set ru") << ProductionFilter{} << "ru" << "Заказов нет"
                                        << "Заказы появятся, когда сделка уйдёт в производство." << false;
        QTest::newRow("a status") << ProductionFilter{WorkOrderStatus::stopped, std::nullopt} << "en" << "No work orders"
                                  << "Nothing matches this filter." << true;
        QTest::newRow("a search in straight quotes") << ProductionFilter{std::nullopt, search("шкаф")} << "en"
                                                     << "No work orders" << "No matches for \"шкаф\"" << true;
        // Both halves are set, yet the message names just the search text.
        QTest::newRow("the search wins over the status, in «» in Russian")
            << ProductionFilter{WorkOrderStatus::draft, search("шкаф")} << "ru" << "Заказов нет"
            << "Ничего не найдено по запросу «шкаф»" << true;
        // The Kazakh sentence starts with the quoted search while the English one ends with it, so
        // the search cannot simply be appended to a fixed text.
        QTest::newRow("kk search") << ProductionFilter{std::nullopt, search("үстел")} << "kk" << "Тапсырыстар жоқ"
                                   << "«үстел» бойынша ештеңе табылмады" << true;
    }
    void emptyStates()
    {
        QFETCH(ProductionFilter, filter);
        QFETCH(QString, language);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(bool, canClear);
        const ListEmptyState empty = productionEmptyState(filter, *lookupAppLocalizations(language));
        QCOMPARE(empty.title, title);
        QCOMPARE(empty.message, message);
        QCOMPARE(empty.canClearFilter, canClear);
    }

    // Each half of the filter stays when the other changes.
    void filterKeepsTheOtherHalf()
    {
        // A container of its own starts with an unset filter, so nothing carries over from another
        // test.
        di::Container container;
        auto filter = container.notifier(productionFilterProvider);
        // The blanks around the word are kept: the state read back below still has them, so the
        // notifier does not trim.
        filter->setSearch(QStringLiteral(" шкаф "));
        filter->setStatus(WorkOrderStatus::notStarted);
        QCOMPARE(container.read(productionFilterProvider),
                 (ProductionFilter{WorkOrderStatus::notStarted, QStringLiteral(" шкаф ")}));
        filter->setSearch(std::nullopt);
        QCOMPARE(container.read(productionFilterProvider), (ProductionFilter{WorkOrderStatus::notStarted, std::nullopt}));
        // With the search already cleared, dropping the status must give a filter equal to a
        // default one.
        filter->setStatus(std::nullopt);
        QCOMPARE(container.read(productionFilterProvider), ProductionFilter{});
    }
};

TAVRIN_TEST_GUILESS_MAIN(ProductionListTest)

}  // namespace production_list_test

#include "production_list_test.moc"
