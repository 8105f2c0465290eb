// The assignment form the design and installation cards share, as one table over the two cards
// against the stand-in server: the form's checks that send nothing, a refusal that keeps the form, a
// member typed while the staff list fails and sent as typed, a failed read that drops the form, and
// the page's refresh that reads the card again and keeps the form. What each card does beyond its
// form stays in its own test (order_design_devserver_test, order_installation_devserver_test).
#include "core/api/api_providers.h"
#include "core/api/frappe_exception.h"
#include "core/config/app_config.h"
#include "core/time/date_picker_bounds.h"
#include "features/orders/application/order_design_controller.h"
#include "features/orders/application/order_installation_controller.h"
#include "features/orders/presentation/order_design_view_model.h"
#include "features/orders/presentation/order_detail_view_model.h"
#include "features/orders/presentation/order_installation_view_model.h"
#include "integration/api/signed_in_client.h"
#include "l10n/app_localizations.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QTest>
#include <functional>

namespace staff_assignment_devserver_test {

namespace {

const QString kStaff = QStringLiteral("/api/method/tavrin_manufacturing.api.staff.members");
const QString kTasks = QStringLiteral("/api/resource/CRM%20Task");

using testing::j;

QString q(const QString& text) { return QString(text).replace(QLatin1Char('\''), QLatin1Char('"')); }

// One card of the table: the order it shows, what its form sends, and the card's own words.
struct Card {
    QString order;
    QString assign;      // the method the form sends to
    QString secondRead;  // the card's read beside its task
    QString memberMissing;
    QString dayMissing;
    // The body sent for a member (as sent) and a day (yyyy-MM-dd).
    QString body;
    // The property that tells the card's state, its value while the form can be sent, and once sent.
    const char* stateProperty;
    QString unsent;
    QString sent;
    std::function<std::unique_ptr<StaffAssignmentViewModel>()> make;
    std::function<void(di::Container&)> readAgain;  // the card's own read invalidated
};

Card design()
{
    // An order without any task.
    const QString order = QStringLiteral("SO-2026-00037");
    return Card{
        .order = order,
        .assign = QStringLiteral("/api/method/tavrin_manufacturing.api.design.assign"),
        .secondRead = QStringLiteral("/api/resource/File"),
        .memberMissing = QStringLiteral("Designer"),
        .dayMissing = QStringLiteral("Specify drawing due date"),
        .body = q("{'sales_order':'SO-2026-00037','designer':'%1','due_on':'%2'}"),
        .stateProperty = "status",
        .unsent = QStringLiteral("notAssigned"),
        .sent = QStringLiteral("assigned"),
        .make = [] { return std::make_unique<OrderDesignViewModel>(); },
        .readAgain = [order](di::Container& c) { c.invalidate(orderDesignProvider(order)); },
    };
}

Card installation()
{
    // Half shipped, no installation yet.
    const QString order = QStringLiteral("SO-2026-00023");
    return Card{
        .order = order,
        .assign = QStringLiteral("/api/method/tavrin_manufacturing.api.installation.schedule"),
        .secondRead = QStringLiteral("/api/resource/Comment"),
        .memberMissing = QStringLiteral("Installer / Crew"),
        .dayMissing = QStringLiteral("Specify installation date"),
        .body = q("{'sales_order':'SO-2026-00023','installer':'%1','install_on':'%2'}"),
        .stateProperty = "body",
        .unsent = QStringLiteral("schedule"),
        .sent = QStringLiteral("scheduled"),
        .make = [] { return std::make_unique<OrderInstallationViewModel>(); },
        .readAgain = [order](di::Container& c) { c.invalidate(orderInstallationProvider(order)); },
    };
}

Card cardNamed(const QString& name) { return name == QLatin1String("design") ? design() : installation(); }

QString stateOf(const StaffAssignmentViewModel& vm, const Card& card)
{
    return vm.property(card.stateProperty).toString();
}

}  // namespace

class StaffAssignmentDevServerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::DevServer> server;
    std::shared_ptr<FrappeClient> owner;

    std::unique_ptr<di::Container> container()
    {
        auto c = std::make_unique<di::Container>(retryPolicy);
        testing::readThrough(*c, owner);
        return c;
    }
    // The card of an order, its own reads and the staff list read.
    std::unique_ptr<StaffAssignmentViewModel> open(di::Container& c, const Card& card, const QString& staffPhase = "content")
    {
        auto vm = card.make();
        vm->setOrderName(card.order);
        vm->attach(&c);
        [&] { QTRY_COMPARE(vm->phase(), QStringLiteral("content")); }();
        [&] { QTRY_COMPARE(vm->staffPhase(), staffPhase); }();
        return vm;
    }

    static void eachCard()
    {
        QTest::addColumn<QString>("card");
        QTest::newRow("design") << "design";
        QTest::newRow("installation") << "installation";
    }

private Q_SLOTS:
    void initTestCase() { server = std::make_unique<testing::DevServer>(); }
    void init()
    {
        server->reset();
        owner = testing::signedInClient(server->url(), QStringLiteral("owner@tavrin.kz"));
    }
    void cleanupTestCase() { server.reset(); }

    void theFormsChecksSendNothing_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<bool>("nobodyEnabled");
        QTest::addColumn<QString>("day");  // "" for none
        QTest::addColumn<bool>("memberMissing");  // else the day is
        const QString tomorrow = isoDateText(QDate::currentDate().addDays(1));
        QTest::newRow("design: no enabled member, a day") << "design" << true << "2026-03-08" << true;
        QTest::newRow("design: nobody, no day: the designer first") << "design" << true << "" << true;
        QTest::newRow("design: a member, no day") << "design" << false << "" << false;
        QTest::newRow("installation: no enabled member, a day") << "installation" << true << tomorrow << true;
        QTest::newRow("installation: neither: the installer first") << "installation" << true << "" << true;
        QTest::newRow("installation: an installer, no day") << "installation" << false << "" << false;
    }
    void theFormsChecksSendNothing()
    {
        QFETCH(QString, card);
        QFETCH(bool, nobodyEnabled);
        QFETCH(QString, day);
        QFETCH(bool, memberMissing);
        const Card of = cardNamed(card);
        if (nobodyEnabled)
            server->answer(QStringLiteral("GET ") + kStaff, 200,
                           j("{'message':[{'email':'ruslan@tavrin.kz','full_name':'Руслан','enabled':0}]}"));
        auto c = container();
        auto vm = open(*c, of);
        if (nobodyEnabled)
            QCOMPARE(vm->staff()->count(), 0);
        QCOMPARE(vm->staffIndex(), nobodyEnabled ? -1 : 0);
        vm->openForm();
        if (!day.isEmpty())
            vm->chooseDate(day);
        vm->submit();
        QCOMPARE(vm->error(), memberMissing ? of.memberMissing : of.dayMissing);
        QVERIFY(vm->formOpen());
        QVERIFY(!vm->busy());
        testing::spin(50);
        QCOMPARE(server->bodies(of.assign), QStringList());
    }

    // The server's refusal in the notice, the form kept open, nothing sent again.
    void aRefusalKeepsTheForm_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<Json>("refusal");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("daysAhead");
        const Json message = Json{{"message", "Дизайнер в отпуске"}};
        const Json messages = Json::array({json::dump(message).toStdString()});
        QTest::newRow("design: the server's messages")
            << "design" << Json{{"exc_type", "ValidationError"}, {"_server_messages", json::dump(messages).toStdString()}}
            << "Дизайнер в отпуске" << 3;
        QTest::newRow("installation: a refusal")
            << "installation" << testing::frappeRefusal("ValidationError", QStringLiteral("Бригада занята")) << "Бригада занята"
            << 4;
    }
    void aRefusalKeepsTheForm()
    {
        QFETCH(QString, card);
        QFETCH(Json, refusal);
        QFETCH(QString, message);
        QFETCH(int, daysAhead);
        const Card of = cardNamed(card);
        server->answer(QStringLiteral("POST ") + of.assign, 417, refusal);
        auto c = container();
        auto vm = open(*c, of);
        vm->openForm();
        vm->chooseDate(isoDateText(QDate::currentDate().addDays(daysAhead)));
        vm->submit();
        QTRY_VERIFY(!vm->busy());
        QCOMPARE(vm->error(), message);
        QVERIFY(vm->formOpen());
        QCOMPARE(stateOf(*vm, of), of.unsent);
        QCOMPARE(server->bodies(of.assign).size(), 1);
    }

    // While the staff list fails the member is typed: blanks are no member, and a member is sent
    // as typed, untrimmed.
    void aTypedMemberIsSentUntrimmed_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("typed");
        QTest::newRow("design") << "design" << " olga.d@tavrin.kz ";
        QTest::newRow("installation") << "installation" << " marat@tavrin.kz ";
    }
    void aTypedMemberIsSentUntrimmed()
    {
        QFETCH(QString, card);
        QFETCH(QString, typed);
        const Card of = cardNamed(card);
        server->answer(QStringLiteral("GET ") + kStaff, 403, j("{'exc_type':'PermissionError'}"));
        auto c = container();
        auto vm = open(*c, of, QStringLiteral("error"));
        vm->openForm();
        vm->chooseDate(isoDateText(QDate::currentDate().addDays(5)));
        vm->chooseMember(QStringLiteral("   "));
        vm->submit();
        QCOMPARE(vm->error(), of.memberMissing);
        testing::spin(50);
        QCOMPARE(server->bodies(of.assign), QStringList());

        vm->chooseMember(typed);
        vm->submit();
        QTRY_COMPARE(stateOf(*vm, of), of.sent);
        QCOMPARE(server->bodies(of.assign), QStringList{of.body.arg(typed, isoDateText(QDate::currentDate().addDays(5)))});
    }

    // The card's read failing: the error view, and the form as at the start; "Try again" brings the
    // card back with its form closed.
    void aFailedReadShowsTheErrorAndDropsTheForm_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("member");  // chosen before the submit; "" keeps the picker's first
        QTest::newRow("design") << "design" << "marat@tavrin.kz";
        QTest::newRow("installation") << "installation" << "";
    }
    void aFailedReadShowsTheErrorAndDropsTheForm()
    {
        QFETCH(QString, card);
        QFETCH(QString, member);
        const Card of = cardNamed(card);
        auto c = container();
        auto vm = open(*c, of);
        vm->openForm();
        if (!member.isEmpty())
            vm->chooseMember(member);
        vm->submit();
        QCOMPARE(vm->error(), of.dayMissing);

        server->answer(QStringLiteral("GET ") + kTasks, 403, j("{'exc_type':'PermissionError'}"));
        of.readAgain(*c);
        QTRY_COMPARE(vm->phase(), QStringLiteral("error"));
        QCOMPARE(vm->state()->errorKind(), QStringLiteral("permission"));
        QVERIFY(!vm->formOpen());
        QCOMPARE(vm->member(), QString());
        QCOMPARE(vm->error(), QString());

        vm->retry();
        QTRY_COMPARE(vm->phase(), QStringLiteral("content"));
        QCOMPARE(stateOf(*vm, of), of.unsent);
        QVERIFY(!vm->formOpen());
        // The card shows the tasks read before while it reads again: the read may still be on its way.
        QTRY_COMPARE(server->requestsTo(kTasks).size(), 3);
    }

    void thePagesRefreshReadsTheCardAgainAndTheFormStays_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<bool>("settles");  // the card may show its loading view before its content
        QTest::newRow("design") << "design" << true;
        QTest::newRow("installation") << "installation" << false;
    }
    void thePagesRefreshReadsTheCardAgainAndTheFormStays()
    {
        QFETCH(QString, card);
        QFETCH(bool, settles);
        const Card of = cardNamed(card);
        auto c = container();
        auto vm = open(*c, of);
        vm->openForm();
        vm->chooseMember(QStringLiteral("marat@tavrin.kz"));
        OrderDetailViewModel page;
        page.setName(of.order);
        page.attach(c.get());
        QTRY_VERIFY(page.state()->hasValue());
        // The card's own read may still be on its second request; count each kind on its own.
        const qsizetype tasks = server->requestsTo(kTasks).size();
        const qsizetype second = server->requestsTo(of.secondRead).size();
        page.refresh();
        QTRY_VERIFY(server->requestsTo(kTasks).size() > tasks);
        QTRY_VERIFY(server->requestsTo(of.secondRead).size() > second);
        if (settles)
            QTRY_COMPARE(vm->phase(), QStringLiteral("content"));
        QCOMPARE(vm->phase(), QStringLiteral("content"));
        QVERIFY(vm->formOpen());
        QCOMPARE(vm->member(), QStringLiteral("marat@tavrin.kz"));
    }
};

TAVRIN_TEST_MAIN(StaffAssignmentDevServerTest)

}  // namespace staff_assignment_devserver_test

#include "staff_assignment_devserver_test.moc"
