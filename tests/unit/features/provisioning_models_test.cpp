// Reading the first-run answers and building the claim request.
#include "features/auth/data/provisioning_repository.h"
#include "features/auth/domain/provisioning_models.h"
#include "support/test_main.h"

#include <QTest>

namespace provisioning_models_test {

namespace {
// Fixtures are written with ' for " (moc skips files whose raw strings hold JSON quotes).
Json parsed(const char* text)
{
    // The parse result is dereferenced without a check, so a fixture must be valid JSON once its
    // quotes are swapped. Every apostrophe is replaced, so no text inside a fixture can contain
    // one.
    return *json::parse(QByteArray(text).replace('\'', '"'));
}
}  // namespace

// The tests work on values in memory: JSON is read into the answer types, and the address, body
// and code helpers are called as static functions, so no request is sent.
class ProvisioningModelsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsStatus_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("claimed");
        QTest::newRow("false") << QByteArray("{'claimed': false}") << false;
        // A number inside the languages list does not fail the read, whereas a languages member
        // that is no list does, as the mistyped rows below show.
        QTest::newRow("true") << QByteArray("{'claimed': true, 'languages': ['ru', 1]}") << true;
        // An absent or null member reads as claimed, so a node counts as unclaimed just when the
        // answer says false outright.
        QTest::newRow("absent") << QByteArray("{}") << true;
        QTest::newRow("null") << QByteArray("{'claimed': null}") << true;
    }
    void readsStatus()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, claimed);
        QCOMPARE(ProvisioningStatus::fromJson(parsed(body.constData())).claimed, claimed);
    }

    void mistypedMembersFailTheReading_data()
    {
        QTest::addColumn<QByteArray>("body");
        // Chooses the reader under test: true for ProvisioningStatus, false for ClaimResult.
        QTest::addColumn<bool>("status");
        // Nothing is coerced to a bool: the text 'false' and the number 0 both throw, unlike null,
        // which reads as true.
        QTest::newRow("claimed as text") << QByteArray("{'claimed': 'false'}") << true;
        QTest::newRow("claimed as number") << QByteArray("{'claimed': 0}") << true;
        QTest::newRow("languages not a list") << QByteArray("{'languages': 'ru'}") << true;
        QTest::newRow("status not a text") << QByteArray("{'status': 1}") << false;
        QTest::newRow("company not a text") << QByteArray("{'company': {}}") << false;
        QTest::newRow("roles not a list") << QByteArray("{'roles': 'Owner'}") << false;
    }
    void mistypedMembersFailTheReading()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, status);
        // Parsed before the macros, so that the expected exception can come from fromJson alone.
        const Json object = parsed(body.constData());
        if (status)
            QVERIFY_THROWS_EXCEPTION(ProvisioningFormatError, ProvisioningStatus::fromJson(object));
        else
            QVERIFY_THROWS_EXCEPTION(ProvisioningFormatError, ClaimResult::fromJson(object));
    }

    void readsClaimResult()
    {
        const ClaimResult r = ClaimResult::fromJson(
            parsed("{'status': 'claimed', 'company': 'Мебель', 'owner': 'a@b.kz', 'roles': ['Owner', 2]}"));
        QCOMPARE(r.status, QStringLiteral("claimed"));
        QCOMPARE(r.company, QStringLiteral("Мебель"));
        QCOMPARE(r.owner, QStringLiteral("a@b.kz"));
        // The number 2 among the roles is kept as the text "2"; it is neither dropped nor a
        // failure.
        QCOMPARE(r.roles, QStringList({QStringLiteral("Owner"), QStringLiteral("2")}));
        // No member is required: an empty object reads as a default ClaimResult.
        QCOMPARE(ClaimResult::fromJson(parsed("{}")), ClaimResult{});
    }

    void refusalsAreNoServerFailures()
    {
        const ClaimAlreadyClaimedException claimed;
        const ClaimCodeRefusedException refused;
        QCOMPARE(claimed.message(), QStringLiteral("This node already has an owner."));
        QCOMPARE(refused.message(), QStringLiteral("Invalid claim code."));
        QCOMPARE(claimed.kind(), ClaimRefusalException::Kind::AlreadyClaimed);
        QCOMPARE(refused.kind(), ClaimRefusalException::Kind::CodeRefused);
    }

    void methodAddressReplacesAnyPath_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("expected");
        const QString m = QStringLiteral("/api/method/tavrin_manufacturing.api.provisioning.status");
        // A host typed without a scheme gets https.
        QTest::newRow("bare host") << "erp.example.kz" << "https://erp.example.kz" + m;
        QTest::newRow("trailing slash") << " https://erp.example.kz/ " << "https://erp.example.kz" + m;
        // The path and the query are both dropped, so an address copied from an open page still
        // leads to the method.
        QTest::newRow("path") << "https://erp.example.kz/app/desk?x=1" << "https://erp.example.kz" + m;
        // An explicit http scheme and the port are kept; just the path "/sub/" is replaced.
        QTest::newRow("port") << "http://127.0.0.1:8000/sub/" << "http://127.0.0.1:8000" + m;
    }
    void methodAddressReplacesAnyPath()
    {
        QFETCH(QString, server);
        QFETCH(QString, expected);
        QCOMPARE(ProvisioningRepository::methodUrl(server, QStringLiteral("tavrin_manufacturing.api.provisioning.status")),
                 expected);
    }

    void claimBodyKeepsTheDocumentedOrder()
    {
        // The values are padded to show three treatments: the code loses all white space, company,
        // e-mail and name lose it at both ends, and the password keeps its blanks, since they may
        // be part of it.
        const ClaimRequest request{QStringLiteral("AB CD\tEF\nGH"), QStringLiteral("  Мебель  "), QStringLiteral("kk"),
                                   QStringLiteral(" owner@new.kz "), QStringLiteral(" Айгерим "),
                                   QStringLiteral(" pass word ")};
        // Compared as text because the order of the members counts; comparing by key would not
        // notice a change of order. Country, currency and time zone are expected although the
        // request sets none of them.
        QCOMPARE(json::dumpText(ProvisioningRepository::claimBody(request)),
                 QStringLiteral("{\"code\":\"ABCDEFGH\",\"company\":\"Мебель\",\"owner_email\":\"owner@new.kz\","
                                "\"owner_name\":\"Айгерим\",\"owner_password\":\" pass word \",\"country\":\"Kazakhstan\","
                                "\"currency\":\"KZT\",\"timezone\":\"Asia/Almaty\",\"language\":\"kk\"}"));
    }

    void codeLosesEveryWhiteSpace_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::newRow("groups") << "AB CD\tEF\nGH" << "ABCDEFGH";
        QTest::newRow("runs and ends") << "  ab  \r\n cd " << "abcd";
        // U+00A0 is not an ASCII blank, so a removal limited to spaces, tabs and line ends would
        // leave it in the code.
        QTest::newRow("no-break space") << QStringLiteral("AB\u00A0CD") << "ABCD";
        QTest::newRow("case kept") << "aBc" << "aBc";
    }
    void codeLosesEveryWhiteSpace()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        QCOMPARE(ProvisioningRepository::cleanCode(typed), sent);
    }
};

TAVRIN_TEST_GUILESS_MAIN(ProvisioningModelsTest)

}  // namespace provisioning_models_test

#include "provisioning_models_test.moc"
