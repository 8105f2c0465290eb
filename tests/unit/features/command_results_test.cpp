// Reading the answers of the production and warehouse commands.
#include "features/production/domain/complete_operation_result.h"
#include "core/json/json.h"
#include "features/production/domain/start_production_result.h"
#include "features/warehouse/domain/delivery_result.h"
#include "features/warehouse/domain/purchase_order_result.h"
#include "features/warehouse/domain/receipt_result.h"
#include "core/json/json.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QTest>

namespace command_results_test {

namespace {

using testing::j;

// Parses one answer and unwraps it the way the other tests do inline, so the start tests differ
// only in their JSON text.
StartProductionResult start(const char* answer)
{
    // The parsed temporary lives until the end of this full expression, so the payload, which is a
    // part of it, is still valid while fromJson reads it.
    return StartProductionResult::fromJson(json::payloadOf(j(answer)));
}

}  // namespace

// Qt Test runs the private slots as tests, except that startAnswers_data only supplies rows.
// Q_OBJECT in a .cpp file needs the .moc include at the end, after the class.
class CommandResultsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void blockedStartListsItsMaterials()
    {
        // Three entries go in and two come out: the bare 7 is not an object and is dropped without
        // losing its neighbours. The quantity arrives as text and the message has spaces around
        // it.
        const auto r = start("{'message':{'status':'blocked','message':' Short ','blocking_materials':["
                             "{'item_code':'MDF-16','physical_shortage_qty':'2.5','uom':'m2'},7,"
                             "{'item_code':'EDGE'}]}}");
        QVERIFY(r.blocked());
        QVERIFY(!r.started());
        QCOMPARE(r.message, QStringLiteral("Short"));
        QCOMPARE(r.blockingMaterials.size(), 2);
        // The outer parentheses keep the macro from splitting its arguments at the commas inside
        // the braces.
        QCOMPARE(r.blockingMaterials[0], (BlockingMaterial{QStringLiteral("MDF-16"), 2.5, QStringLiteral("m2")}));
        // A missing quantity reads as 0, while a missing unit stays nullopt.
        QCOMPARE(r.blockingMaterials[1], (BlockingMaterial{QStringLiteral("EDGE"), 0, std::nullopt}));
    }

    // Qt Test pairs this with startAnswers by the _data suffix and runs that test once per row.
    // Column names and types must match the QFETCH calls there.
    void startAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("toppedUp");
        QTest::addColumn<int>("materials");
        QTest::newRow("top level, topped up") << "{'status':'started','topped_up':true}" << "started" << true << 0;
        QTest::newRow("message is text") << "{'message':'blocked'}" << "unknown" << false << 0;
        // A null message does not count as a wrapper, so the status beside it is still read.
        QTest::newRow("message null") << "{'message':null,'status':'already_started'}" << "already_started" << false << 0;
        // Only a JSON true sets the flag; neither the number 1 nor the text 'true' is converted.
        QTest::newRow("topped_up as 1") << "{'message':{'status':'started','topped_up':1}}" << "started" << false << 0;
        QTest::newRow("topped_up as text") << "{'message':{'status':'started','topped_up':'true'}}" << "started" << false << 0;
        QTest::newRow("materials not a list") << "{'message':{'status':'blocked','blocking_materials':{}}}" << "blocked" << false << 0;
        QTest::newRow("status not text") << "{'message':{'status':5}}" << "unknown" << false << 0;
    }
    void startAnswers()
    {
        QFETCH(QString, answer);
        QFETCH(QString, status);
        QFETCH(bool, toppedUp);
        QFETCH(int, materials);
        // The UTF-8 buffer is a temporary that lasts until this call returns, so the pointer must
        // not be kept for later.
        const auto r = start(answer.toUtf8().constData());
        QCOMPARE(r.status, status);
        QCOMPARE(r.toppedUp, toppedUp);
        QCOMPARE(r.blockingMaterials.size(), materials);
    }

    void completionAnswers()
    {
        const auto done = CompleteOperationResult::fromJson(
            json::payloadOf(j("{'message':{'status':'already_complete','message':'Done','job_card':'JC-1'}}")));
        QVERIFY(done.alreadyComplete());
        QCOMPARE(done.message, QStringLiteral("Done"));
        // A payload that is plain text has no fields: 'ok' becomes neither the status nor the
        // message.
        const auto text = CompleteOperationResult::fromJson(json::payloadOf(j("{'message':'ok'}")));
        QCOMPARE(text.status, QStringLiteral("unknown"));
        QCOMPARE(text.message, std::nullopt);
    }

    void warehouseAnswersReadTheSameWrappedOrNot()
    {
        // The object itself, without a "message" of its own (that member would be taken as the payload).
        const Json inner = j("{'status':'created','purchase_order':'PO-1','purchase_receipt':'PR-1','delivery_note':'DN-1',"
                             "'adjusted':true}");
        Json wrapped = Json::object();
        wrapped["message"] = inner;
        // The list holds copies of both forms for the whole loop, so the payload reference stays
        // valid in each pass.
        for (const Json& answer : {inner, wrapped}) {
            const Json& payload = json::payloadOf(answer);
            // One payload carries the numbers of all three documents, and each reader must pick
            // out its own and ignore the rest.
            QCOMPARE(PurchaseOrderResult::fromJson(payload), (PurchaseOrderResult{QStringLiteral("PO-1"), std::nullopt}));
            QCOMPARE(ReceiptResult::fromJson(payload),
                     (ReceiptResult{QStringLiteral("created"), QStringLiteral("PR-1"), std::nullopt}));
            QCOMPARE(DeliveryResult::fromJson(payload),
                     (DeliveryResult{QStringLiteral("created"), QStringLiteral("DN-1"), std::nullopt, true}));
        }
    }

    void warehouseAnswersOfTheWrongShape()
    {
        // The answer is kept: the payload is a part of it.
        const Json answer = j("{'message':'Created'}");
        const Json& text = json::payloadOf(answer);
        QCOMPARE(PurchaseOrderResult::fromJson(text), PurchaseOrderResult{});
        QCOMPARE(ReceiptResult::fromJson(text).status, QStringLiteral("unknown"));
        QCOMPARE(DeliveryResult::fromJson(text).status, QStringLiteral("unknown"));
        // The number 1 is not accepted as true, and a delivery note of a single space counts as
        // absent.
        const auto one = DeliveryResult::fromJson(json::payloadOf(j("{'message':{'adjusted':1,'delivery_note':' '}}")));
        QVERIFY(!one.adjusted);
        QCOMPARE(one.deliveryNote, std::nullopt);
    }
};

TAVRIN_TEST_GUILESS_MAIN(CommandResultsTest)

}  // namespace command_results_test

#include "command_results_test.moc"
