// The completion dialog against the stand-in: what it sends for a seeded work order, what the
// stand-in's answers make of it, and what is read again, on the stand-in's request log.
#include "core/api/api_providers.h"
#include "core/config/config_providers.h"
#include "features/production/application/production_providers.h"
#include "features/production/data/production_command_repository.h"
#include "features/production/presentation/complete_operation_view_model.h"
#include "features/production/presentation/work_order_detail_view_model.h"
#include "integration/api/signed_in_client.h"
#include "l10n/app_localizations.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QSignalSpy>
#include <QTest>

namespace work_order_completion_devserver_test {

using testing::str;
using testing::waitFor;

namespace {

const QString kCompleteRoute = QStringLiteral("/api/method/tavrin_manufacturing.api.production.complete_operation");
const QString kOperationsRoute = QStringLiteral("/api/method/tavrin_manufacturing.api.queries.operations");
const QString kWorkOrder = QStringLiteral("MFG-WO-2026-00012");

}  // namespace

class WorkOrderCompletionDevServerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::DevServer> server;
    std::shared_ptr<FrappeClient> manager;

    struct Dialog {
        di::Container container;
        std::shared_ptr<MutationOutbox> outbox = MutationOutbox::create();
        std::unique_ptr<CompleteOperationViewModel> form = std::make_unique<CompleteOperationViewModel>();
        std::vector<di::Subscription> watching;
    };

    // A dialog for one operation of the seeded work order, its page watched so that a reload shows.
    std::unique_ptr<Dialog> dialogFor(const QString& label)
    {
        auto d = std::make_unique<Dialog>();
        testing::readThrough(d->container, manager, QStringLiteral("ru"));
        d->container.overrideWithValue(productionCommandRepositoryProvider,
                                       std::make_shared<ProductionCommandRepository>(manager, d->outbox));
        d->watching.push_back(d->container.listen(workOrderOperationsProvider(kWorkOrder),
                                                  [](const auto&, const auto&) {}, true));
        d->form->setProperty("workOrder", kWorkOrder);
        d->form->setProperty("label", label);
        d->form->attach(&d->container);
        return d;
    }

private Q_SLOTS:
    void initTestCase()
    {
        server = std::make_unique<testing::DevServer>();
    }
    // Seeded afresh (which ends the sessions too), then signed in again.
    void init()
    {
        server->control("POST", QStringLiteral("/__test/reset"));
        manager = testing::signedInClient(server->url(), QStringLiteral("manager@tavrin.kz"));
    }

    // The stand-in knows the operation by its label; the last part completes it, a later try finds
    // it done, and each time the operations are read again.
    void theLabelIsSentAndTheOperationsReadAgain()
    {
        auto d = dialogFor(QStringLiteral("Сборка"));
        QVERIFY(waitFor([&] { return server->requestsTo(kOperationsRoute).size() == 1; }));
        QSignalSpy told(d->form.get(), &CompleteOperationViewModel::told);

        d->form->submit(QStringLiteral("2.5"), QStringLiteral("0"));
        QVERIFY(waitFor([&] { return told.size() == 1; }));
        QCOMPARE(told.at(0).at(0).toString(), QStringLiteral("Операция «Сборка» завершена"));
        const auto posts = server->requestsTo(kCompleteRoute);
        QCOMPARE(posts.size(), 1);
        const Json body = Json::parse(str(posts[0]["body"]).toStdString());
        QCOMPARE(str(body["operation"]), QStringLiteral("Сборка"));
        QCOMPARE(str(body["work_order"]), kWorkOrder);
        QCOMPARE(body["qty"].get<double>(), 2.5);
        QVERIFY(str(posts[0]["body"]).contains(QStringLiteral("\"scrap_qty\":0.0")));
        QVERIFY(waitFor([&] { return server->requestsTo(kOperationsRoute).size() == 2; }));
        QVERIFY(d->outbox->snapshot().isEmpty());

        // The rest of the six, then once more: the stand-in says it is done already.
        auto rest = dialogFor(QStringLiteral("Сборка"));
        QSignalSpy restTold(rest->form.get(), &CompleteOperationViewModel::told);
        rest->form->submit(QStringLiteral("3.5"), QStringLiteral("0"));
        QVERIFY(waitFor([&] { return restTold.size() == 1; }));
        auto again = dialogFor(QStringLiteral("Сборка"));
        QSignalSpy againTold(again->form.get(), &CompleteOperationViewModel::told);
        QSignalSpy closed(again->form.get(), &CompleteOperationViewModel::closeRequested);
        const int reads = int(server->requestsTo(kOperationsRoute).size());
        again->form->submit(QStringLiteral("1"), QStringLiteral("0"));
        QVERIFY(waitFor([&] { return againTold.size() == 1; }));
        QCOMPARE(againTold.at(0).at(0).toString(), QStringLiteral("Операция уже была закрыта ранее"));
        QCOMPARE(closed.size(), 1);
        QVERIFY(waitFor([&] { return int(server->requestsTo(kOperationsRoute).size()) > reads; }));
    }

    // More than is left: the stand-in refuses by its status code; the dialog stays open with its
    // reason and nothing waits in the outbox.
    void aRefusalKeepsTheDialogOpen()
    {
        auto d = dialogFor(QStringLiteral("Упаковка"));
        QVERIFY(waitFor([&] { return server->requestsTo(kOperationsRoute).size() == 1; }));
        QSignalSpy told(d->form.get(), &CompleteOperationViewModel::told);
        QSignalSpy closed(d->form.get(), &CompleteOperationViewModel::closeRequested);
        d->form->submit(QStringLiteral("7"), QStringLiteral("0"));
        QVERIFY(waitFor([&] { return told.size() == 1; }));
        QVERIFY(told.at(0).at(1).toBool());
        QCOMPARE(told.at(0).at(0).toString(), QStringLiteral("В операции «Упаковка» осталось только 6."));
        QCOMPARE(closed.size(), 0);
        QVERIFY(!d->form->busy());
        QVERIFY(d->outbox->snapshot().isEmpty());
        testing::spin(200);
        QCOMPARE(server->requestsTo(kOperationsRoute).size(), 1);
    }

    // A work order off the floor takes no report: its page offers no "Complete" on any step (the
    // draft's steps are all still pending, as a draft has no job cards), and a report sent anyway
    // is refused, as the server refuses it, with nothing left in the outbox.
    void aWorkOrderOffTheFloorTakesNoReport_data()
    {
        QTest::addColumn<QString>("workOrder");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("draft") << "MFG-WO-2026-00015" << "Раскрой"
                               << "Сначала проведите наряд MFG-WO-2026-00015, затем отмечайте его операции.";
        QTest::newRow("stopped") << "MFG-WO-2026-00010" << "Сборка"
                                 << "Наряд MFG-WO-2026-00010 остановлен или закрыт: операции по нему больше не отмечаются.";
        QTest::newRow("cancelled") << "MFG-WO-2026-00009" << "Раскрой"
                                   << "Наряд MFG-WO-2026-00009 остановлен или закрыт: операции по нему больше не отмечаются.";
    }
    void aWorkOrderOffTheFloorTakesNoReport()
    {
        QFETCH(QString, workOrder);
        QFETCH(QString, operation);
        QFETCH(QString, refusal);

        di::Container container;
        testing::readThrough(container, manager, QStringLiteral("ru"));
        WorkOrderDetailViewModel page;
        page.setName(workOrder);
        page.attach(&container);
        QVERIFY(waitFor([&] { return page.operations()->count() == 5; }));
        for (int i = 0; i < 5; ++i) {
            const QVariantMap row = page.operations()->row(i);
            QVERIFY2(!row.value(QStringLiteral("canComplete")).toBool(), qPrintable(row.value(QStringLiteral("name")).toString()));
            if (workOrder.endsWith(QLatin1String("00015")))
                QCOMPARE(row.value(QStringLiteral("statusLabel")).toString(), QStringLiteral("Ожидает"));
        }

        auto outbox = MutationOutbox::create();
        const ProductionCommandRepository repository(manager, outbox);
        try {
            testing::await(repository.completeOperation(operation, workOrder, 1, 0));
            QFAIL("the report was taken");
        } catch (const ValidationFailure& e) {
            QCOMPARE(e.message(), refusal);
        }
        QVERIFY(outbox->snapshot().isEmpty());
    }
};

TAVRIN_TEST_GUILESS_MAIN(WorkOrderCompletionDevServerTest)

}  // namespace work_order_completion_devserver_test

#include "work_order_completion_devserver_test.moc"
