// The team screen's dialogs against the stand-in server: what an invitation sends (the first offered
// position when the list was not touched, the address trimmed and lower-cased), what "Employee
// invited" then says and that the new member shows on the screen behind it; each failure stays in
// the dialog and the next press sends again; an answer that comes after the dialog went still has the
// staff list read again. The same for a card's move, revocation and restoration.
#include "core/auth/credential_store.h"
#include "core/auth/session_controller.h"
#include "core/config/app_config.h"
#include "core/config/config_providers.h"
#include "features/team/application/team_providers.h"
#include "features/team/presentation/change_position_view_model.h"
#include "features/team/presentation/invite_employee_view_model.h"
#include "features/team/presentation/member_access_view_model.h"
#include "features/team/presentation/team_view_model.h"
#include "l10n/app_localizations.h"
#include "integration/api/signed_in_client.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QSignalSpy>
#include <QTest>

namespace team_dialogs_test {

using testing::j;
using testing::str;
using testing::waitFor;

namespace {

const QString kApi = QStringLiteral("/api/method/tavrin_manufacturing.api.");
const QString kMembers = kApi + QStringLiteral("staff.members");
const QString kPositions = kApi + QStringLiteral("invitations.positions");
const QString kInvite = kApi + QStringLiteral("invitations.invite");
const QString kChange = kApi + QStringLiteral("staff.change_position");
const QString kDeactivate = kApi + QStringLiteral("staff.deactivate");
const QString kReactivate = kApi + QStringLiteral("staff.reactivate");

QVariantMap rowOf(RowListModel* rows, const QString& email)
{
    for (const QVariantMap& row : rows->rows()) {
        if (row.value(QStringLiteral("email")).toString() == email)
            return row;
    }
    return {};
}

// A Frappe error body with the server's message, as the stand-in writes one.
QString frappeError(const char* excType, const QString& message)
{
    Json body{{"exc_type", excType}};
    if (!message.isEmpty())
        body["_server_messages"] = Json::array({Json{{"message", message.toStdString()}}.dump()}).dump();
    return QString::fromStdString(body.dump());
}

QStringList emailsIn(RowListModel* rows) { return testing::column(rows, QStringLiteral("email")); }

// A request's body as JSON, to compare whatever the member order.
Json sentBody(const Json& request) { return Json::parse(str(request["body"]).toStdString()); }

}  // namespace

class TeamDialogsIntegrationTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::DevServer> server;

    std::unique_ptr<di::Container> signedInContainer(const QString& user, const QString& language = QStringLiteral("en"))
    {
        return testing::signedInContainer(server->url(), user, language);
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
        [&] { QVERIFY(waitFor([&] { return dialog->phase() == QLatin1String("content"); })); }();
        return dialog;
    }

    // The change-position dialog of the member on a card's row.
    static std::unique_ptr<ChangePositionViewModel> openMove(di::Container& container, const QVariantMap& card)
    {
        auto move = std::make_unique<ChangePositionViewModel>();
        move->setEmail(card.value(QStringLiteral("email")).toString());
        move->setMemberName(card.value(QStringLiteral("memberName")).toString());
        move->setPositionId(card.value(QStringLiteral("positionId")).toString());
        move->attach(&container);
        [&] { QVERIFY(waitFor([&] { return move->phase() == QLatin1String("content"); })); }();
        return move;
    }

    std::unique_ptr<MemberAccessViewModel> openAccess(di::Container& container, const QString& email, bool restore)
    {
        auto access = std::make_unique<MemberAccessViewModel>();
        access->setRestore(restore);
        access->setEmail(email);
        access->setMemberName(email == QLatin1String("marat@tavrin.kz") ? QStringLiteral("Марат") : QStringLiteral("M"));
        access->attach(&container);
        return access;
    }

    qsizetype sent(const QString& path) { return server->requestsTo(path).size(); }

private Q_SLOTS:
    void initTestCase() { server = std::make_unique<testing::DevServer>(); }
    void init()
    {
        server->reset();
        server->clearScripts();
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
            server->script(QStringLiteral("POST ") + kInvite, Json{{"status", status}, {"body", body}, {"times", 1}});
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
        server->script(QStringLiteral("POST ") + kInvite, j("{'delayMs':400,'times':1}"));
        const qsizetype members = sent(kMembers);
        auto dialog = openInvite(*container);
        dialog->submit(QStringLiteral("late@tavrin.kz"), QString());
        QVERIFY(waitFor([&] { return sent(kInvite) == 1; }));
        dialog.reset();
        QVERIFY(waitFor([&] { return emailsIn(screen->active()).contains(QStringLiteral("late@tavrin.kz")); }));
        QCOMPARE(sent(kMembers), members + 1);
    }
    // A move from a card's dialog: the member's own position shown and sent when untouched; a pick
    // sent; the notice names the offered label; the chip changes after the list is read again.
    void aMoveFromTheDialog()
    {
        auto container = signedInContainer(QStringLiteral("owner@tavrin.kz"));
        auto screen = openScreen(*container);
        const QVariantMap bekzat = rowOf(screen->active(), QStringLiteral("bekzat@tavrin.kz"));
        QCOMPARE(bekzat.value("action").toString(), QStringLiteral("menu"));
        QCOMPARE(rowOf(screen->active(), QStringLiteral("owner@tavrin.kz")).value("action").toString(), QStringLiteral("none"));
        QCOMPARE(rowOf(screen->deactivated(), QStringLiteral("ruslan@tavrin.kz")).value("action").toString(),
                 QStringLiteral("restore"));

        auto move = openMove(*container, bekzat);
        QCOMPARE(move->positionIndex(), 1);  // "measurer", second on offer
        QSignalSpy done(move.get(), &ChangePositionViewModel::done);
        const qsizetype members = sent(kMembers);
        testing::await(move->submitNow());
        QVERIFY(sentBody(server->requestsTo(kChange).last()) == j("{'email':'bekzat@tavrin.kz','position':'measurer'}"));
        QCOMPARE(done.size(), 1);
        QCOMPARE(done[0][0].toString(), QStringLiteral("Position for Бекзат Омаров updated to «Surveyor»"));
        QVERIFY(waitFor([&] { return sent(kMembers) == members + 1; }));

        auto again = openMove(*container, bekzat);
        again->choosePosition(4);  // "cutter"
        testing::await(again->submitNow());
        QVERIFY(sentBody(server->requestsTo(kChange).last()) == j("{'email':'bekzat@tavrin.kz','position':'cutter'}"));
        QVERIFY(waitFor([&] {
            return rowOf(screen->active(), QStringLiteral("bekzat@tavrin.kz")).value("chipLabel").toString()
                   == QLatin1String("Panel saw operator");
        }));
    }

    // Revoke: the notice with the count, the card under "Deactivated Employees"; restore: back again.
    void revokeAndRestore()
    {
        auto container = signedInContainer(QStringLiteral("owner@tavrin.kz"));
        auto screen = openScreen(*container);
        auto revoke = openAccess(*container, QStringLiteral("marat@tavrin.kz"), false);
        QCOMPARE(revoke->message(), QStringLiteral("Revoke access for Марат? The employee will lose system access and all "
                                                   "open sessions will be closed."));
        QSignalSpy revoked(revoke.get(), &MemberAccessViewModel::done);
        testing::await(revoke->submitNow());
        QCOMPARE(revoked.size(), 1);
        QCOMPARE(revoked[0][0].toString(), QStringLiteral("Access revoked, sessions closed: 0"));
        QVERIFY(sentBody(server->requestsTo(kDeactivate).last()) == j("{'email':'marat@tavrin.kz'}"));
        QVERIFY(waitFor([&] { return emailsIn(screen->deactivated()).contains(QStringLiteral("marat@tavrin.kz")); }));
        QVERIFY(!emailsIn(screen->active()).contains(QStringLiteral("marat@tavrin.kz")));
        QCOMPARE(rowOf(screen->deactivated(), QStringLiteral("marat@tavrin.kz")).value("action").toString(),
                 QStringLiteral("restore"));

        auto restore = openAccess(*container, QStringLiteral("marat@tavrin.kz"), true);
        QCOMPARE(restore->message(), QStringLiteral("Restore access for Марат?"));
        QSignalSpy restored(restore.get(), &MemberAccessViewModel::done);
        testing::await(restore->submitNow());
        QCOMPARE(restored.size(), 1);
        QCOMPARE(restored[0][0].toString(), QStringLiteral("Access restored"));
        QVERIFY(waitFor([&] { return emailsIn(screen->active()).contains(QStringLiteral("marat@tavrin.kz")); }));
    }

    // Failures stay in the dialog: the message in its box, the list not read again, the button free.
    void actionFailures_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("dialog");  // "move", "revoke" or "restore"
        QTest::addColumn<QString>("email");
        QTest::addColumn<int>("status");      // a scripted answer's status; 0 for the stand-in's own
        QTest::addColumn<QString>("body");    // the scripted body
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("requests");    // what reached the server
        QTest::newRow("a manager is refused (403)") << "manager@tavrin.kz" << "revoke" << "marat@tavrin.kz" << 0 << ""
                                                   << "Управлять сотрудниками может только владелец компании." << 1;
        QTest::newRow("the last owner (417)")
            << "owner@tavrin.kz" << "move" << "marat@tavrin.kz" << 417
            << frappeError("ValidationError", QStringLiteral("The company must keep at least one owner."))
            << "The company must keep at least one owner." << 1;
        QTest::newRow("a server failure (500)") << "owner@tavrin.kz" << "restore" << "ruslan@tavrin.kz" << 500
                                                << frappeError("Exception", QString()) << "Something went wrong." << 1;
        QTest::newRow("an empty answer object") << "owner@tavrin.kz" << "revoke" << "marat@tavrin.kz" << 200
                                                << QString::fromStdString(Json{{"message", Json::object()}}.dump())
                                                << "Failed to deactivate employee: unexpected response from server." << 1;
        QTest::newRow("a member without an address: refused before sending")
            << "owner@tavrin.kz" << "move" << "  " << 0 << "" << "Email is required." << 0;
    }
    void actionFailures()
    {
        QFETCH(QString, user);
        QFETCH(QString, dialog);
        QFETCH(QString, email);
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, error);
        QFETCH(int, requests);
        const QString path = dialog == QLatin1String("move")     ? kChange
                             : dialog == QLatin1String("revoke") ? kDeactivate
                                                                 : kReactivate;
        if (status != 0)
            server->script(QStringLiteral("POST ") + path, Json{{"status", status}, {"body", Json::parse(body.toStdString())}, {"times", 1}});
        auto container = signedInContainer(user);
        auto screen = openScreen(*container);
        const qsizetype members = sent(kMembers);
        std::function<QCoro::Task<void>()> press;
        std::function<QString()> errorText;
        std::function<bool()> busy;
        std::unique_ptr<ViewModel> view;
        if (dialog == QLatin1String("move")) {
            auto move = openMove(*container, QVariantMap{{"email", email}, {"memberName", "M"}, {"positionId", "installer"}});
            auto* raw = move.get();
            press = [raw] { return raw->submitNow(); };
            errorText = [raw] { return raw->errorText(); };
            busy = [raw] { return raw->busy(); };
            view = std::move(move);
        } else {
            auto access = openAccess(*container, email, dialog == QLatin1String("restore"));
            auto* raw = access.get();
            press = [raw] { return raw->submitNow(); };
            errorText = [raw] { return raw->errorText(); };
            busy = [raw] { return raw->busy(); };
            view = std::move(access);
        }
        testing::await(press());
        QCOMPARE(errorText(), error);
        QVERIFY(!busy());
        QCOMPARE(sent(path), requests);
        testing::spin(100);
        QCOMPARE(sent(kMembers), members);
        // The button works again.
        testing::await(press());
        QCOMPARE(sent(path), 2 * requests);
    }

    // A dialog closed while its write runs: the list is still read again, and nothing crashes.
    void aWriteAfterTheDialogWent()
    {
        auto container = signedInContainer(QStringLiteral("owner@tavrin.kz"));
        auto screen = openScreen(*container);
        server->script(QStringLiteral("POST ") + kDeactivate, j("{'delayMs':400,'times':1}"));
        auto revoke = openAccess(*container, QStringLiteral("marat@tavrin.kz"), false);
        revoke->submit();
        QVERIFY(waitFor([&] { return sent(kDeactivate) == 1; }));
        revoke.reset();
        QVERIFY(waitFor([&] { return emailsIn(screen->deactivated()).contains(QStringLiteral("marat@tavrin.kz")); }));
    }
};

TAVRIN_TEST_GUILESS_MAIN(TeamDialogsIntegrationTest)

}  // namespace team_dialogs_test

#include "team_dialogs_test.moc"
