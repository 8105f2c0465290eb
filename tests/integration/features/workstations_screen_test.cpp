// The workstations screen against the stand-in server: which workstation is selected on a wide and
// a narrow window and by the path, the queue in the list's place and "Close", and that every way of
// reading again (a completion, F5, a pull, the empty queue's "Refresh", opening the screen anew)
// reads both the queue and the workstations, on the stand-in's request log.
#include "core/api/api_providers.h"
#include "core/config/config_providers.h"
#include "core/design/widgets/kit_rules.h"
#include "core/outbox/mutation_outbox.h"
#include "core/settings/preferences.h"
#include "features/production/application/production_providers.h"
#include "features/production/data/production_command_repository.h"
#include "features/production/presentation/complete_operation_view_model.h"
#include "features/production/presentation/workstations_view_model.h"
#include "integration/api/signed_in_client.h"
#include "l10n/app_localizations.h"
#include "support/screen_window.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QJSValue>
#include <QQuickItem>
#include <QQuickStyle>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>
#include <QtQml/QQmlExtensionPlugin>

namespace workstations_screen_test {

using testing::str;
using testing::waitFor;

namespace {

const QString kStations = QStringLiteral("/api/method/tavrin_manufacturing.api.queries.workstations");
const QString kQueue = QStringLiteral("/api/method/tavrin_manufacturing.api.queries.station_queue");
const QString kComplete = QStringLiteral("/api/method/tavrin_manufacturing.api.production.complete_operation");

// The seeded workshop, in the order the stand-in lists it.
const QString kCutting = QStringLiteral("Раскроечный центр");
const QString kEdging = QStringLiteral("Кромочный станок");
const QString kDrilling = QStringLiteral("Присадочный станок");
const QString kPacking = QStringLiteral("Упаковка");
const QString kMilling = QStringLiteral("Фрезерный ЧПУ");  // nothing waits there

QVariantMap routeAt(const QString& workstation)
{
    QVariantMap args;
    if (!workstation.isEmpty())
        args.insert(QStringLiteral("workstation"), workstation);
    return {{QStringLiteral("args"), args}};
}

// The workstations screen in a window of its own, with the container's engine; F5 reaches the
// window's shortcuts only while it is the active one.
struct Screen : testing::ScreenWindow {
    Screen(di::Container& container, QSize size, const QString& workstation = QString())
        : ScreenWindow(container, QStringLiteral("WorkstationsScreen {}"),
                       {.size = size, .wait = Wait::active, .properties = {{QStringLiteral("route"), routeAt(workstation)}}})
    {
    }

    WorkstationsViewModel* stations() const { return root->findChild<WorkstationsViewModel*>(); }
    QString selection() const { return stations()->selection(); }
    QString title() const { return root->property("title").toString(); }
    QString textOf(QQuickItem* view, const char* name) const
    {
        QQuickItem* found = view ? testing::itemNamed(view, QString::fromLatin1(name), true) : nullptr;
        return found ? found->property("text").toString() : QString();
    }
    QQuickItem* card(const QString& workstation) const { return item(QStringLiteral("workstation_") + workstation); }
    QQuickItem* operation(const QString& name) const { return item(QStringLiteral("stationOperation_") + name); }
    void press(QQuickItem* target)
    {
        QVERIFY(target);
        target->forceActiveFocus();
        QTest::keyClick(&window, Qt::Key_Return);
    }
    // An empty view's action, as its button runs it.
    static void runAction(QQuickItem* emptyView)
    {
        QVERIFY(emptyView);
        QJSValue action = qvariant_cast<QJSValue>(emptyView->property("action"));
        QVERIFY(action.isCallable());
        action.call();
    }
};

}  // namespace

class WorkstationsScreenTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::DevServer> server;
    std::shared_ptr<FrappeClient> manager;
    testing::TempConfigHome home;

    // The workstation each queue read asked for, oldest first.
    QStringList queueReads()
    {
        QStringList out;
        for (const Json& sent : server->requestsTo(kQueue))
            out << QUrlQuery(str(sent["rawQuery"])).queryItemValue(QStringLiteral("workstation"), QUrl::FullyDecoded);
        return out;
    }
    int stationReads() { return int(server->requestsTo(kStations).size()); }

    std::unique_ptr<di::Container> signedIn()
    {
        auto container = std::make_unique<di::Container>();
        testing::readThrough(*container, manager);
        container->overrideWithValue(sharedPreferencesProvider,
                                     Preferences::open(home.path() + QStringLiteral("/prefs.ini")));
        container->overrideWithValue(productionCommandRepositoryProvider,
                                     std::make_shared<ProductionCommandRepository>(manager, MutationOutbox::create()));
        return container;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        server = std::make_unique<testing::DevServer>();
    }
    void init()
    {
        server->reset();
        manager = testing::signedInClient(server->url(), QStringLiteral("manager@tavrin.kz"));
    }
    void cleanupTestCase() { server.reset(); }

    // List and queue side by side from a 1024x600 window: the first workstation is selected as the
    // list arrives and its queue read; below, nothing is selected and no queue is read.
    void theFirstIsSelectedOnlyBesideTheList_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("selected");

        QTest::newRow("1280x800") << QSize(1280, 800) << kCutting;
        QTest::newRow("1024x600") << QSize(1024, 600) << kCutting;
        QTest::newRow("1024x599") << QSize(1024, 599) << "";
        QTest::newRow("1023x800") << QSize(1023, 800) << "";
        QTest::newRow("400x800") << QSize(400, 800) << "";
    }
    void theFirstIsSelectedOnlyBesideTheList()
    {
        QFETCH(QSize, size);
        QFETCH(QString, selected);
        auto container = signedIn();
        Screen screen(*container, size);
        QTRY_VERIFY(screen.card(kCutting));
        QTRY_COMPARE(screen.selection(), selected);
        QCOMPARE(screen.title(), QStringLiteral("Workstations"));
        if (selected.isEmpty()) {
            testing::spin(200);
            QCOMPARE(queueReads(), QStringList());
            QVERIFY(!screen.item("stationQueueView"));
            QVERIFY(!screen.card(kCutting)->property("selected").toBool());
            return;
        }
        QTRY_VERIFY(screen.operation(QStringLiteral("MFG-WO-2026-00013-OP-1")));
        QCOMPARE(queueReads(), QStringList{kCutting});
        QCOMPARE(stationReads(), 1);
        QVERIFY(screen.card(kCutting)->property("selected").toBool());
        QVERIFY(!screen.card(kEdging)->property("selected").toBool());
        QVERIFY(!screen.item("workstationsPlaceholder"));
        // A tap selects another beside the list and reads its queue; no other read follows.
        screen.press(screen.card(kDrilling));
        QTRY_COMPARE(screen.selection(), kDrilling);
        QTRY_COMPARE(queueReads(), (QStringList{kCutting, kDrilling}));
        QVERIFY(screen.card(kDrilling)->property("selected").toBool());
        QCOMPARE(stationReads(), 1);
    }

    // A path naming a workstation selects it (its queue alone is read), and so does the screen
    // shown again at another's path; a path naming the selection changes nothing.
    void thePathSelectsItsWorkstation()
    {
        auto container = signedIn();
        Screen screen(*container, QSize(1280, 800), kPacking);
        QCOMPARE(screen.selection(), kPacking);
        QTRY_COMPARE(queueReads(), QStringList{kPacking});
        QTRY_VERIFY(screen.card(kPacking));
        QVERIFY(screen.card(kPacking)->property("selected").toBool());

        screen.root->setProperty("route", routeAt(kEdging));
        QCOMPARE(screen.selection(), kEdging);
        QTRY_COMPARE(queueReads(), (QStringList{kPacking, kEdging}));

        // Another chosen in the list, then the same path again: the choice stays.
        screen.press(screen.card(kDrilling));
        QTRY_COMPARE(screen.selection(), kDrilling);
        screen.root->setProperty("route", routeAt(kEdging));
        QCOMPARE(screen.selection(), kDrilling);
        // "/workstations" itself keeps the selection too.
        screen.root->setProperty("route", routeAt(QString()));
        QCOMPARE(screen.selection(), kDrilling);
        testing::spin(200);
        QCOMPARE(queueReads(), (QStringList{kPacking, kEdging, kDrilling}));
    }

    // Narrow, the queue takes the list's place under the workstation's name, with "Close" as the
    // one action; "Close" brings the list back, and a tap on a card opens its queue again.
    void theNarrowQueueReplacesTheList()
    {
        auto container = signedIn();
        Screen screen(*container, QSize(400, 800), kDrilling);
        QCOMPARE(screen.title(), kDrilling);
        QTRY_VERIFY(screen.item("stationQueuePage"));
        QVERIFY(!screen.item("workstationsList"));
        QQuickItem* close = screen.item("workstationsClose");
        QVERIFY(close);
        QCOMPARE(close->property("tooltip").toString(), QStringLiteral("Close"));

        screen.press(close);
        QTRY_COMPARE(screen.title(), QStringLiteral("Workstations"));
        QCOMPARE(screen.selection(), QString());
        QVERIFY(!screen.item("workstationsClose"));
        QTRY_VERIFY(screen.card(kPacking));
        QVERIFY(!screen.item("stationQueueView"));

        screen.press(screen.card(kPacking));
        QTRY_COMPARE(screen.title(), kPacking);
        QTRY_VERIFY(screen.item("stationQueuePage"));
        QCOMPARE(queueReads(), (QStringList{kDrilling, kPacking}));
    }

    // The waiting chips in the warning tone, and the queue cards as the stand-in's rows give them,
    // a bare row among them.
    void cardsShowWhatTheRowsCarry()
    {
        const Json added = server->control("POST", QStringLiteral("/__test/production/sparse_step"),
                                           Json{{"workstation", "Покрасочная камера"}});
        const QString workOrder = str(added["name"]);
        QVERIFY(!workOrder.isEmpty());
        const QString name = workOrder + QStringLiteral("-OP-1");
        auto container = signedIn();
        Screen screen(*container, QSize(1280, 800), QStringLiteral("Покрасочная камера"));
        QTRY_VERIFY(screen.card(kMilling));
        QQuickItem* chip = testing::itemNamed(screen.card(QStringLiteral("Покрасочная камера")), QStringLiteral("workstationWaiting"));
        QVERIFY(chip);
        QCOMPARE(chip->property("label").toString(), QStringLiteral("1 operation"));
        QCOMPARE(chip->property("intent").toString(), QStringLiteral("warning"));
        QQuickItem* idle = testing::itemNamed(screen.card(kMilling), QStringLiteral("workstationWaiting"));
        QCOMPARE(idle->property("label").toString(), QStringLiteral("0 operations"));
        QCOMPARE(idle->property("intent").toString(), QStringLiteral("warning"));

        QTRY_VERIFY(screen.operation(name));
        QQuickItem* bare = screen.operation(name);
        QCOMPARE(screen.textOf(bare, "stationOperationTitle"), name);
        QCOMPARE(screen.textOf(bare, "stationOperationSubtitle"), QString());
        // The status as the stand-in sent it.
        QQuickItem* status = testing::itemNamed(bare, QStringLiteral("stationOperationStatus"), true);
        QVERIFY(status);
        QCOMPARE(status->property("label").toString(), QStringLiteral("Pending"));
        QCOMPARE(status->property("intent").toString(), QStringLiteral("info"));
        QCOMPARE(screen.textOf(bare, "stationOperationWorkOrder"), workOrder);
        QQuickItem* complete = testing::itemNamed(bare, QStringLiteral("completeOperation_") + name, true);
        QVERIFY(complete);
        QCOMPARE(complete->property("label").toString(), name);
        QCOMPARE(complete->property("completedQty").toDouble(), 2.6);
        QCOMPARE(complete->property("orderQty").toDouble(), 10.0);
    }

    // A completion through the dialog reads the queue and the workstations again, and the count
    // follows; so do F5, a pull on the queue and the empty queue's "Refresh"; a pull on the list
    // reads the workstations alone.
    void everyRefreshReadsQueueAndWorkstations()
    {
        auto container = signedIn();
        Screen screen(*container, QSize(1280, 800));
        const QString op = QStringLiteral("MFG-WO-2026-00013-OP-1");
        QTRY_VERIFY(screen.operation(op));
        QCOMPARE(stationReads(), 1);
        QCOMPARE(queueReads().size(), 1);
        QQuickItem* chip = testing::itemNamed(screen.card(kCutting), QStringLiteral("workstationWaiting"));
        QCOMPARE(chip->property("label").toString(), QStringLiteral("2 operations"));

        // The last piece of the cutting for WO-13: the step is done and leaves the queue.
        QQuickItem* complete = testing::itemNamed(screen.operation(op), QStringLiteral("completeOperation_") + op, true);
        QVERIFY(complete);
        QVERIFY(QMetaObject::invokeMethod(complete, "clicked"));
        QObject* dialog = complete->property("dialog").value<QObject*>();
        QVERIFY(dialog);
        auto* form = dialog->findChild<CompleteOperationViewModel*>();
        QVERIFY(form);
        form->submit(QStringLiteral("1"), QStringLiteral("0"));
        QTRY_COMPARE(int(server->requestsTo(kComplete).size()), 1);
        const Json body = Json::parse(str(server->requestsTo(kComplete)[0]["body"]).toStdString());
        QCOMPARE(str(body["work_order"]), QStringLiteral("MFG-WO-2026-00013"));
        QCOMPARE(str(body["operation"]), QStringLiteral("Раскрой"));
        QTRY_COMPARE(stationReads(), 2);
        QTRY_COMPARE(queueReads(), (QStringList{kCutting, kCutting}));
        QTRY_VERIFY(!screen.operation(op));
        QTRY_COMPARE(testing::itemNamed(screen.card(kCutting), QStringLiteral("workstationWaiting"))->property("label").toString(),
                     QStringLiteral("1 operation"));

        QTest::keyClick(&screen.window, Qt::Key_F5);
        QTRY_COMPARE(stationReads(), 3);
        QTRY_COMPARE(queueReads().size(), 3);

        QVERIFY(QMetaObject::invokeMethod(screen.item("stationQueuePull"), "refresh"));
        QTRY_COMPARE(stationReads(), 4);
        QTRY_COMPARE(queueReads().size(), 4);

        QVERIFY(QMetaObject::invokeMethod(screen.item("workstationsPull"), "refresh"));
        QTRY_COMPARE(stationReads(), 5);
        testing::spin(200);
        QCOMPARE(queueReads().size(), 4);

        // Nothing waits at the milling machine: "All done" in the success tone, and its "Refresh".
        screen.press(screen.card(kMilling));
        QTRY_VERIFY(screen.item("stationQueueEmpty"));
        QQuickItem* done = screen.item("stationQueueEmpty");
        QCOMPARE(done->property("title").toString(), QStringLiteral("All done at this workstation"));
        QCOMPARE(done->property("message").toString(), QStringLiteral("No pending operations waiting at this station."));
        QCOMPARE(done->property("tone").toInt(), int(StateTones::Success));
        QCOMPARE(done->property("actionLabel").toString(), QStringLiteral("Refresh"));
        const int before = stationReads();
        Screen::runAction(done);
        QTRY_COMPARE(stationReads(), before + 1);
        QTRY_COMPARE(queueReads().last(), kMilling);
        QTRY_COMPARE(queueReads().size(), 6);
    }

    // Each opening reads the workstations and the queue afresh, even with the same container.
    void openingAgainReadsAfresh()
    {
        auto container = signedIn();
        {
            Screen first(*container, QSize(1280, 800));
            QTRY_VERIFY(first.operation(QStringLiteral("MFG-WO-2026-00013-OP-1")));
        }
        testing::spin(50);
        Screen again(*container, QSize(1280, 800));
        QTRY_VERIFY(again.operation(QStringLiteral("MFG-WO-2026-00013-OP-1")));
        QCOMPARE(stationReads(), 2);
        QCOMPARE(queueReads(), (QStringList{kCutting, kCutting}));
    }

    // No workstations: "No active jobs" with "Refresh", and the wide pane's own words; a failing
    // list shows the error view, whose retry reads it again; a failing queue its own error view.
    void emptyAndFailingStates()
    {
        server->script(kStations, Json{{"body", {{"message", {{"workstations", Json::array()}}}}}});
        auto container = signedIn();
        Screen screen(*container, QSize(1280, 800));
        QTRY_VERIFY(screen.item("workstationsEmpty"));
        QQuickItem* empty = screen.item("workstationsEmpty");
        QCOMPARE(empty->property("title").toString(), QStringLiteral("No active jobs"));
        QCOMPARE(empty->property("message").toString(), QStringLiteral("All workstations are idle, no unfinished operations."));
        QCOMPARE(empty->property("actionLabel").toString(), QStringLiteral("Refresh"));
        QQuickItem* placeholder = screen.item("workstationsPlaceholder");
        QVERIFY(placeholder);
        QCOMPARE(placeholder->property("title").toString(), QStringLiteral("Workstations"));
        QCOMPARE(placeholder->property("message").toString(), QStringLiteral("Operation queue by workstation"));
        QCOMPARE(queueReads(), QStringList());

        server->script(kStations, Json{{"status", 500}, {"body", {{"exc_type", "Exception"}}}});
        Screen::runAction(empty);
        QTRY_VERIFY(screen.item("workstationsError"));
        QCOMPARE(stationReads(), 2);

        // The queue fails once: its own error view beside the list; its retry reads the queue alone.
        server->script(kQueue, Json{{"status", 500}, {"body", {{"exc_type", "Exception"}}}});
        QJSValue retry = qvariant_cast<QJSValue>(screen.item("workstationsError")->property("retryAction"));
        QVERIFY(retry.isCallable());
        retry.call();
        QTRY_VERIFY(screen.card(kCutting));
        QCOMPARE(stationReads(), 3);
        QTRY_VERIFY(screen.item("stationQueueError"));
        QJSValue queueRetry = qvariant_cast<QJSValue>(screen.item("stationQueueError")->property("retryAction"));
        queueRetry.call();
        QTRY_VERIFY(screen.item("stationQueuePage"));
        QCOMPARE(queueReads(), (QStringList{kCutting, kCutting}));
        QCOMPARE(stationReads(), 3);
    }
};

TAVRIN_TEST_MAIN(WorkstationsScreenTest)

}  // namespace workstations_screen_test

#include "workstations_screen_test.moc"
