// Who may read and call what on the administration and operations screens, against the stand-in
// server as its demo users: every read and write whose right is named answers the owner and refuses
// the shop-floor worker (and the manager where the right is the administrator's) as Frappe does, with
// a 403 that reaches the caller as a PermissionFailure; the calls whose right nobody names answer
// everyone. Then each screen as the worker: the read's refusal is the screen's error state of kind
// "permission", never the data; a refused write shows the server's refusal where the screen shows
// failures and changes nothing.

#include "../api/signed_in_client.h"
#include "core/api/api_providers.h"
#include "core/api/frappe_exception.h"
#include "core/config/config_providers.h"
#include "features/admin_stats/data/admin_stats_repository.h"
#include "features/admin_stats/presentation/admin_stats_view_model.h"
#include "features/channel_settings/data/channel_settings_repository.h"
#include "features/channel_settings/presentation/channel_settings_view_model.h"
#include "features/company_details/data/company_details_repository.h"
#include "features/company_details/presentation/company_details_view_model.h"
#include "features/deliveries/application/deliveries_providers.h"
#include "features/deliveries/data/operations_repository.h"
#include "features/deliveries/presentation/delivery_centre_view_model.h"
#include "features/deliveries/presentation/work_instructions_view_model.h"
#include "features/integration_settings/data/integration_settings_repository.h"
#include "features/integration_settings/presentation/integration_settings_view_model.h"
#include "features/team/application/team_providers.h"
#include "features/team/data/team_repository.h"
#include "features/warehouse_settings/data/warehouses_repository.h"
#include "features/warehouse_settings/presentation/warehouses_view_model.h"
#include "l10n/app_localizations.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QSignalSpy>
#include <QTest>
#include <functional>

namespace admin_rights_devserver_test {

namespace {

using Call = std::function<QCoro::Task<void>(di::Container&)>;

// What one call came to: "answered", or the kind of its failure.
QString outcomeOf(di::Container& container, const Call& call)
{
    // A coroutine's exception comes out only where its task is awaited, so the call both starts
    // and ends inside the try. What it returned is dropped: "answered" says that nothing was
    // thrown, not that the data was right. An exception of a type not caught below leaves this
    // function and fails the test on its own.
    try {
        // The coroutine lambda behind the call finds its captures in the std::function, not in its
        // own frame. The caller's Call therefore has to live until await returns, which it does
        // here: it is held by reference and the wait ends before this function does.
        auto task = call(container);
        testing::await(std::move(task));
        return QStringLiteral("answered");
    } catch (const TeamForbiddenException&) {
        // This type counts as a refusal by itself, with no look at a kind. Handlers are tried in
        // the order written, so it is matched before the general one.
        return QStringLiteral("refused");
    } catch (const FrappeException& e) {
        // Only the Permission kind becomes "refused". Another failure, such as a server error,
        // becomes "failed: " and its message, which equals neither expected outcome, so the
        // comparison that fails also prints the reason.
        return e.kind() == FrappeException::Kind::Permission ? QStringLiteral("refused")
                                                              : QStringLiteral("failed: ") + e.message();
    }
}

// Turns work on a repository into a Call that needs only a container. Repository appears in no
// parameter and has to be named by the caller, while the provider and the work are deduced.
template <class Repository, class Provider, class F>
Call through(const Provider& provider, F work)
{
    // The provider is kept by reference and the work by value. The provider has to outlive the
    // closure, and for the table below that means the rest of the run, so don't pass a temporary.
    return [&provider, work](di::Container& container) -> QCoro::Task<void> {
        // The repository is looked up when the call runs, not when the table is built, so one
        // table serves whichever user the given container is signed in as. The local shared
        // pointer holds the repository across the wait below.
        const std::shared_ptr<Repository> repository = container.read(provider);
        co_await work(*repository);
    };
}

// Every call of the table by its name, each on the seeded data.
Call callNamed(const QString& name)
{
    // Built on the first use and kept for the later rows. That is possible because an entry holds
    // no container, repository or user, only what to do with them. A new entry also needs its rows
    // in the data function below, under the same name.
    static const QHash<QString, Call> calls{
        {"deliveries", through<OperationsRepository>(operationsRepositoryProvider,
                                                     [](const OperationsRepository& r) -> QCoro::Task<void> {
                                                         // No status is given here, whereas the last test of
                                                         // this file passes "Failed" to the same method.
                                                         co_await r.deliveries(std::nullopt);
                                                     })},
        {"cancel delivery", through<OperationsRepository>(operationsRepositoryProvider,
                                                          [](const OperationsRepository& r) -> QCoro::Task<void> {
                                                              // The owner's row expects this to succeed, so the
                                                              // number has to belong to a seeded delivery that can
                                                              // still be cancelled. The same holds for the retry
                                                              // below and its own number.
                                                              co_await r.cancel(QStringLiteral("NTF-DLV-0008"));
                                                          })},
        {"retry delivery", through<OperationsRepository>(operationsRepositoryProvider,
                                                         [](const OperationsRepository& r) -> QCoro::Task<void> {
                                                             co_await r.retry(QStringLiteral("NTF-DLV-0011"));
                                                         })},
        {"retry all", through<OperationsRepository>(operationsRepositoryProvider,
                                                    [](const OperationsRepository& r) -> QCoro::Task<void> {
                                                        co_await r.retryAll();
                                                    })},
        {"work instructions", through<OperationsRepository>(operationsRepositoryProvider,
                                                            [](const OperationsRepository& r) -> QCoro::Task<void> {
                                                                co_await r.instructions();
                                                            })},
        {"capture statistics", through<AdminStatsRepository>(adminStatsRepositoryProvider,
                                                              [](const AdminStatsRepository& r) -> QCoro::Task<void> {
                                                                  co_await r.getStats(30);
                                                              })},
        {"warehouses", through<WarehousesRepository>(warehousesRepositoryProvider,
                                                     [](const WarehousesRepository& r) -> QCoro::Task<void> {
                                                         co_await r.fetchWarehouses();
                                                     })},
        {"create warehouse", through<WarehousesRepository>(warehousesRepositoryProvider,
                                                           [](const WarehousesRepository& r) -> QCoro::Task<void> {
                                                               co_await r.createWarehouse(QStringLiteral("Второй цех"));
                                                           })},
        {"disable warehouse", through<WarehousesRepository>(warehousesRepositoryProvider,
                                                            [](const WarehousesRepository& r) -> QCoro::Task<void> {
                                                                // The warehouse is given with its " - TZ" ending,
                                                                // while the one created above is given by its bare
                                                                // title.
                                                                co_await r.setDisabled(QStringLiteral("Цех - TZ"), true);
                                                            })},
        {"shipping warehouse",
         through<WarehousesRepository>(warehousesRepositoryProvider,
                                       [](const WarehousesRepository& r) -> QCoro::Task<void> {
                                           co_await r.setShippingDefault(QStringLiteral("Склад материалов - TZ"));
                                       })},
        {"company details", through<CompanyDetailsRepository>(companyDetailsRepositoryProvider,
                                                              [](const CompanyDetailsRepository& r) -> QCoro::Task<void> {
                                                                  co_await r.fetch();
                                                              })},
        {"save company details",
         through<CompanyDetailsRepository>(companyDetailsRepositoryProvider,
                                           [](const CompanyDetailsRepository& r) -> QCoro::Task<void> {
                                               // Only the city is filled in and the other fields
                                               // stay as CompanyDetails makes them. The test asks
                                               // whether the save is allowed, not what is stored.
                                               CompanyDetails details;
                                               details.city = QStringLiteral("Астана");
                                               co_await r.save(details);
                                           })},
        {"integrations", through<IntegrationSettingsRepository>(
                             integrationSettingsRepositoryProvider,
                             [](const IntegrationSettingsRepository& r) -> QCoro::Task<void> { co_await r.fetchStatus(); })},
        {"save integration",
         through<IntegrationSettingsRepository>(integrationSettingsRepositoryProvider,
                                                [](const IntegrationSettingsRepository& r) -> QCoro::Task<void> {
                                                    co_await r.saveKaspi(QString(), true, QStringLiteral("M-1"), QString());
                                                })},
        {"channels", through<ChannelSettingsRepository>(channelSettingsRepositoryProvider,
                                                        [](const ChannelSettingsRepository& r) -> QCoro::Task<void> {
                                                            co_await r.status();
                                                        })},
        {"chat accounts", through<ChannelSettingsRepository>(channelSettingsRepositoryProvider,
                                                             [](const ChannelSettingsRepository& r) -> QCoro::Task<void> {
                                                                 co_await r.identities();
                                                             })},
        {"test channel", through<ChannelSettingsRepository>(channelSettingsRepositoryProvider,
                                                            [](const ChannelSettingsRepository& r) -> QCoro::Task<void> {
                                                                co_await r.test(QStringLiteral("Telegram"));
                                                            })},
        {"staff", through<TeamRepository>(teamRepositoryProvider, [](const TeamRepository& r) -> QCoro::Task<void> {
             co_await r.fetchTeamMembers();
         })},
        {"invite", through<TeamRepository>(teamRepositoryProvider, [](const TeamRepository& r) -> QCoro::Task<void> {
             co_await r.inviteEmployee(QStringLiteral("new.hand@tavrin.kz"), QStringLiteral("Асель"),
                                       QStringLiteral("assembler"));
         })},
    };
    // An unknown name gives an empty Call instead of an error. The test checks for that before it
    // runs the call, so a misspelt row fails there and not with a bad_function_call.
    return calls.value(name);
}

}  // namespace

// One server lives for the whole class, while the signed-in container is made anew by the tests
// through signInAs. Qt Test runs init and cleanup around each data row, not only around each test
// function, so a row that writes, such as the owner's "create warehouse", leaves nothing for the
// next one and the rows don't depend on their order.
class AdminRightsDevserverTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_server = std::make_unique<testing::DevServer>(); }
    void init() { m_server->reset(); }
    // Runs after a failed check as well, so a container signed in as one user is gone before the
    // next row signs in as another.
    void cleanup() { m_container.reset(); }

    void eachCallAnswersWhomItsRightNames_data();
    void eachCallAnswersWhomItsRightNames();
    void aScreenShowsTheWorkerTheRefusalNeverTheData_data();
    void aScreenShowsTheWorkerTheRefusalNeverTheData();
    void theWorkersNewWarehouseIsRefusedInTheDialogAndNotMade();
    void theWorkersRetryAllResendsNothing();

private:
    // Puts a new container in place of the earlier one but leaves the server's data alone. The
    // last test relies on that: it signs in a second time, as the owner, to see what the worker's
    // command left behind.
    void signInAs(const QString& user, const QString& language = QStringLiteral("en"))
    {
        // The container gets the retryPolicy, so the tests also cover how a refusal fares under
        // it.
        m_container = std::make_unique<di::Container>(retryPolicy);
        testing::readThrough(*m_container, testing::signedInClient(m_server->url(), user), language);
    }
    // Members are destroyed in reverse order, so a container that is still there goes before the
    // server its client talks to.
    std::unique_ptr<testing::DevServer> m_server;
    std::unique_ptr<di::Container> m_container;
};

// Makes a row for each pair of call and user with the outcome expected. The 17 guarded calls give
// 34 rows for owner and worker, the manager adds 6 and the two open lists add 6 more for the three
// users.
void AdminRightsDevserverTest::eachCallAnswersWhomItsRightNames_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("outcome");
    const QString owner = QStringLiteral("owner@tavrin.kz");
    const QString manager = QStringLiteral("manager@tavrin.kz");
    const QString worker = QStringLiteral("worker@tavrin.kz");
    // The administrator's: the delivery log with its commands, the work instructions, the capture
    // report; the owner's: company details, integrations, chat channels, invitations; the warehouse
    // writes: the owner's and the item managers'.
    const QStringList guarded{"deliveries",         "cancel delivery",   "retry delivery",     "retry all",
                              "work instructions",  "capture statistics", "create warehouse",  "disable warehouse",
                              "shipping warehouse", "company details",    "save company details", "integrations",
                              "save integration",   "channels",           "chat accounts",     "test channel",
                              "invite"};
    for (const QString& call : guarded) {
        // addRow formats its name as printf does, so a QString has to go through qPrintable. The
        // bare "answered" still fits the QString column, because Qt Test stores a character
        // literal as a QString.
        QTest::addRow("%s, owner", qPrintable(call)) << call << owner << "answered";
        QTest::addRow("%s, worker", qPrintable(call)) << call << worker << "refused";
    }
    // The manager has rows for these six calls only. For the other guarded calls this table says
    // nothing about him, so a change to his rights there would not show up here.
    for (const QString& call : {QStringLiteral("deliveries"), QStringLiteral("retry all"),
                                QStringLiteral("work instructions"), QStringLiteral("capture statistics"),
                                QStringLiteral("create warehouse"), QStringLiteral("company details")})
        QTest::addRow("%s, manager", qPrintable(call)) << call << manager << "refused";
    // Nothing names who may read the warehouse list or the staff list: everyone signed in does.
    for (const QString& user : {owner, manager, worker}) {
        // These rows guard the other direction: a right added to either list by mistake would turn
        // them to "refused".
        QTest::addRow("warehouses, %s", qPrintable(user)) << "warehouses" << user << "answered";
        QTest::addRow("staff, %s", qPrintable(user)) << "staff" << user << "answered";
    }
}

void AdminRightsDevserverTest::eachCallAnswersWhomItsRightNames()
{
    QFETCH(QString, call);
    QFETCH(QString, user);
    QFETCH(QString, outcome);
    signInAs(user);
    // Held in a local until the end of the test, because the running coroutine reads its captures
    // from it.
    const Call work = callNamed(call);
    // Catches a row whose name is not in the table. Without it the empty function would throw when
    // called.
    QVERIFY(work);
    QCOMPARE(outcomeOf(*m_container, work), outcome);
}

// Six screens are opened by the worker and by the owner. The owner's rows show that the error
// belongs to the worker's rights and not to a screen that fails for everyone.
void AdminRightsDevserverTest::aScreenShowsTheWorkerTheRefusalNeverTheData_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("phase");
    const QStringList screens{"delivery centre", "work instructions", "capture statistics",
                              "company details", "integrations",      "chat channels"};
    for (const QString& screen : screens) {
        QTest::addRow("%s, worker", qPrintable(screen)) << screen << "worker@tavrin.kz" << "error";
        QTest::addRow("%s, owner", qPrintable(screen)) << screen << "owner@tavrin.kz" << "content";
    }
    // The worker may read the warehouse list, so this screen opens with content for him. What he
    // is refused there is the writing, which the dialog test below covers.
    QTest::addRow("warehouses, worker") << "warehouses" << "worker@tavrin.kz" << "content";
}

void AdminRightsDevserverTest::aScreenShowsTheWorkerTheRefusalNeverTheData()
{
    QFETCH(QString, screen);
    QFETCH(QString, user);
    QFETCH(QString, phase);
    signInAs(user, QStringLiteral("kk"));
    // Each screen's view model, as its QML makes it: the phase it switches on and its error's kind.
    std::unique_ptr<ViewModel> view;
    // The phase and the kind are asked through these two functions, because view holds only the
    // base type while the phase and errorKind calls are made on the concrete class.
    std::function<QString()> phaseOf;
    std::function<QString()> kindOf;
    // Takes ownership of the new view model and keeps its concrete type in the two closures. They
    // hold a plain pointer, valid as long as view keeps that object, so take is called once per
    // row.
    const auto take = [&](auto* made) {
        view.reset(made);
        phaseOf = [made] { return made->phase(); };
        kindOf = [made] { return made->errorKind(); };
    };
    // The last branch stands for "warehouses" and would also take a name not listed here. A new
    // screen in the data needs its own branch before it.
    if (screen == QLatin1String("delivery centre"))
        take(new DeliveryCentreViewModel);
    else if (screen == QLatin1String("work instructions"))
        take(new WorkInstructionsViewModel);
    else if (screen == QLatin1String("capture statistics"))
        take(new AdminStatsViewModel);
    else if (screen == QLatin1String("company details"))
        take(new CompanyDetailsViewModel);
    else if (screen == QLatin1String("integrations"))
        take(new IntegrationSettingsViewModel);
    else if (screen == QLatin1String("chat channels"))
        take(new ChannelSettingsViewModel);
    else
        take(new WarehousesViewModel);
    view->attach(m_container.get());
    // Waits for either end state and not for the expected one, so a wrong result shows at once in
    // the comparison below with both values and does not run into the time limit.
    QVERIFY(testing::waitFor([&] { return phaseOf() == QLatin1String("error") || phaseOf() == QLatin1String("content"); }));
    QCOMPARE(phaseOf(), phase);
    // Content must come with an empty kind. An error must be of kind "permission", so a lost
    // connection or a server fault does not pass for a refusal.
    QCOMPARE(kindOf(), phase == QLatin1String("error") ? QStringLiteral("permission") : QString());
}

void AdminRightsDevserverTest::theWorkersNewWarehouseIsRefusedInTheDialogAndNotMade()
{
    signInAs(QStringLiteral("worker@tavrin.kz"), QStringLiteral("kk"));
    WarehousesViewModel screen;
    screen.attach(m_container.get());
    QVERIFY(testing::waitFor([&] { return screen.phase() == QLatin1String("content"); }));
    // Counts the active warehouses before the attempt; the count at the end is measured against
    // it.
    const int before = screen.active()->count();

    WarehouseDialogViewModel dialog;
    // The spy is connected before create is called, so a success signalled at any moment would be
    // counted.
    QSignalSpy succeeded(&dialog, &WarehouseDialogViewModel::succeeded);
    dialog.attach(m_container.get());
    QVERIFY(dialog.create(QStringLiteral("Екінші цех")));
    QVERIFY(testing::waitFor([&] { return !dialog.busy(); }));
    // The session is in "kk" but the text expected is English: it is the server's own message,
    // passed on as it came and not replaced by a translated one.
    QCOMPARE(dialog.errorText(), QStringLiteral("Insufficient Permission for Warehouse"));
    QCOMPARE(succeeded.size(), 0);
    // One request, no more and no fewer: the refusal came from the server and not from a check in
    // the dialog, and it was not tried again.
    QCOMPARE(m_server->requestsTo("/api/method/tavrin_manufacturing.api.warehouses.create", "POST").size(), 1);
    // Read through the repository, since the open screen could still hold the list it loaded
    // before the attempt.
    const auto listing = testing::await(m_container->read(warehousesRepositoryProvider)->fetchWarehouses());
    // With 3 active warehouses before, say, the listing must have 5 entries; a sixth would be the
    // refused one. The count catches it under whatever name it was stored.
    QCOMPARE(listing.size(), before + 2);  // the two disabled ones besides the active ones
    for (const WarehouseEntry& entry : listing)
        QVERIFY(entry.name != QLatin1String("Екінші цех"));
}

void AdminRightsDevserverTest::theWorkersRetryAllResendsNothing()
{
    signInAs(QStringLiteral("worker@tavrin.kz"));
    DeliveryCentreViewModel centre;
    centre.attach(m_container.get());
    QVERIFY(testing::waitFor([&] { return centre.phase() == QLatin1String("error"); }));
    // The command is given although the read was refused, to show that the server refuses it too
    // and does not rely on the screen being in its error state.
    centre.retryAll();
    QVERIFY(testing::waitFor([&] { return !centre.busy(); }));
    // Without this wait the test would pass even if the command had never been sent, and the check
    // of the deliveries at the end would prove nothing.
    QVERIFY(testing::waitFor([&] {
        return !m_server->requestsTo("/api/method/tavrin_ai.tavrin_ai.channels_api.retry_all_deliveries", "POST").isEmpty();
    }));
    // Waited for and not compared at once, which leaves room for a new read that the command may
    // set off.
    QVERIFY(testing::waitFor([&] { return centre.phase() == QLatin1String("error"); }));
    QCOMPARE(centre.errorKind(), QStringLiteral("permission"));

    // Nothing was resent: the owner still finds the failed deliveries failed.
    signInAs(QStringLiteral("owner@tavrin.kz"));
    // Asked as the owner, because the worker may not read the log. The server was not reset in
    // between, so a resent delivery would be missing from the one expected here.
    const DeliveryBoard board = testing::await(m_container->read(operationsRepositoryProvider)->deliveries(QStringLiteral("Failed")));
    QCOMPARE(board.deliveries.size(), 1);
}

TAVRIN_TEST_MAIN(AdminRightsDevserverTest)

}  // namespace admin_rights_devserver_test

#include "admin_rights_devserver_test.moc"
