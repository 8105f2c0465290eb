// Queued commands in words: titles, detail lines and icons by method path and parameters.

#include "core/design/icons.h"
#include "core/json/json.h"
#include "core/outbox/command_words.h"
#include "features/outbox/presentation/outbox_command_info.h"
#include "l10n/app_localizations.h"
#include "support/test_main.h"

#include <QSet>
#include <QTest>

namespace outbox_command_info_test {

namespace {
// Fixtures are written with ' for " (moc skips files whose raw strings hold JSON quotes).
Json params(QString text)
{
    // The text is taken by value, so replace() edits a private copy. Every apostrophe becomes a
    // quote, so {'qty': 4} parses as {"qty": 4}; a fixture value must therefore hold no apostrophe
    // of its own, or the JSON breaks.
    return Json::parse(text.replace(u'\'', u'"').toStdString());
}
const QString production = QStringLiteral("tavrin_manufacturing.api.production.");
}  // namespace

// Checks describeCommand() against a table: each row of describes_data() gives a language, a path
// and parameters with the words and icon expected for them. A separate test guards the list of
// describers itself.
class OutboxCommandInfoTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void describes_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("params");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("details");
        QTest::addColumn<int>("icon");
        // The icon column is declared as int, and a streamed cell must have exactly its column's
        // type, so the icon constants are turned into int here and in the rows below.
        const int factory = Icons::PrecisionManufacturing;
        QTest::newRow("start production") << "en" << production + "start_production" << "{'sales_order': 'SO-1'}"
                                          << "Start production for SO-1" << QStringList() << factory;
        QTest::newRow("start production, Kazakh puts the order first")
            << "kk" << production + "start_production" << "{'sales_order': 'SO-1'}"
            << QStringLiteral("SO-1 бойынша өндірісті бастау") << QStringList() << factory;
        // Without a sales order there is nothing to name in the title, so it falls back to the
        // full path. The icon still follows the path and stays the production one.
        QTest::newRow("start production without its order")
            << "en" << production + "start_production" << "{}"
            << "Command: tavrin_manufacturing.api.production.start_production" << QStringList() << factory;
        // Quantities keep the form they have in the JSON: 5.0 is shown as "5.0", while the integer
        // 4 in the next row is shown as "4". A scrap of 0 adds no line.
        QTest::newRow("complete operation, no scrap")
            << "en" << production + "complete_operation"
            << "{'operation': 'OP-1', 'work_order': 'WO-9', 'qty': 5.0, 'scrap_qty': 0}" << "Operation: OP-1"
            << QStringList{"Work order: WO-9", "Completed: 5.0"} << factory;
        // With no operation the work order takes its place in the title, and it is still listed
        // among the details.
        QTest::newRow("complete operation with scrap, work order as subject")
            << "en" << production + "complete_operation" << "{'work_order': 'WO-9', 'qty': 4, 'scrap_qty': 1.5}"
            << "Operation: WO-9" << QStringList{"Work order: WO-9", "Completed: 4", "Scrap: 1.5"} << factory;
        // Zero is recognised in text form too, so '0.0' gives no scrap line, and a null quantity
        // gives no "Completed" line.
        QTest::newRow("complete operation, scrap as zero text")
            << "en" << production + "complete_operation" << "{'operation': 'OP-2', 'scrap_qty': '0.0', 'qty': null}"
            << "Operation: OP-2" << QStringList() << factory;
        QTest::newRow("receive") << "en" << "tavrin_manufacturing.api.purchasing.receive_purchase_order"
                                 << "{'purchase_order': 'PO-3'}" << "Receive for PO-3" << QStringList()
                                 << int(Icons::Warehouse);
        QTest::newRow("purchase order with supplier")
            << "en" << "tavrin_manufacturing.api.purchasing.create_purchase_order"
            << "{'material_request': 'MR-4', 'supplier': 'Egger'}" << "Purchase order for MR-4"
            << QStringList{"Supplier: Egger"} << int(Icons::Warehouse);
        // An empty supplier counts as none: no "Supplier:" line with nothing after it.
        QTest::newRow("purchase order, empty supplier")
            << "en" << "tavrin_manufacturing.api.purchasing.create_purchase_order"
            << "{'material_request': 'MR-4', 'supplier': ''}" << "Purchase order for MR-4" << QStringList()
            << int(Icons::Warehouse);
        QTest::newRow("delivery") << "ru" << "tavrin_manufacturing.api.dispatch.create_delivery"
                                  << "{'sales_order': 'SO-7'}" << QStringLiteral("Доставка по SO-7") << QStringList()
                                  << int(Icons::Handshake);
        // The sales order is given but not used: with an unknown path the title is the path itself
        // and the icon the general one.
        QTest::newRow("unknown command") << "en" << "x.y" << "{'sales_order': 'SO-1'}" << "Command: x.y"
                                         << QStringList() << int(Icons::Refresh);
    }
    void describes()
    {
        QFETCH(QString, language);
        QFETCH(QString, path);
        QFETCH(QString, params);
        QFETCH(QString, title);
        QFETCH(QStringList, details);
        QFETCH(int, icon);
        const auto l10n = lookupAppLocalizations(language);
        // The local variable params hides the helper function of the same name, so the function is
        // called by its qualified name.
        const OutboxCommandInfo info = describeCommand(path, outbox_command_info_test::params(params), *l10n);
        QCOMPARE(info.title, title);
        QCOMPARE(info.details, details);
        QCOMPARE(info.icon, icon);
    }

    // Each queued command is described by one feature: a path claimed twice would hide one of them.
    void eachPathHasOneDescriber()
    {
        QStringList paths;
        for (const OutboxCommandDescriber& describer : outboxCommandDescribers())
            paths << describer.path;
        // A set drops repeats, so its size equals the list's only if no path occurs twice: three
        // paths with one repeated would give 2 against 3.
        QCOMPARE(QSet<QString>(paths.begin(), paths.end()).size(), paths.size());
    }
};

TAVRIN_TEST_GUILESS_MAIN(OutboxCommandInfoTest)

}  // namespace outbox_command_info_test

#include "outbox_command_info_test.moc"
