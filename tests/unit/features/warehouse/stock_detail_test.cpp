// The item page and the receive-delivery dialog: what they show of a detail and of the open
// purchase orders, what the dialog does with each answer, and the view models over a scripted
// stock server and scripted order lists.
#include "core/api/frappe_exception.h"
#include "core/config/app_config.h"
#include "core/di/container.h"
#include "features/warehouse/application/warehouse_controller.h"
#include "features/warehouse/application/warehouse_providers.h"
#include "features/warehouse/presentation/receive_delivery_view_model.h"
#include "features/warehouse/presentation/stock_detail_content.h"
#include "features/warehouse/presentation/stock_detail_view_model.h"
#include "l10n/app_localizations.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QSignalSpy>
#include <QTest>
#include <qcoro/qcorotimer.h>

// The macro specialises a Qt template, so it stands at global scope, ahead of the test namespace.
// The data tables need it to carry an order, and a list of orders, from addColumn to QFETCH.
Q_DECLARE_METATYPE(ReceivablePurchaseOrder)

namespace stock_detail_test {

using namespace std::chrono_literals;

namespace {

// The formatted numbers and amounts hold no-break spaces. The tests turn them into plain blanks
// before comparing, so the expected texts can be typed with the space bar.
const QString nbsp = QStringLiteral("\u00A0");

// Answers every search with the same rows and counts the searches per text.
class FakeStock : public StockRepository {
public:
    // The base gets no client: the override below answers from rows and never reaches for it.
    FakeStock() : StockRepository(nullptr) {}
    QList<StockPosition> rows;
    // Mutable because fetchStock is const and still has to count. The key is the search text
    // exactly as it arrived, with "" for no search.
    mutable QMap<QString, int> reads;

    // The read is counted before the coroutine suspends, so a count means a request started, not
    // an answer received. The rows are looked up after the sleep, so a test that swaps them must
    // do so before it triggers the next read.
    QCoro::Task<StockPage> fetchStock(std::optional<QString> search, int pageSize, int offset) const override
    {
        reads[search.value_or(QString())] += 1;
        // The pause makes the answer arrive through the event loop. Without it a view model could
        // go straight to "content" and the checks for "loading" right after attach or refresh
        // would fail.
        co_await QCoro::sleepFor(1ms);
        // The second value is the size of the whole result, not of the page: 2 rows asked for with
        // offset 0 and page size 1 give one row and a total of 2.
        co_return StockPage{rows.mid(offset, pageSize), int(rows.size())};
    }
};

// "warehouse|actual|reserved|projected" of item "P".
QList<StockPosition> positions(const QStringList& lines, const std::optional<QString>& unit = std::nullopt)
{
    // "B|0|2|-2" becomes warehouse B with 0 on hand, 2 reserved and -2 projected. The projected
    // number is taken as written, never worked out, so a row may disagree with its own difference.
    // Each line needs all four fields, since they are indexed without a check, and a dot as the
    // decimal sign, whatever the language under test.
    QList<StockPosition> out;
    for (const QString& line : lines) {
        const QStringList f = line.split(QLatin1Char('|'));
        out.append(StockPosition{QStringLiteral("P"), QStringLiteral("Петля"), f[0], f[1].toDouble(), f[2].toDouble(),
                                 f[3].toDouble(), unit});
    }
    return out;
}

std::shared_ptr<const AppLocalizations> texts(const QString& language) { return lookupAppLocalizations(language); }

// Has to run before a view model is attached to the container, so that the first read already
// meets the fake. The container and the caller share the one fake: a test changes rows or looks at
// reads through the returned pointer, and the provider sees the same object.
std::shared_ptr<FakeStock> serve(di::Container& c, QList<StockPosition> rows)
{
    auto fake = std::make_shared<FakeStock>();
    fake->rows = std::move(rows);
    c.overrideWithValue(stockRepositoryProvider, std::static_pointer_cast<StockRepository>(fake));
    c.overrideWithValue(appLocalizationsProvider, texts(QStringLiteral("en")));
    return fake;
}

// The received argument is a percentage, not a quantity. The defaults describe the barest order:
// no supplier, no date, nothing received and no total, so a row of the table names just what it is
// about.
ReceivablePurchaseOrder order(QString name, std::optional<QString> supplier = std::nullopt,
                              std::optional<QString> expected = std::nullopt, double received = 0, double total = 0)
{
    return {std::move(name), std::move(supplier), std::move(expected), received, total};
}

}  // namespace

// Qt Test runs the private slots, and a slot with a _data partner once per row of its table. The
// view model tests build their own container each time, so no cached read passes from one to the
// next. Q_OBJECT in a source file is why the .moc is included at the end.
class StockDetailTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // --- the page's texts and tones -------------------------------------------------------------

    void pageOfADetail_data()
    {
        // The values of each row below are streamed in the order of these columns, while QFETCH
        // finds them by name and type. A column that is added, moved or retyped must change in all
        // three places.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("unit");         // "" for none
        QTest::addColumn<bool>("deficit");
        QTest::addColumn<QString>("totals");       // actual|reserved|projected|tone
        QTest::addColumn<QStringList>("cards");    // warehouse|short|actual|reserved|projected

        // The totals are sums over the rows: 5+0, 2+2 and 3-2 give 5, 4 and 1. The deficit flag
        // follows the single rows and the tone follows the sum, so one warehouse at -2 sets the
        // flag while the total of 1 stays in success.
        QTest::newRow("3 and -2: short header and second card, total 1 in success")
            << "en" << QStringList{"A|5|2|3", "B|0|2|-2"} << "" << true << "5|4|1|success"
            << QStringList{"A|no|5|2|3", "B|yes|0|2|-2"};
        // A projected 0 is not short on this page: only the row at -1 is marked. The sum -1+0 is
        // below zero, which turns the tone to danger.
        QTest::newRow("-1 and 0: total -1 in danger")
            << "en" << QStringList{"A|0|1|-1", "B|0|0|0"} << "" << true << "0|1|-1|danger"
            << QStringList{"A|yes|0|1|-1", "B|no|0|0|0"};
        // Unlike the unfolded lines of the warehouse list, the page keeps warehouses that hold
        // nothing, so both zero rows must come out as cards.
        QTest::newRow("rows of zeros are listed, no deficit")
            << "en" << QStringList{"A|0|0|0", "B|0|0|0"} << "" << false << "0|0|0|success"
            << QStringList{"A|no|0|0|0", "B|no|0|0|0"};
        QTest::newRow("with a unit: after every card quantity, never in the header")
            << "en" << QStringList{"A|12.5|0|12.5"} << "шт" << false << "12.5|0|12.5|success"
            << QStringList{"A|no|12.5 шт|0 шт|12.5 шт"};
        // The input is always written with a dot; the comma and the digit grouping come from the
        // language. 1234.5 reads "1 234,5", whichever no-break space the formatter puts between
        // the thousands.
        QTest::newRow("the language's decimal form") << "ru" << QStringList{"A|1234.5|0.25|1234.25"} << "" << false
                                                     << "1 234,5|0,25|1 234,25|success"
                                                     << QStringList{"A|no|1 234,5|0,25|1 234,25"};
    }
    void pageOfADetail()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, rows);
        QFETCH(QString, unit);
        QFETCH(bool, deficit);
        QFETCH(QString, totals);
        QFETCH(QStringList, cards);
        // A QString column cannot hold "no value", so the table writes "" and this line turns it
        // back into nullopt. The later comparison of page.unit then tells a missing unit from an
        // empty one.
        const auto uom = unit.isEmpty() ? std::nullopt : std::optional<QString>(unit);
        const StockItemDetail detail = StockItemDetail::of(QStringLiteral("P"), positions(rows, uom));
        const StockDetailContent page = StockDetailContent::of(detail, *texts(language));
        // The text is taken by value, so the page's own strings stay as they were. Both the
        // no-break space and the narrow one, U+202F, are replaced, because either may serve as a
        // separator.
        auto plain = [](QString text) { return text.replace(nbsp, QStringLiteral(" ")).replace(QChar(0x202F), ' '); };
        QCOMPARE(page.code, QStringLiteral("P"));
        QCOMPARE(page.name, QStringLiteral("Петля"));
        QCOMPARE(page.unit, uom);
        QCOMPARE(page.hasDeficit, deficit);
        QCOMPARE(plain(QStringList{page.totalActual, page.totalReserved, page.totalProjected, page.projectedTone}.join('|')),
                 totals);
        QStringList shown;
        // Each card is folded into one string and the lists are compared whole, so a missing,
        // extra or reordered card fails as surely as a wrong number.
        for (const StockBalanceCard& c : page.cards)
            shown.append(plain(QStringList{c.warehouse, c.isShort ? "yes" : "no", c.actual, c.reserved, c.projected}.join('|')));
        QCOMPARE(shown, cards);
    }

    // --- the dialog's rows and outcomes ---------------------------------------------------------

    void orderRows_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<ReceivablePurchaseOrder>("order");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("amount");

        // 66.6 is rounded to 67%, and the ISO date is put in the English form. The parts of the
        // subtitle are joined by a dot sign, and the order's name leads them because the supplier
        // has taken the title.
        QTest::newRow("everything") << "en"
                                    << order("PO-1", QStringLiteral("ТОО «КазДСП»"), QStringLiteral("2026-12-18"), 66.6, 12500.5)
                                    << "ТОО «КазДСП»" << "PO-1 • Expected: Dec 18, 2026 • 67%" << "12,500.5 ₸";
        // Each absent part drops out together with its separator: no date, 0 received and a total
        // of 0 leave the bare name as subtitle and an empty amount.
        QTest::newRow("no supplier: the name; nothing else") << "en" << order("PO-2") << "PO-2" << "PO-2" << "";
        // The half pins the rounding: 12.5 has to go up to 13, where rounding halves to even would
        // give 12.
        QTest::newRow("12.5 received reads 13%") << "en" << order("PO-3", {}, {}, 12.5) << "PO-3" << "PO-3 • 13%" << "";
        // The narrow no-break space before the last letter is spelled out as an escape because the
        // subtitle is compared as it is; only the amount has its spaces evened out.
        QTest::newRow("a date in the language's form")
            << "ru" << order("PO-6", {}, QStringLiteral("2026-12-18")) << "PO-6"
            << QStringLiteral("PO-6 • Ожидается: 18 дек. 2026\u202Fг.") << "";
        QTest::newRow("a date the client cannot read, as sent; a total of 0")
            << "ru" << order("PO-4", QStringLiteral("Поставщик"), QStringLiteral("18.12.2026"), 0, 0) << "Поставщик"
            << "PO-4 • Ожидается: 18.12.2026" << "";
        QTest::newRow("a total in the language's form") << "kk" << order("PO-5", {}, {}, 0, 201600) << "PO-5" << "PO-5"
                                                        << "201 600 ₸";
    }
    void orderRows()
    {
        QFETCH(QString, language);
        QFETCH(ReceivablePurchaseOrder, order);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QFETCH(QString, amount);
        // QString::replace changes the string it is called on, which is why the amount is copied
        // into a temporary further down before its no-break spaces are replaced.
        const ReceivableOrderRow row = ReceivableOrderRow::of(order, *texts(language));
        QCOMPARE(row.name, order.name);
        QCOMPARE(row.title, title);
        QCOMPARE(row.subtitle, subtitle);
        QCOMPARE(QString(row.amount).replace(nbsp, QStringLiteral(" ")), amount);
    }

    void outcomes_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("receipt");  // "" for none
        QTest::addColumn<QString>("message");  // "" for none
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("refresh");

        // Once a receipt is named, the notice is built around its number and the server's own
        // message, "Receipt booked.", is not shown.
        QTest::newRow("booked") << "en" << "received" << "MAT-PRE-1" << "Receipt booked." << "Purchase receipt MAT-PRE-1 booked"
                                << true;
        QTest::newRow("booked, Kazakh") << "kk" << "received" << "MAT-PRE-1" << "" << "MAT-PRE-1 түсімі қабылданды" << true;
        // Nothing was booked here, yet refresh is true: the order was already received in full.
        // The server's message wins over the client's wording, which the next row shows for an
        // answer without one.
        QTest::newRow("nothing outstanding, its message") << "en" << "nothing_outstanding" << "" << "All in."
                                                          << "All in." << true;
        QTest::newRow("nothing outstanding, no message")
            << "en" << "nothing_outstanding" << "" << "" << "All items on this purchase order are already received" << true;
        // A refusal leaves refresh false. It shows the server's reason where there is one; the row
        // below has none and falls back on the general text of the language.
        QTest::newRow("refused with a message") << "en" << "blocked" << "" << "Closed order." << "Closed order." << false;
        QTest::newRow("unknown, no message") << "ru" << "unknown" << "" << "" << "Не удалось принять поставку" << false;
    }
    void outcomes()
    {
        QFETCH(QString, language);
        QFETCH(QString, status);
        QFETCH(QString, receipt);
        QFETCH(QString, message);
        QFETCH(QString, notice);
        QFETCH(bool, refresh);
        const auto none = [](const QString& s) { return s.isEmpty() ? std::nullopt : std::optional<QString>(s); };
        const ReceiptOutcome outcome = ReceiptOutcome::of({status, none(receipt), none(message)}, *texts(language));
        QCOMPARE(outcome.notice, notice);
        QCOMPARE(outcome.refresh, refresh);
    }

    void anEmptyAnswerReadsUnknown()
    {
        // An answer without any field must not throw while it is parsed. It ends in the same
        // general refusal as an unknown status, with no refresh.
        const ReceiptOutcome outcome = ReceiptOutcome::of(ReceiptResult::fromJson(Json::object()), *texts("en"));
        QCOMPARE(outcome, (ReceiptOutcome{QStringLiteral("Cannot Receive Delivery"), false}));
        QCOMPARE(ReceiptOutcome::queued(*texts("en")),
                 (ReceiptOutcome{QStringLiteral("No connection. The command is waiting to be sent."), true}));
    }

    // --- the page's view model --------------------------------------------------------------------

    // The name comes with the detail and stays while the detail is read again; a refresh drops the
    // item's cached warehouse lines with it.
    void pageFollowsTheDetail()
    {
        di::Container c(retryPolicy);
        auto fake = serve(c, positions({"A|5|0|5", "B|1|0|-1"}));
        StockDetailViewModel page;
        // The code may be set before the container is there: nothing is read until attach, so the
        // name is still empty.
        page.setItemCode(QStringLiteral("P"));
        QCOMPARE(page.itemName(), QString());  // nothing before the container
        page.attach(&c);
        QCOMPARE(page.phase(), QStringLiteral("loading"));
        QCOMPARE(page.itemName(), QString());
        QVERIFY(testing::waitFor([&] { return page.phase() == QLatin1String("content"); }));
        QCOMPARE(page.itemName(), QStringLiteral("Петля"));
        QCOMPARE(page.balances()->count(), 2);
        // Row 1 is warehouse B, projected at -1. With 5 from A the sum is 4, hence the deficit
        // together with the success tone just below.
        QCOMPARE(page.balances()->row(1).value(QStringLiteral("isShort")).toBool(), true);
        QVERIFY(page.hasDeficit());
        QCOMPARE(page.projectedTone(), QStringLiteral("success"));
        QVERIFY(page.unit().isNull());

        // Fills the cache of warehouse lines, so that the refresh has something to drop. The count
        // is taken after this read, which makes the later +1 and +2 independent of how many
        // requests came before.
        testing::await(c.future(stockBalancesProvider(QStringLiteral("P"))));
        const int before = fake->reads.value(QStringLiteral("P"));
        fake->rows = positions({"A|5|0|5"});
        page.refresh();
        QCOMPARE(page.phase(), QStringLiteral("loading"));
        QCOMPARE(page.itemName(), QStringLiteral("Петля"));
        QVERIFY(testing::waitFor([&] { return page.phase() == QLatin1String("content"); }));
        QCOMPARE(page.balances()->count(), 1);
        QVERIFY(!page.hasDeficit());
        // The refresh itself costs one request, for the detail. The lines are not fetched along
        // with it; had they stayed cached, the last count would stop at before + 1 instead of
        // reaching before + 2.
        QCOMPARE(fake->reads.value(QStringLiteral("P")), before + 1);
        // The lines went with the old detail: read again when next asked for.
        testing::await(c.future(stockBalancesProvider(QStringLiteral("P"))));
        QCOMPARE(fake->reads.value(QStringLiteral("P")), before + 2);
    }

    void anUnknownCodeIsNotFound()
    {
        di::Container c(retryPolicy);
        auto fake = serve(c, {});
        StockDetailViewModel page;
        // The slash, blank and question mark are characters that URL encoding would change. The
        // fake's keys then show the text the repository was given, and that no other spelling was
        // tried.
        page.setItemCode(QStringLiteral("ЛДСП 16/2?"));
        page.attach(&c);
        QVERIFY(testing::waitFor([&] { return page.phase() == QLatin1String("error"); }));
        QCOMPARE(page.state()->errorKind(), QStringLiteral("notFound"));
        QCOMPARE(page.state()->error(), QStringLiteral("Stock item ЛДСП 16/2? not found"));
        QCOMPARE(page.itemName(), QString());
        QCOMPARE(fake->reads.keys(), QStringList{QStringLiteral("ЛДСП 16/2?")});  // searched as it stands
    }

    // --- the dialog's list ------------------------------------------------------------------------

    void dialogList_data()
    {
        QTest::addColumn<QList<ReceivablePurchaseOrder>>("orders");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("phase");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<bool>("canSubmit");

        QTest::newRow("loaded: the first chosen")
            << QList<ReceivablePurchaseOrder>{order("PO-1"), order("PO-2")} << false << "content" << "PO-1" << true;
        QTest::newRow("empty: nothing to submit") << QList<ReceivablePurchaseOrder>{} << false << "empty" << "" << false;
        QTest::newRow("failed") << QList<ReceivablePurchaseOrder>{} << true << "error" << "" << false;
    }
    void dialogList()
    {
        QFETCH(QList<ReceivablePurchaseOrder>, orders);
        QFETCH(bool, fails);
        QFETCH(QString, phase);
        QFETCH(QString, selected);
        QFETCH(bool, canSubmit);
        di::Container c;  // a failed read stays failed until "Try again"
        c.overrideWithValue(appLocalizationsProvider, texts(QStringLiteral("en")));
        int reads = 0;
        // The provider's body is replaced, not its value, so every run of it is counted. A null
        // exception pointer stands for success, and otherwise the later answer fails with the
        // given error.
        c.overrideWith(receivablePurchaseOrdersProvider,
                       [&reads, orders, fails](di::Ref) {
                           ++reads;
                           // A read started by "Try again" may still be asleep when the row's
                           // container goes: the answer keeps its own copies.
                           return testing::answerLater(
                               orders, fails ? std::make_exception_ptr(ServerFailure(QStringLiteral("Stock server down"))) : nullptr);
                       });
        {
            // The inner scope ends the first dialog before the second is opened, as closing it
            // would. Both use the same container, so a list still cached there would show up as a
            // missing second read.
            ReceiveDeliveryViewModel dialog;
            dialog.attach(&c);
            QCOMPARE(dialog.phase(), QStringLiteral("loading"));
            QVERIFY(!dialog.canSubmit());
            // Waits for the end of "loading" rather than for the expected phase, so a wrong phase
            // is reported by the comparison below with both values instead of as a timeout.
            QVERIFY(testing::waitFor([&] { return dialog.phase() != QLatin1String("loading"); }));
            QCOMPARE(dialog.phase(), phase);
            QCOMPARE(dialog.selected(), selected);
            QCOMPARE(dialog.canSubmit(), canSubmit);
            QCOMPARE(dialog.rows()->count(), int(orders.size()));
            if (fails) {
                QCOMPARE(dialog.orders()->error(), QStringLiteral("Stock server down"));
                dialog.retry();
                QVERIFY(testing::waitFor([&] { return reads == 2; }));
                // "Try again" has already brought the count to 2. Going on to the second opening
                // would make the check for exactly 2 reads meaningless for this row.
                return;
            }
            if (!orders.isEmpty()) {
                dialog.select(QString());  // an empty choice is ignored
                QCOMPARE(dialog.selected(), QStringLiteral("PO-1"));
                dialog.select(QStringLiteral("PO-2"));
                QCOMPARE(dialog.selected(), QStringLiteral("PO-2"));
            }
        }
        // Each opening reads the orders afresh.
        testing::spin(20);
        ReceiveDeliveryViewModel again;
        again.attach(&c);
        // One read belongs to the first dialog and one to this one. If the orders were kept
        // between openings, the count would stay at 1 and the wait would run out.
        QVERIFY(testing::waitFor([&] { return reads == 2; }));
    }
};

TAVRIN_TEST_GUILESS_MAIN(StockDetailTest)

}  // namespace stock_detail_test

#include "stock_detail_test.moc"
