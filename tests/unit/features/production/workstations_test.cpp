// The workstations screen's cards as read from the server's rows: the waiting count in each
// language's plural forms, and a queued operation's title, subtitle, status, quantity, due date,
// minutes and what the completion dialog is given; what the list and the queue show for each state
// of their reads.
#include "core/json/json.h"
#include "features/production/domain/station_operation.h"
#include "features/production/domain/workstation_item.h"
#include "features/production/presentation/workstations_content.h"
#include "features/production/presentation/workstations_view_model.h"
#include "l10n/app_localizations.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QSignalSpy>
#include <QTest>

namespace workstations_test {

// Fixtures are written with ' for " (moc skips files whose raw strings hold JSON quotes).
using testing::j;

// Qt Test runs each `_data` slot first to fill a table, then calls the slot of the same name once
// per row, where QFETCH reads a column by name. The column names and C++ types must match in both
// halves, and a row's values must be streamed in the order of the addColumn calls.
class WorkstationsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void waitingCount_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("waiting");

        QTest::newRow("en one") << "en" << "{'name':'Saw','waiting':1}" << "Saw" << "1 operation";
        QTest::newRow("en other") << "en" << "{'name':'Saw','waiting':4}" << "Saw" << "4 operations";
        QTest::newRow("en none") << "en" << "{'name':'Saw','waiting':0}" << "Saw" << "0 operations";
        // Russian picks the noun's form by the last digits: 31 ends in 1 and takes the singular,
        // 42 ends in 2 and takes the "few" form, and 14 takes the "many" form although it ends in
        // 4, because 11 to 14 are exceptions.
        QTest::newRow("ru one, 31") << "ru" << "{'name':'Пила','waiting':31}" << "Пила" << "31 операция";
        QTest::newRow("ru few, 42") << "ru" << "{'name':'Пила','waiting':42}" << "Пила" << "42 операции";
        QTest::newRow("ru many, 14") << "ru" << "{'name':'Пила','waiting':14}" << "Пила" << "14 операций";
        QTest::newRow("ru none") << "ru" << "{'name':'Пила','waiting':0}" << "Пила" << "0 операций";
        QTest::newRow("kk every count") << "kk" << "{'name':'Ара','waiting':7}" << "Ара" << "7 операция";
        // The count is truncated, not rounded: 3.8 gives 3, where rounding would give 4.
        QTest::newRow("a fraction is cut") << "en" << "{'name':'Saw','waiting':3.8}" << "Saw" << "3 operations";
        // A number sent as text is converted before the plural is chosen, so '2' gets the "few"
        // form just as a numeric 2 does.
        QTest::newRow("a count as text") << "ru" << "{'name':'Пила','waiting':'2'}" << "Пила" << "2 операции";
        // A missing count reads as 0 and the card still has its text; the read does not fail.
        QTest::newRow("no count") << "en" << "{'name':'Saw'}" << "Saw" << "0 operations";
    }
    void waitingCount()
    {
        QFETCH(QString, language);
        QFETCH(QString, row);
        QFETCH(QString, name);
        QFETCH(QString, waiting);
        // The texts come from the row's language code, so the expected strings do not depend on
        // the locale of the machine that runs the test.
        const auto l10n = lookupAppLocalizations(language);
        const WorkstationCardContent card = WorkstationCardContent::of(WorkstationItem::fromJson(j(row)), *l10n);
        QCOMPARE(card.name, name);
        QCOMPARE(card.waitingText, waiting);
    }

    void quantity_data()
    {
        QTest::addColumn<double>("completed");
        QTest::addColumn<double>("order");
        QTest::addColumn<QString>("text");

        // With nothing completed only the order quantity is shown; the "completed / order" pair
        // needs a completed quantity above zero.
        QTest::newRow("nothing completed") << 0.0 << 10.0 << "10 шт";
        // Each side is truncated by itself: 2.6 gives 2 and 10.9 gives 10. Rounding would give "3
        // / 11".
        QTest::newRow("part completed, both cut") << 2.6 << 10.9 << "2 / 10 шт";
        // The choice between one number and the pair is made on the raw value, before the cut: 0.4
        // is above zero, so the pair appears even though it prints as 0.
        QTest::newRow("under one completed still shows the pair") << 0.4 << 5.0 << "0 / 5 шт";
        QTest::newRow("a negative completion counts as none") << -1.0 << 5.0 << "5 шт";
        QTest::newRow("no order quantity") << 0.0 << 0.0 << "0 шт";
        QTest::newRow("all completed") << 12.0 << 12.0 << "12 / 12 шт";
        // 1.0e300 fits no integer type, and casting such a double straight to an integer is
        // undefined in C++. The expected text is 0 on the completed side, still as a pair because
        // the raw value is above zero.
        QTest::newRow("a number beyond any count") << 1.0e300 << 3.0 << "0 / 3 шт";
    }
    void quantity()
    {
        QFETCH(double, completed);
        QFETCH(double, order);
        QFETCH(QString, text);
        QCOMPARE(stationQuantity(completed, order), text);
    }

    void operationCard_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("title");
        QTest::addColumn<std::optional<QString>>("subtitle");
        QTest::addColumn<std::optional<QString>>("status");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<std::optional<QString>>("due");
        QTest::addColumn<std::optional<QString>>("minutes");
        QTest::addColumn<QString>("label");

        // The << of a test row takes its type from the argument, and that type must be the
        // column's. A bare literal would be stored as a QString, so the optional columns need
        // std::optional<QString> spelled out, or this empty one.
        const std::optional<QString> none;
        // The item's name wins over its code for the subtitle, the server's "Work in Progress"
        // becomes the label "In Progress", and the planned 24.9 minutes are cut to 24.
        QTest::newRow("everything set")
            << "en"
            << "{'name':'OP-1','work_order':'WO-1','operation':'Cutting','status':'Work in Progress','completed_qty':2.6,"
               "'planned_minutes':24.9,'item':'DESK','item_name':'Office desk','order_qty':10,'due_on':'2027-01-04'}"
            << "Cutting" << std::optional<QString>("Office desk") << std::optional<QString>("In Progress")
            << "Quantity: 2 / 10 шт" << std::optional<QString>("Due: Jan 4, 2027") << std::optional<QString>("24 min")
            << "Cutting";
        // Statuses the client knows, and dates, in the active language.
        QTest::newRow("ru: status label and date")
            << "ru" << "{'name':'OP-7','work_order':'WO-7','status':'Work in Progress','order_qty':1,'due_on':'2026-12-31'}"
            << "OP-7" << none << std::optional<QString>("В работе") << "Количество: 1 шт"
            << std::optional<QString>(QStringLiteral("Срок: 31 дек. 2026\u202Fг.")) << none << "OP-7";
        // The status is recognised in spite of its lower case and surrounding blanks. The date
        // holds U+202F, a narrow no-break space, which an ordinary space in the expected text
        // would not match.
        QTest::newRow("kk: status label and date")
            << "kk" << "{'name':'OP-8','work_order':'WO-8','status':' pending ','order_qty':1,'due_on':'2026-12-31'}"
            << "OP-8" << none << std::optional<QString>("Күтілуде") << "Саны: 1 шт"
            << std::optional<QString>(QStringLiteral("Мерзімі: 2026\u202Fж. 31 жел.")) << none << "OP-8";
        // Without an operation the title and the label both fall back to the row's name, and the
        // absent parts are missing optionals, not empty texts.
        QTest::newRow("no label, item, date or minutes")
            << "en" << "{'name':'OP-2','work_order':'WO-2','completed_qty':0,'order_qty':3}"
            << "OP-2" << none << none << "Quantity: 3 шт" << none << none << "OP-2";
        // A blank item name counts as missing, so the code is used. The 0.9 minutes are above zero
        // and are therefore shown, cut to 0; compare the next row, where exactly 0 shows nothing.
        QTest::newRow("the item code when it has no name")
            << "ru" << "{'name':'OP-3','work_order':'WO-3','item':'DESK','item_name':'  ','order_qty':1,'planned_minutes':0.9}"
            << "OP-3" << std::optional<QString>("DESK") << none << "Количество: 1 шт" << none
            << std::optional<QString>("0 мин") << "OP-3";
        QTest::newRow("minutes at zero are left out")
            << "kk" << "{'name':'OP-4','work_order':'WO-4','operation':'Сборка','planned_minutes':0,'due_on':'завтра',"
               "'completed_qty':1,'order_qty':4}"
            << "Сборка" << none << none << "Саны: 1 / 4 шт" << std::optional<QString>("Мерзімі: завтра") << none << "Сборка";
        // Quantities and minutes sent as text are read as numbers here too: '45' gives 45 minutes
        // and '6' an order of 6.
        QTest::newRow("a status the client does not know, as sent")
            << "ru" << "{'name':'OP-5','work_order':'WO-5','status':'На паузе','planned_minutes':'45','order_qty':'6'}"
            << "OP-5" << none << std::optional<QString>("На паузе") << "Количество: 6 шт" << none
            << std::optional<QString>("45 мин") << "OP-5";
        QTest::newRow("a due date that is no date, as sent")
            << "en" << "{'name':'OP-6','work_order':'WO-6','due_on':'next week','order_qty':2}"
            << "OP-6" << none << none << "Quantity: 2 шт" << std::optional<QString>("Due: next week") << none << "OP-6";
    }
    void operationCard()
    {
        QFETCH(QString, language);
        QFETCH(QString, row);
        QFETCH(QString, title);
        QFETCH(std::optional<QString>, subtitle);
        QFETCH(std::optional<QString>, status);
        QFETCH(QString, quantity);
        QFETCH(std::optional<QString>, due);
        QFETCH(std::optional<QString>, minutes);
        QFETCH(QString, label);
        const auto l10n = lookupAppLocalizations(language);
        // Kept in a variable because the card's work order and quantities are compared with it
        // further down.
        const StationOperation operation = StationOperation::fromJson(j(row));
        const StationOperationCardContent card = StationOperationCardContent::of(operation, *l10n);
        QCOMPARE(card.title, title);
        // Compared as texts (none as "-") so that a difference prints.
        const auto shown = [](const std::optional<QString>& text) { return text.value_or(QStringLiteral("-")); };
        QCOMPARE(shown(card.subtitle), shown(subtitle));
        QCOMPARE(shown(card.status), shown(status));
        QCOMPARE(card.quantityText, quantity);
        QCOMPARE(shown(card.dueText), shown(due));
        QCOMPARE(shown(card.minutesText), shown(minutes));
        QCOMPARE(card.label, label);
        QCOMPARE(card.workOrder, operation.workOrder);
        // The dialog gets the raw quantities: it proposes what is left itself.
        QCOMPARE(card.completedQty, operation.completedQty);
        QCOMPARE(card.orderQty, operation.orderQty);
        // QML reads a missing text as "".
        const QVariantMap map = card.toMap();
        // value() gives an invalid QVariant for an absent key, and its toString() is empty, so
        // this holds whether toMap() leaves a missing text out or stores it empty.
        QCOMPARE(map.value(QStringLiteral("subtitle")).toString(), subtitle.value_or(QString()));
        QCOMPARE(map.value(QStringLiteral("minutesText")).toString(), minutes.value_or(QString()));
    }

    // The list of workstations and a workstation's queue show their reads alike: a failure wins
    // over what was read before, a reload keeps the rows on screen.
    void phases_data()
    {
        QTest::addColumn<QString>("read");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("phase");

        QTest::newRow("before the first answer") << "reading" << 0 << "loading";
        QTest::newRow("failed") << "failed" << 0 << "error";
        QTest::newRow("a reload failed over rows") << "failed over a value" << 2 << "error";
        QTest::newRow("nothing") << "read" << 0 << "empty";
        // A reload over an empty answer stays "empty"; "loading" is for the time before the first
        // answer.
        QTest::newRow("nothing, read again") << "reading again" << 0 << "empty";
        QTest::newRow("rows") << "read" << 2 << "content";
        QTest::newRow("rows read again") << "reading again" << 2 << "content";
    }
    void phases()
    {
        QFETCH(QString, read);
        QFETCH(int, rows);
        QList<QVariantMap> cards;
        for (int i = 0; i < rows; ++i)
            cards.append({{QStringLiteral("name"), QStringLiteral("Saw %1").arg(i)}});
        // Generic because the two view models are different types. decltype(view) is a reference,
        // and a member such as phaseChanged cannot be named through a reference type, so the
        // reference is removed first.
        const auto check = [&](auto& view, RowListModel* model) {
            using View = std::remove_reference_t<decltype(view)>;
            // The spy has to be connected before the state is put, or the signal it should count
            // would already have passed.
            QSignalSpy told(&view, &View::phaseChanged);
            testing::putRead(view.state(), read);
            // In the "reading" row the view gets the state it starts with, so no signal may come;
            // every other state must be announced.
            QCOMPARE(told.isEmpty(), read == QLatin1String("reading"));
            // Cleared so that the next comparison counts just the signals caused by setRows.
            told.clear();
            // The rows arrive after their read's state: the view hears of them too.
            model->setRows(cards);
            // Setting no rows on a model without rows must stay silent, while two rows must raise
            // the signal.
            QCOMPARE(told.isEmpty(), rows == 0);
            // QTEST compares with the column named "phase" directly, which is why that column has
            // no QFETCH.
            QTEST(view.phase(), "phase");
        };
        WorkstationsViewModel stations;
        check(stations, stations.stations());
        // A failing QCOMPARE inside the lambda returns from the lambda alone. Without this check
        // the queue would still be tested after the list had failed.
        if (QTest::currentTestFailed())
            return;
        StationQueueViewModel queue;
        check(queue, queue.operations());
    }
};

// The class has Q_OBJECT in a .cpp file, so its meta-object code comes from the .moc include at
// the end; without that include the program does not link.
TAVRIN_TEST_GUILESS_MAIN(WorkstationsTest)

}  // namespace workstations_test

#include "workstations_test.moc"
