// The team screen's dialogs against the stand-in server: what an invitation sends (the first offered
// position when the list was not touched, the address trimmed and lower-cased), what "Employee
// invited" then says and that the new member shows on the screen behind it; each failure stays in
// the dialog and the next press sends again; an answer that comes after the dialog went still has the
// staff list read again.
#include "core/auth/credential_store.h"
#include "core/auth/session_controller.h"
#include "core/config/app_config.h"
#include "core/config/config_providers.h"
#include "features/team/application/team_providers.h"
#include "features/team/presentation/invite_employee_view_model.h"
#include "features/team/presentation/team_view_model.h"
#include "l10n/app_localizations.h"
#include "support/test_support.h"

#include <QSignalSpy>
#include <QTest>

using testing::j;
using testing::str;
using testing::waitFor;

namespace {

const QString kApi = QStringLiteral("/api/method/tavrin_manufacturing.api.");
const QString kMembers = kApi + QStringLiteral("staff.members");
const QString kPositions = kApi + QStringLiteral("invitations.positions");
const QString kInvite = kApi + QStringLiteral("invitations.invite");

QStringList emailsIn(RowListModel* rows)
{
    QStringList out;
    for (const QVariantMap& row : rows->rows())
        out << row.value(QStringLiteral("email")).toString();
    return out;
}

// A request's body as JSON, to compare whatever the member order.
Json sentBody(const Json& request) { return Json::parse(str(request["body"]).toStdString()); }

}  // namespace

class TeamDialogsIntegrationTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::DevServer> server;

    void script(const QString& route, Json rule)
    {
        rule["route"] = route.toStdString();
        server->script(rule);
    }

    std::unique_ptr<di::Container> signedInContainer(const QString& user, const QString& language = QStringLiteral("en"))
    {
        auto container = std::make_unique<di::Container>(retryPolicy);
        container->overrideWithValue(secretStoreProvider,
                                     std::static_pointer_cast<SecretStore>(std::make_shared<MemorySecretStore>()));
        container->overrideWithValue(appConfigProvider, AppConfig{server->url(), QStringLiteral("dev")});
        container->overrideWithValue(appLocalizationsProvider, lookupAppLocalizations(language));
        testing::await(container->future(sessionProvider));
        testing::await(container->notifier(sessionProvider)->signIn(QStringLiteral("tavrin-demo"), server->url(), user));
        return container;
    }

    static std::unique_ptr<TeamViewModel> openScreen(di::Container& container)
    {
        auto view = std::make_unique<TeamViewModel>();
        view->attach(&container);
        [&] { QVERIFY(waitFor([&] { return view->phase() == QLatin1String("content") && !view->refreshing(); })); }();
        return view;
    }

    static std::unique_ptr<InviteEmployeeViewModel> openInvite(di::Container& container)
    {
        auto dialog = std::make_unique<InviteEmployeeViewModel>();
        dialog->attach(&container);
        [&] { QVERIFY(waitFor([&] { return dialog->positionsPhase() == QLatin1String("loaded"); })); }();
        return dialog;
    }

    qsizetype sent(const QString& path) { return server->requestsTo(path).size(); }

private Q_SLOTS:
    void initTestCase() { server = std::make_unique<testing::DevServer>(); }
    void init()
    {
        server->reset();
        server->control("POST", QStringLiteral("/__test/script/clear"));
    }

    // The owner invites without touching the list: the first offered position goes, with the address
    // trimmed and lower-cased and the name trimmed; "Employee invited" names them; the new member
    // shows on the screen behind the dialog.
    void anInvitationFromTheOwner()
    {
        auto container = signedInContainer(QStringLiteral("owner@tavrin.kz"));
        auto screen = openScreen(*container);
        const qsizetype positions = sent(kPositions);
        const qsizetype members = sent(kMembers);
        auto dialog = openInvite(*container);
        QCOMPARE(sent(kPositions), positions + 1);
        QSignalSpy invited(dialog.get(), &InviteEmployeeViewModel::invited);

        testing::await(dialog->submitNow(QStringLiteral("  Dana.Sultan@Tavrin.KZ "), QStringLiteral(" Dana ")));
        QCOMPARE(invited.size(), 1);
        const QList<Json> invites = server->requestsTo(kInvite);
        QCOMPARE(invites.size(), 1);
        QCOMPARE(str(invites[0]["method"]), QStringLiteral("POST"));
        QVERIFY2(sentBody(invites[0]) == j("{'email':'dana.sultan@tavrin.kz','first_name':'Dana','position':'manager'}"),
                 qPrintable(str(invites[0]["body"])));

        const QVariantMap content = invited[0][0].toMap();
        QCOMPARE(content.value("message").toString(),
                 QStringLiteral("Employee dana.sultan@tavrin.kz added with position 'Manager'"));
        QCOMPARE(content.value("nextStep").toString(),
                 QStringLiteral("Пользователь получит письмо со ссылкой, по которой задаст пароль."));
        QVERIFY(content.value("showsNextStep").toBool());
        QVERIFY(content.value("passwordNotSet").toBool());

        QVERIFY(waitFor([&] { return emailsIn(screen->active()).contains(QStringLiteral("dana.sultan@tavrin.kz")); }));
        QCOMPARE(sent(kMembers), members + 1);
    }

    // Each failure shows in the dialog, nothing is read again, and the next press sends again.
    void failuresStayInTheDialog_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("email");
        QTest::addColumn<int>("status");       // a scripted failure's status; 0 for the stand-in's own answer
        QTest::addColumn<QString>("message");  // the scripted failure's server message
        QTest::addColumn<QString>("error");
        // The stand-in answers these in the company's language, Russian.
        QTest::newRow("a manager is refused (403)") << "manager@tavrin.kz" << "dana@tavrin.kz" << 0 << ""
                                                   << "Управлять сотрудниками может только владелец компании.";
        QTest::newRow("an address the server refuses (417)") << "owner@tavrin.kz" << "dana@tavrin" << 0 << ""
                                                              << "«dana@tavrin» — неверный адрес электронной почты.";
        QTest::newRow("a refusal with markup") << "owner@tavrin.kz" << "dana@tavrin.kz" << 403
                                               << "<b>Not</b> today" << "Not today";
        QTest::newRow("a server failure (500)") << "owner@tavrin.kz" << "dana@tavrin.kz" << 500 << ""
                                                << "Something went wrong.";
    }
    void failuresStayInTheDialog()
    {
        QFETCH(QString, user);
        QFETCH(QString, email);
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(QString, error);
        auto container = signedInContainer(user);
        auto screen = openScreen(*container);
        if (status != 0) {
            Json body = Json{{"exc_type", status == 403 ? "PermissionError" : "Exception"}};
            if (!message.isEmpty())
                body["_server_messages"] = Json::array({Json{{"message", message.toStdString()}}.dump()}).dump();
            script(QStringLiteral("POST ") + kInvite, Json{{"status", status}, {"body", body}, {"times", 1}});
        }
        const qsizetype members = sent(kMembers);
        auto dialog = openInvite(*container);
        QSignalSpy invited(dialog.get(), &InviteEmployeeViewModel::invited);
        testing::await(dialog->submitNow(email, QStringLiteral("Dana")));
        QCOMPARE(dialog->errorText(), error);
        QVERIFY(!dialog->busy());
        QCOMPARE(invited.size(), 0);
        QCOMPARE(sent(kMembers), members);
        // The values stay with the form; the next press sends again.
        testing::await(dialog->submitNow(email, QStringLiteral("Dana")));
        QCOMPARE(sent(kInvite), 2);
    }

    // The dialog closed while the invitation ran: the answer opens nothing, the staff list is read
    // again, and the new member shows.
    void anAnswerAfterTheDialogWent()
    {
        auto container = signedInContainer(QStringLiteral("owner@tavrin.kz"));
        auto screen = openScreen(*container);
        script(QStringLiteral("POST ") + kInvite, j("{'delayMs':400,'times':1}"));
        const qsizetype members = sent(kMembers);
        auto dialog = openInvite(*container);
        dialog->submit(QStringLiteral("late@tavrin.kz"), QString());
        QVERIFY(waitFor([&] { return sent(kInvite) == 1; }));
        dialog.reset();
        QVERIFY(waitFor([&] { return emailsIn(screen->active()).contains(QStringLiteral("late@tavrin.kz")); }));
        QCOMPARE(sent(kMembers), members + 1);
    }
};

QTEST_GUILESS_MAIN(TeamDialogsIntegrationTest)
#include "team_dialogs_test.moc"
