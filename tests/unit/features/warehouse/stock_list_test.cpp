// The warehouse tab's rules: a card's roles, the empty list's words for each search, an unfolded
// card's lines in each language, and the view models over a scripted stock server: unfolded cards
// remembered, lines read only while shown, read again with the list, and a failure left in place.
#include "core/api/frappe_exception.h"
#include "core/config/app_config.h"
#include "core/di/container.h"
#include "features/warehouse/application/warehouse_controller.h"
#include "features/warehouse/application/warehouse_providers.h"
#include "features/warehouse/presentation/warehouse_list_content.h"
#include "features/warehouse/presentation/warehouse_view_model.h"
#include "l10n/app_localizations.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QTest>
#include <qcoro/qcorotimer.h>

// Both types travel through QVariant as columns of lines_data. The macro has to be used outside
// any namespace, because it specialises a template of Qt's.
Q_DECLARE_METATYPE(StockBalance)
Q_DECLARE_METATYPE(StockBalanceLine)

namespace stock_list_test {

using namespace std::chrono_literals;

namespace {

// Here the no-break space is part of the expected text: a quantity and its unit are joined by it,
// so that a line break cannot part them.
const QString nbsp = QStringLiteral("\u00A0");

// Answers every search with the rows whose code or name holds it; counts the searches per text.
class FakeStock : public StockRepository {
public:
    FakeStock() : StockRepository(nullptr) {}
    QList<StockPosition> rows;
    // Looked at only after the count and the pause, so a refused request is counted like any other
    // and fails later, not at the call.
    bool failing = false;
    mutable QMap<QString, int> reads;

    QCoro::Task<StockPage> fetchStock(std::optional<QString> search, int pageSize, int offset) const override
    {
        const QString text = search.value_or(QString());
        // Counted at the start of the request. The list without a search is counted under "" and
        // an unfolded card under its item code, which keeps the two kinds of read apart in the
        // checks.
        reads[text] += 1;
        co_await QCoro::sleepFor(1ms);
        // The exception is kept in the task and rises where the task is awaited, as a failure of a
        // real request would. The view model is expected to report this type as "permission".
        if (failing)
            throw PermissionFailure(QStringLiteral("Not permitted"));
        QList<StockPosition> found;
        // A case-sensitive match anywhere in the code or name. The test items are named "P name"
        // and "Q name", so a search for "P" finds the rows of P alone; a new item with a capital P
        // in its name would turn up there too.
        for (const StockPosition& row : rows)
            if (text.isEmpty() || row.itemCode.contains(text) || row.itemName.value_or(QString()).contains(text))
                found.append(row);
        // Paging and the total both work on the rows that matched, so a search without matches
        // gives an empty page and a total of 0.
        co_return StockPage{found.mid(offset, pageSize), int(found.size())};
    }
};

StockPosition row(const QString& code, const QString& warehouse, double actual, double reserved)
{
    // The projected quantity is always the difference: 5 on hand and 2 reserved give 3. A test
    // that needs the three numbers to disagree has to write out a StockPosition itself.
    return StockPosition{code, code + QStringLiteral(" name"), warehouse, actual, reserved, actual - reserved,
                         QStringLiteral("шт")};
}

// The constructor body runs once both members exist and puts the fake in place before a test can
// read anything. The container holds its own share of the fake, so the order in which the members
// go does not matter.
struct Served {
    di::Container container{retryPolicy};
    std::shared_ptr<FakeStock> stock = std::make_shared<FakeStock>();
    Served()
    {
        container.overrideWithValue(stockRepositoryProvider, std::static_pointer_cast<StockRepository>(stock));
        container.overrideWithValue(appLocalizationsProvider, lookupAppLocalizations(QStringLiteral("en")));
    }
    // value() gives 0 for a text never searched and adds no entry for it, so asking leaves the
    // counts unchanged.
    int reads(const QString& text) const { return stock->reads.value(text); }
};

}  // namespace

// Every view model test starts with its own Served, and so with an empty cache and counts at zero.
// The tests in front of them call plain functions and need no container.
class StockListTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cards_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QVariant>("unit");  // null: none
        // A map instead of fixed columns lets a row name just the roles it is about; cards()
        // compares those keys and leaves the others alone.
        QTest::addColumn<QVariantMap>("expected");
        QTest::newRow("with a unit") << "ZW-BOARD" << QVariant(QStringLiteral("Лист"))
                                     << QVariantMap{{"code", "ZW-BOARD"}, {"name", "Плита"}, {"unit", "Лист"},
                                                    {"path", "/warehouse/ZW-BOARD"}};
        QTest::newRow("no unit: an empty text") << "CORD" << QVariant() << QVariantMap{{"unit", ""}};
        // The slash must become %2F, or the route would read "16" and "2" as two segments. The
        // blank and the Cyrillic letters stay as they are.
        QTest::newRow("a code with a slash and a blank is one path segment")
            << "ЛДСП 16/2" << QVariant() << QVariantMap{{"path", "/warehouse/ЛДСП 16%2F2"}};
    }
    void cards()
    {
        QFETCH(QString, code);
        QFETCH(QVariant, unit);
        QFETCH(QVariantMap, expected);
        const StockItem item{code, QStringLiteral("Плита"),
                             unit.isNull() ? std::nullopt : std::optional<QString>(unit.toString())};
        const QVariantMap row = stockItemCardRow(item);
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QCOMPARE(row.value(it.key()), it.value());
    }

    void emptyStates_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("search");  // null: none
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("canClear");
        // QString() is a null string, which stands for no search at all. emptyStates() asks isNull
        // and not isEmpty, so a row with "" would count as a search.
        QTest::newRow("no search") << "en" << QString() << "No items" << "Stock items appear here." << false;
        QTest::newRow("no search ru") << "ru" << QString() << "Позиций нет" << "Складские позиции появятся здесь." << false;
        QTest::newRow("no search kk") << "kk" << QString() << "Позициялар жоқ" << "Қойма позициялары осында көрінеді."
                                      << false;
        QTest::newRow("a search between quotes")
            << "en" << "board" << "No items" << "No matches for \"board\"" << true;
        // Two blanks are a search like any other: they are shown untrimmed between the quotes and
        // can be cleared.
        QTest::newRow("blanks as held") << "en" << "  " << "No items" << "No matches for \"  \"" << true;
        QTest::newRow("ru guillemets") << "ru" << "стол " << "Позиций нет" << "Ничего не найдено по запросу «стол »" << true;
        // The Kazakh sentence begins with the search text, so the words cannot be made by adding
        // the text to the end of a fixed phrase.
        QTest::newRow("kk guillemets first") << "kk" << "A+B" << "Позициялар жоқ" << "«A+B» бойынша ештеңе табылмады"
                                             << true;
        // Braces and apostrophes have a meaning in message templates. The typed text must go in as
        // a plain value, without being read as a placeholder or as quoting.
        QTest::newRow("braces and quotes stay as typed")
            << "en" << "{x} 'y'" << "No items" << "No matches for \"{x} 'y'\"" << true;
    }
    void emptyStates()
    {
        QFETCH(QString, language);
        QFETCH(QString, search);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(bool, canClear);
        const auto l10n = lookupAppLocalizations(language);
        const ListEmptyState state =
            stockListEmptyState(search.isNull() ? std::nullopt : std::optional<QString>(search), *l10n);
        QCOMPARE(state.title, title);
        QCOMPARE(state.message, message);
        QCOMPARE(state.canClearFilter, canClear);
    }

    void lines_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<StockBalance>("balance");
        QTest::addColumn<QVariant>("unit");
        QTest::addColumn<StockBalanceLine>("expected");
        const QString w = QStringLiteral("Склад материалов - TZ");
        // An invalid QVariant stands for "no unit"; lines() turns it into nullopt by asking
        // isValid.
        const QVariant none;
        // 10 on hand less 10 reserved leaves 0, and here 0 already counts as short. The cards of
        // the item page differ: there a projected 0 is not marked.
        QTest::newRow("all reserved: 0 in danger, the reserve beside it")
            << "en" << StockBalance{w, 10, 10, 0} << none << StockBalanceLine{w, "0", true, "(Reserved 10)"};
        // 7 less 9 gives -2. The sign is kept, the unit follows the available quantity, and the
        // reserve in brackets has no unit.
        QTest::newRow("more reserved than on hand")
            << "en" << StockBalance{w, 7, 9, -2} << QVariant(QStringLiteral("Лист"))
            << StockBalanceLine{w, "-2" + nbsp + "Лист", true, "(Reserved 9)"};
        QTest::newRow("nothing reserved: no reserve part")
            << "en" << StockBalance{w, 12, 0, 12} << QVariant(QStringLiteral("Лист"))
            << StockBalanceLine{w, "12" + nbsp + "Лист", false, ""};
        QTest::newRow("no unit: the number alone") << "en" << StockBalance{w, 3, 1, 2} << none
                                                   << StockBalanceLine{w, "2", false, "(Reserved 1)"};
        QTest::newRow("ru decimals and its word") << "ru" << StockBalance{w, 250.5, 20, 230.5} << QVariant(QStringLiteral("м"))
                                                  << StockBalanceLine{w, "230,5" + nbsp + "м", false, "(Резерв 20)"};
        // 2 less 2.5 gives -0.5. The language's comma must appear in both numbers, in the
        // available quantity and inside the brackets.
        QTest::newRow("kk word") << "kk" << StockBalance{w, 2, 2.5, -0.5} << none
                                 << StockBalanceLine{w, "-0,5", true, "(Резерв 2,5)"};
        QTest::newRow("en grouping") << "en" << StockBalance{w, 1200, 0.25, 1199.75} << none
                                     << StockBalanceLine{w, "1,199.75", false, "(Reserved 0.25)"};
        // In binary, 0.1 + 0.2 comes out slightly above 0.3, so subtracting it from 0.3 gives
        // about -5.6e-17. The text has to be a plain "0" without a minus sign, and the reserve a
        // plain 0.3.
        QTest::newRow("a difference of rounding shows and counts as 0")
            << "en" << StockBalance{w, 0.3, 0.1 + 0.2, 0} << none << StockBalanceLine{w, "0", true, "(Reserved 0.3)"};
        // 0.0001 is above zero but would be displayed as 0. The decision to show the reserve has
        // to follow the rounded number, or the line would end in "(Reserved 0)".
        QTest::newRow("a reserve that rounds to nothing is none")
            << "en" << StockBalance{w, 4, 0.0001, 4} << none << StockBalanceLine{w, "4", false, ""};
    }
    void lines()
    {
        QFETCH(QString, language);
        QFETCH(StockBalance, balance);
        QFETCH(QVariant, unit);
        QFETCH(StockBalanceLine, expected);
        const std::optional<QString> u = unit.isValid() ? std::optional<QString>(unit.toString()) : std::nullopt;
        const StockBalanceLine line = StockBalanceLine::of(balance, u, *lookupAppLocalizations(language));
        // Compared field by field, so that a failure names the part of the line that differs.
        QCOMPARE(line.warehouse, expected.warehouse);
        QCOMPARE(line.available, expected.available);
        QCOMPARE(line.availableShort, expected.availableShort);
        QCOMPARE(line.reserved, expected.reserved);
    }

    // The unit a card gives the lines: "" is none, as the card's role has it.
    void anEmptyUnitFromTheCardIsNone()
    {
        Served s;
        s.stock->rows = {row("P", "A", 3, 0)};
        StockBalancesViewModel lines;
        lines.setItemCode(QStringLiteral("P"));
        // The card's role carries "" where an item has no unit. If that were taken for a unit, the
        // line would read "3" with a no-break space trailing behind it.
        lines.setUnit(QString());
        lines.setActive(true);
        lines.attach(&s.container);
        QVERIFY(testing::waitFor([&] { return lines.phase() == QLatin1String("content"); }));
        QCOMPARE(lines.lines()->row(0).value(QStringLiteral("available")).toString(), QStringLiteral("3"));
        // The new unit must reach lines already loaded, and at once: the text is compared without
        // a wait in between.
        lines.setUnit(QStringLiteral("шт"));
        QCOMPARE(lines.lines()->row(0).value(QStringLiteral("available")).toString(), "3" + nbsp + "шт");
    }

    // Lines are read only while shown; folding and unfolding again reads nothing; a list read
    // again reads the shown lines again, and lines not shown when next unfolded.
    void linesReadWhileShownAndAgainWithTheList()
    {
        Served s;
        s.stock->rows = {row("P", "A", 5, 2), row("P", "B", 0, 0), row("Q", "A", 1, 0)};
        // Holding the subscription keeps the list in use for the whole test, so the refresh
        // further down acts on a list that is being watched.
        const auto list = s.container.listen(warehouseControllerProvider, [](const auto&, const auto&) {});
        QVERIFY(testing::waitFor([&] { return s.container.read(warehouseControllerProvider).hasValue(); }));

        StockBalancesViewModel p;
        p.setItemCode(QStringLiteral("P"));
        p.attach(&s.container);
        // Nothing is expected to happen, so there is no condition to wait for. Running the event
        // loop for a while gives an unwanted read the chance to show up in the count.
        testing::spin(20);
        QCOMPARE(p.phase(), QStringLiteral("start"));
        QCOMPARE(s.reads(QStringLiteral("P")), 0);

        p.setActive(true);
        QCOMPARE(p.phase(), QStringLiteral("loading"));
        QVERIFY(testing::waitFor([&] { return p.phase() == QLatin1String("content"); }));
        QCOMPARE(p.lines()->count(), 1);  // nothing on hand and nothing projected: not a line
        QCOMPARE(s.reads(QStringLiteral("P")), 1);

        p.setActive(false);
        QCOMPARE(p.phase(), QStringLiteral("start"));
        p.setActive(true);
        // Unfolding again must give "content" at once, without passing through "loading": the
        // lines come from the cache, and the count stays at 1.
        QCOMPARE(p.phase(), QStringLiteral("content"));
        testing::spin(20);
        QCOMPARE(s.reads(QStringLiteral("P")), 1);

        StockBalancesViewModel q;  // unfolded once, then folded
        q.setItemCode(QStringLiteral("Q"));
        q.setActive(true);
        q.attach(&s.container);
        QVERIFY(testing::waitFor([&] { return q.phase() == QLatin1String("content"); }));
        q.setActive(false);

        // P now has all 5 reserved, which leaves 0 available. Its line stays, because there is
        // still stock on hand, and turns short. Q changes too, so its cached lines are out of date
        // as well.
        s.stock->rows = {row("P", "A", 5, 5), row("Q", "A", 2, 0)};
        testing::await(s.container.notifier(warehouseControllerProvider)->refresh());
        QVERIFY(testing::waitFor([&] { return s.reads(QStringLiteral("P")) == 2; }));
        // The phase alone is not enough here: the old content may remain on show while the new
        // read is under way. Only with loading() false are the lines those of the second answer.
        QVERIFY(testing::waitFor([&] { return p.phase() == QLatin1String("content") && !p.state()->loading(); }));
        QCOMPARE(p.lines()->row(0).value(QStringLiteral("available")).toString(), QStringLiteral("0"));
        QCOMPARE(p.lines()->row(0).value(QStringLiteral("availableShort")).toBool(), true);
        testing::spin(20);
        QCOMPARE(s.reads(QStringLiteral("Q")), 1);  // folded: nothing read until unfolded
        // The list's refresh also outdated the lines of the folded card. Unfolding it therefore
        // costs a second request, where the unfolding of P before the refresh cost none.
        q.setActive(true);
        QVERIFY(testing::waitFor([&] { return s.reads(QStringLiteral("Q")) == 2; }));
    }

    // A failed read shows the failure (no retry of its own) and stays for that code: folding and
    // unfolding shows it again without a request.
    void aFailureStaysForItsCode()
    {
        Served s;
        s.stock->failing = true;
        StockBalancesViewModel p;
        p.setItemCode(QStringLiteral("P"));
        p.setActive(true);
        p.attach(&s.container);
        QVERIFY(testing::waitFor([&] { return p.phase() == QLatin1String("error"); }));
        QCOMPARE(p.state()->errorKind(), QStringLiteral("permission"));
        QCOMPARE(p.lines()->count(), 0);
        // The number is taken from the fake instead of being assumed, since the point is that
        // folding and unfolding adds no request to it.
        const int reads = s.reads(QStringLiteral("P"));
        p.setActive(false);
        p.setActive(true);
        QVERIFY(testing::waitFor([&] { return p.phase() == QLatin1String("error"); }));
        testing::spin(20);
        QCOMPARE(s.reads(QStringLiteral("P")), reads);
    }

    void noLinesAtAll()
    {
        // The position is written out in full because row() would project 0 less 2 as -2, and a
        // projected quantity other than 0 would make it a line.
        Served s;
        // Nothing on hand and nothing projected: no line, whatever is reserved.
        s.stock->rows = {StockPosition{QStringLiteral("E"), QStringLiteral("E"), QStringLiteral("A"), 0, 2, 0, std::nullopt}};
        StockBalancesViewModel e;
        e.setItemCode(QStringLiteral("E"));
        e.setActive(true);
        e.attach(&s.container);
        // An answer without lines has a phase of its own, "empty", distinct from "start", where
        // nothing has been asked for yet.
        QVERIFY(testing::waitFor([&] { return e.phase() == QLatin1String("empty"); }));
        QCOMPARE(e.lines()->count(), 0);
    }

    // The list's view model: the search as the notifier holds it, the empty words following it,
    // "Clear filter" to none, and which cards are unfolded.
    void theListFollowsTheSearch()
    {
        Served s;
        s.stock->rows = {row("P", "A", 1, 0)};
        WarehouseViewModel vm;
        vm.attach(&s.container);
        QVERIFY(testing::waitFor([&] { return vm.rows()->count() == 1; }));
        QCOMPARE(vm.query(), QString());
        QCOMPARE(vm.emptyMessage(), QStringLiteral("Stock items appear here."));
        QVERIFY(!vm.canClearFilter());

        // The blanks around the word check that the search is held as typed: the provider, the
        // query and the message must all carry them, and at once, before the list has answered.
        vm.setQuery(QStringLiteral(" nothing "));
        QCOMPARE(s.container.read(itemSearchProvider), std::optional<QString>(QStringLiteral(" nothing ")));
        QCOMPARE(vm.query(), QStringLiteral(" nothing "));
        // Both conditions are needed: the count by itself could be 0 while the new search is still
        // being read.
        QVERIFY(testing::waitFor([&] { return !vm.rows()->loading() && vm.rows()->count() == 0; }));
        QCOMPARE(vm.emptyTitle(), QStringLiteral("No items"));
        QCOMPARE(vm.emptyMessage(), QStringLiteral("No matches for \" nothing \""));
        QVERIFY(vm.canClearFilter());

        vm.clearFilter();
        // Clearing sets the search back to nullopt and not to an empty text, which would still
        // count as a search and keep the filter's message on the page.
        QCOMPARE(s.container.read(itemSearchProvider), std::nullopt);
        QCOMPARE(vm.query(), QString());
        QVERIFY(testing::waitFor([&] { return vm.rows()->count() == 1; }));
        QVERIFY(!vm.canClearFilter());

        QCOMPARE(vm.expandedCodes(), QStringList());
        vm.toggle(QStringLiteral("P"));
        // Q is not among the rows, and still it is remembered: the unfolded codes are kept apart
        // from the list. A second toggle of P takes out that code alone.
        vm.toggle(QStringLiteral("Q"));
        QCOMPARE(vm.expandedCodes(), (QStringList{"P", "Q"}));
        vm.toggle(QStringLiteral("P"));
        QCOMPARE(vm.expandedCodes(), QStringList{"Q"});
    }
};

TAVRIN_TEST_MAIN(StockListTest)

}  // namespace stock_list_test

#include "stock_list_test.moc"
