// The first-run calls against the stand-in server: what is sent and how each answer reads.
#include "core/api/api_providers.h"
#include "core/api/frappe_exception.h"
#include "core/di/qml_bridge.h"
#include "core/presentation/async_state.h"
#include "features/auth/data/provisioning_repository.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QTest>

namespace provisioning_repository_test {

namespace {

// Bare paths, as the request log takes them. A scripted answer is filed under the method as well,
// so the tests put "GET " or "POST " in front.
const QString kStatusPath = QStringLiteral("/api/method/tavrin_manufacturing.api.provisioning.status");
const QString kClaimPath = QStringLiteral("/api/method/tavrin_manufacturing.api.provisioning.claim");

// What a call threw, as "kind: text" (the refusals and the format error by name).
QString describe(const std::exception_ptr& error)
{
    // Rethrowing recovers the type behind the pointer. Handlers are tried from the top, so the
    // named refusals and the format error have to stay above the general ones. Anything not
    // derived from std::exception passes on to the caller.
    try {
        std::rethrow_exception(error);
    } catch (const ClaimAlreadyClaimedException&) {
        return QStringLiteral("already claimed");
    } catch (const ClaimCodeRefusedException&) {
        return QStringLiteral("code refused");
    } catch (const ProvisioningFormatError&) {
        return QStringLiteral("format error");
    } catch (const FrappeException& e) {
        // The kind is worked out from the exception in flight and the text is added after it,
        // which gives for example "network: No connection to the server."
        return AsyncState::kindName(std::current_exception()) + QStringLiteral(": ") + e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

// Takes the task over, waits for it and drops its value, so any normal return reads "ok". Failures
// become text too, which lets one table column hold both endings.
template <class T>
QString outcome(QCoro::Task<T> task)
{
    try {
        testing::await(std::move(task));
        return QStringLiteral("ok");
    } catch (...) {
        return describe(std::current_exception());
    }
}

}  // namespace

class ProvisioningRepositoryTest : public QObject {
    Q_OBJECT

    testing::DevServer* server = nullptr;
    std::unique_ptr<di::Container> container;
    std::shared_ptr<ProvisioningRepository> repository;

    // The values are given by position: code, company, language, e-mail, owner's name, password.
    // The blanks around them are there for the claim test, which expects them gone from company,
    // e-mail and name but kept in the password, where they may be part of it.
    ClaimRequest request(const QString& code) const
    {
        return ClaimRequest{code, QStringLiteral(" Алатау Мебель "), QStringLiteral("ru"), QStringLiteral(" boss@alatau.kz "),
                            QStringLiteral(" Асель Омарова "), QStringLiteral(" secret1 ")};
    }
    QString claimCode() { return QString::fromStdString(server->control("GET", "/__test/mode")["claimCode"].get<std::string>()); }
    // Scripts one answer; the body is written with ' for ".
    void script(const QString& route, int status, QString body)
    {
        // The body goes over as text, not as JSON, so broken answers such as HTML or an empty body
        // can be scripted too. Every apostrophe is turned into a quote, so a body cannot contain
        // one.
        server->script(Json{{"route", route.toStdString()}, {"status", status},
                            {"body", body.replace(QLatin1Char('\''), QLatin1Char('"')).toStdString()}});
    }
    // Like outcome(), but it keeps the answer: the flag becomes a word, so it fits in one column
    // with the failures.
    QString statusOf(QCoro::Task<ProvisioningStatus> task)
    {
        try {
            return testing::await(std::move(task)).claimed ? QStringLiteral("claimed") : QStringLiteral("unclaimed");
        } catch (...) {
            return describe(std::current_exception());
        }
    }
private Q_SLOTS:
    void initTestCase() { server = new testing::DevServer(); }
    void cleanupTestCase() { delete server; }
    void init()
    {
        // Also undoes the unclaimed mode and any claim made by the test before; the first check of
        // the status test counts on a claimed server.
        server->reset();
        // Neither a signed-in client nor a retry rule is set up: these calls come before there is
        // any user.
        container = std::make_unique<di::Container>();
        repository = container->read(provisioningRepositoryProvider);
    }

    void statusOfTheStandIn()
    {
        QVERIFY(testing::await(repository->checkStatus(server->url())).claimed);
        server->control("POST", "/__test/mode", Json{{"unclaimed", true}});
        // A path after the host is replaced by the method's path.
        QVERIFY(!testing::await(repository->checkStatus(server->url() + QStringLiteral("/desk/"))).claimed);
        const Json r = server->lastRequest(kStatusPath);
        QCOMPARE(QString::fromStdString(r["method"].get<std::string>()), QStringLiteral("GET"));
        QCOMPARE(QString::fromStdString(r["path"].get<std::string>()), kStatusPath);
        // The question is asked before anyone has signed in, so it may carry neither a cookie nor
        // a token.
        QVERIFY(!r["headers"].contains("cookie") && !r["headers"].contains("authorization"));
    }

    void statusAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("expected");
        // Only an explicit false reads as unclaimed, with or without the "message" wrapper. An
        // empty object, plain text, an empty body and a 404 all read as claimed, so a server that
        // does not know the question is not taken for a new one.
        QTest::newRow("message object") << 200 << "{'message':{'claimed':false}}" << "unclaimed";
        QTest::newRow("bare object") << 200 << "{'claimed':false}" << "unclaimed";
        QTest::newRow("empty message") << 200 << "{'message':{}}" << "claimed";
        QTest::newRow("message text") << 200 << "{'message':'ok'}" << "claimed";
        QTest::newRow("empty body") << 200 << "" << "claimed";
        QTest::newRow("not found") << 404 << "{'exc_type':'DoesNotExistError'}" << "claimed";
        // From here on the answer is a failure and not "claimed": a server error, a body that is
        // no JSON object, or a flag of the wrong type. 'no' is not read as false.
        QTest::newRow("server error") << 500 << "{'exc_type':'Exception'}" << "server: Something went wrong.";
        QTest::newRow("list") << 200 << "[1,2]" << "server: Something went wrong.";
        QTest::newRow("html") << 200 << "<html>hi</html>" << "server: Something went wrong.";
        QTest::newRow("claimed as text") << 200 << "{'message':{'claimed':'no'}}" << "format error";
    }
    void statusAnswers()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, expected);
        script("GET " + kStatusPath, status, body);
        QCOMPARE(statusOf(repository->checkStatus(server->url())), expected);
    }

    void statusWithoutAnAddressOrAConnection()
    {
        QVERIFY(testing::await(repository->checkStatus(QStringLiteral("  "))).claimed);
        // Zero holds because init() has reset the server: a blank address is answered as claimed
        // without any request.
        QCOMPARE(size_t(server->requestsTo(kStatusPath).size()), size_t(0));
        // An address where nothing listens is a network failure, so being offline is not mistaken
        // for a claimed server.
        QCOMPARE(outcome(repository->checkStatus(testing::closedAddress())), QStringLiteral("network: No connection to the server."));
    }

    void claimSendsTheCleanedRequest()
    {
        server->control("POST", "/__test/mode", Json{{"unclaimed", true}});
        QString code = claimCode();
        // The later position is filled first, so that it does not shift the earlier one:
        // ABCDEFGHIJKL becomes "ABCD \nEFGH\tIJKL". The body sent must hold the code without
        // these, so blanks inside it are dropped and not only those at its ends.
        code.insert(8, QStringLiteral("\t"));
        code.insert(4, QStringLiteral(" \n"));
        const ClaimResult result = testing::await(repository->claim(server->url() + QStringLiteral("/x/"), request(code)));
        QCOMPARE(result.status, QStringLiteral("claimed"));
        QCOMPARE(result.owner, QStringLiteral("boss@alatau.kz"));
        QVERIFY(result.roles.contains(QStringLiteral("System Manager")));
        const Json r = server->lastRequest(kClaimPath);
        QCOMPARE(QString::fromStdString(r["method"].get<std::string>()), QStringLiteral("POST"));
        // Compared as text, which pins the order of the keys and the unescaped Cyrillic as well.
        // Country, currency and time zone are not in the request built above; the claim adds them.
        QCOMPARE(QString::fromStdString(r["body"].get<std::string>()),
                 QStringLiteral("{\"code\":\"%1\",\"company\":\"Алатау Мебель\",\"owner_email\":\"boss@alatau.kz\","
                                "\"owner_name\":\"Асель Омарова\",\"owner_password\":\" secret1 \",\"country\":\"Kazakhstan\","
                                "\"currency\":\"KZT\",\"timezone\":\"Asia/Almaty\",\"language\":\"ru\"}")
                     .arg(claimCode()));
        // The stand-in is claimed now: a second claim is refused.
        QCOMPARE(outcome(repository->claim(server->url(), request(claimCode()))), QStringLiteral("already claimed"));
        QVERIFY(testing::await(repository->checkStatus(server->url())).claimed);
    }

    void wrongCodeIsRefused()
    {
        // The server has to be unclaimed, so that the refusal is about the code and not about an
        // earlier claim.
        server->control("POST", "/__test/mode", Json{{"unclaimed", true}});
        QCOMPARE(outcome(repository->claim(server->url(), request(QStringLiteral("WRONG")))), QStringLiteral("code refused"));
    }

    void claimAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("expected");
        // A refusal is recognised by the HTTP status or by the status word in the body, wrapped in
        // "message" or bare. The word counts even when the HTTP status says something else: a 500
        // with code_refused is still a refused code.
        QTest::newRow("403") << 403 << "{'exc_type':'PermissionError'}" << "code refused";
        QTest::newRow("200 code_refused") << 200 << "{'message':{'status':'code_refused'}}" << "code refused";
        QTest::newRow("409") << 409 << "" << "already claimed";
        QTest::newRow("200 bare already_claimed") << 200 << "{'status':'already_claimed'}" << "already claimed";
        QTest::newRow("417 message status") << 417 << "{'message':{'status':'already_claimed'}}" << "already claimed";
        QTest::newRow("500 own status") << 500 << "{'status':'code_refused'}" << "code refused";
        // An error without a known status word keeps its general kind and its full exception text.
        QTest::newRow("417 other") << 417
            << "{'exc_type':'ValidationError','exception':'frappe.exceptions.ValidationError: Bad company'}"
            << "validation: frappe.exceptions.ValidationError: Bad company";
        // An empty success is no proof of a claim and fails, unlike the status question, where an
        // empty body reads as claimed.
        QTest::newRow("200 empty") << 200 << "" << "server: Invalid response from server";
        QTest::newRow("200 list") << 200 << "[]" << "server: Something went wrong.";
        // An unknown status word is passed on as a normal result, so the caller has to look at the
        // status field. The roles, by contrast, must be a list.
        QTest::newRow("200 other status") << 200 << "{'message':{'status':'pending','roles':[]}}" << "ok";
        QTest::newRow("200 roles mistyped") << 200 << "{'message':{'roles':'Owner'}}" << "format error";
    }
    void claimAnswers()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, expected);
        script("POST " + kClaimPath, status, body);
        // The code itself does not matter here, as the answer is scripted.
        QCOMPARE(outcome(repository->claim(server->url(), request(QStringLiteral("AAAA")))), expected);
    }

    void plainHttpToAnotherMachineGetsNoPassword()
    {
        // The address is from a range reserved for documentation, where no server answers. A
        // validation failure instead of a network one shows that the claim stops before it
        // connects, so the password in its body is not sent.
        QCOMPARE(outcome(repository->claim(QStringLiteral("http://192.0.2.1:8000"), request(QStringLiteral("AAAA")))),
                 QStringLiteral("validation: This server does not use a secure connection (https)."));
        try {
            testing::await(repository->claim(QStringLiteral("http://erp.example"), request(QStringLiteral("AAAA"))));
            QFAIL("no refusal");
        } catch (const FrappeException& e) {
            // The code lets a caller tell this refusal from other validation failures without
            // comparing the message.
            QCOMPARE(e.code(), QStringLiteral("insecure_server"));
        }
    }

    void statusCheckFollowsTheSameHttpsRule()
    {
        // The question carries no password, yet it is refused just like the claim, so an address
        // that could not be claimed is already turned down at the first step.
        QCOMPARE(outcome(repository->checkStatus(QStringLiteral("http://192.0.2.1:8000"))),
                 QStringLiteral("validation: This server does not use a secure connection (https)."));
        QCOMPARE(outcome(repository->checkStatus(QStringLiteral("http://erp.example/"))),
                 QStringLiteral("validation: This server does not use a secure connection (https)."));
        // This machine may use plain http.
        QVERIFY(testing::await(repository->checkStatus(server->url())).claimed);
    }
};

TAVRIN_TEST_GUILESS_MAIN(ProvisioningRepositoryTest)

}  // namespace provisioning_repository_test

#include "provisioning_repository_test.moc"
