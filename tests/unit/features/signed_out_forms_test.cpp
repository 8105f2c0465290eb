// The field checks of the sign-in, registration and claim forms (no server involved).
#include "features/auth/presentation/login_view_model.h"
#include "features/auth/presentation/register_view_model.h"
#include "features/auth/presentation/claim_view_model.h"
#include "core/auth/credential_store.h"
#include "core/auth/session_controller.h"
#include "core/config/app_config.h"
#include "core/config/config_providers.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QSignalSpy>
#include <QTest>

namespace signed_out_forms_test {

using FieldError = SignedOutFormViewModel::FieldError;
}  // namespace signed_out_forms_test

// Q_DECLARE_METATYPE specialises a Qt template and has to stand at global scope, so the test
// namespace closes before it and reopens after it. The FieldError alias is out of reach here,
// hence the full name.
Q_DECLARE_METATYPE(std::optional<SignedOutFormViewModel::FieldError>)

namespace signed_out_forms_test {

namespace {
// Both helpers return the same optional type, because a QTest row checks each streamed value
// against its column's type and QCOMPARE wants two operands of one type. A bare std::nullopt or
// enum value would not fit.
std::optional<FieldError> none() { return std::nullopt; }
std::optional<FieldError> is(FieldError e) { return e; }
}  // namespace

// Tests the forms at two levels. The table tests call the static validators directly, while the
// others fill a form, await submitNow() and then read errorOf() for the error code, errors() for
// the text on screen or failureText() for a message about the whole form. Most forms are attached
// to no container, so their submits have to end at the checks; only the keyring test builds a
// container and a session.
class SignedOutFormsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void serverCheck_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<FieldError>>("expected");
        QTest::newRow("empty") << "" << is(FieldError::Required);
        // Blank text counts as nothing typed, so it is Required and not InvalidAddress.
        QTest::newRow("blank") << "   " << is(FieldError::Required);
        QTest::newRow("at sign") << "@" << is(FieldError::InvalidAddress);
        QTest::newRow("space in host") << "erp example.kz" << is(FieldError::InvalidAddress);
        QTest::newRow("bad port") << "erp.example.kz:port" << is(FieldError::InvalidAddress);
        // The scheme is optional: a host alone passes, and so does a full URL with a path and a
        // closing slash.
        QTest::newRow("bare host") << "erp.example.kz" << none();
        QTest::newRow("with path") << "https://erp.example.kz/desk/" << none();
        QTest::newRow("loopback http") << "http://127.0.0.1:8000" << none();
    }
    void serverCheck()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<FieldError>, expected);
        QCOMPARE(SignedOutFormViewModel::validateServer(text), expected);
    }

    void registrationChecks_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<std::optional<FieldError>>("emailError");
        QTest::addColumn<std::optional<FieldError>>("passwordError");
        // The address needs both an at sign and a dot, but their places do not matter: ".a@b"
        // passes although its dot comes before the at sign.
        QTest::newRow("no dot") << "a@b" << "secret" << is(FieldError::InvalidEmail) << none();
        QTest::newRow("no at") << "a.b" << "secret" << is(FieldError::InvalidEmail) << none();
        QTest::newRow("both anywhere") << ".a@b" << "secret" << none() << none();
        // Five characters fail while the six of "secret" pass, so the shortest password has six.
        QTest::newRow("five letters") << "a@b.kz" << "abcde" << none() << is(FieldError::PasswordTooShort);
        // Six blanks are long enough, yet the answer is Required: blankness is judged apart from
        // length.
        QTest::newRow("six spaces") << "a@b.kz" << "      " << none() << is(FieldError::Required);
        // The length is taken untrimmed. " abcd " has six characters and passes; trimmed to four
        // it would be too short.
        QTest::newRow("spaces count") << "a@b.kz" << " abcd " << none() << none();
        QTest::newRow("blank email") << "  " << "secret" << is(FieldError::Required) << none();
    }
    void registrationChecks()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(std::optional<FieldError>, emailError);
        QFETCH(std::optional<FieldError>, passwordError);
        QCOMPARE(RegisterViewModel::validateEmail(email), emailError);
        QCOMPARE(RegisterViewModel::validatePassword(password), passwordError);
    }

    void emptySignInShowsEveryError()
    {
        LoginViewModel form;
        form.attach(nullptr);
        form.setServer(QStringLiteral("@"));
        testing::await(form.submitNow());
        QCOMPARE(form.errorOf(QStringLiteral("server")), is(FieldError::InvalidAddress));
        QCOMPARE(form.errorOf(QStringLiteral("email")), is(FieldError::Required));
        QCOMPARE(form.errorOf(QStringLiteral("password")), is(FieldError::Required));
        // An error on a hidden server field could not be seen, so the field has to be showing
        // after this submit. The test never toggles it.
        QVERIFY(form.serverShown());
        QVERIFY(!form.busy());
        QCOMPARE(form.errors().value(QStringLiteral("server")).toString(), QStringLiteral("That is not a valid address."));
        QCOMPARE(form.errors().value(QStringLiteral("email")).toString(), QStringLiteral("Required"));
    }

    // A keyring that never answers ends the restore after its bound, a desktop without a keyring at
    // its first answer (asking again cannot help); either way the sign-in screen says why.
    void keyringFailureIsAMessageOnTheSignInScreen_data()
    {
        QTest::addColumn<bool>("missing");
        QTest::addColumn<QString>("message");
        QTest::newRow("hanging") << false
                                 << "The keyring did not answer. Unlock it or start it, then try again.";
        QTest::newRow("missing") << true
                                 << "No keyring is running on this desktop, so the sign-in cannot be kept. "
                                    "Start one (for example GNOME Keyring), then sign in again.";
    }
    void keyringFailureIsAMessageOnTheSignInScreen()
    {
        QFETCH(bool, missing);
        QFETCH(QString, message);
        auto keyring = std::make_shared<MemorySecretStore>();
        // Exactly one of the two faults is on in each row.
        keyring->hang = !missing;
        keyring->missing = missing;
        // The container carries the retry policy, so the single keyring read checked below shows
        // that it did not ask again for either fault.
        di::Container container(retryPolicy);
        // The bound of 100 ms turns a keyring that hangs into a failure well inside the 3000 ms
        // allowed below. The cast gives the override the provider's own pointer type.
        container.overrideWithValue(secretStoreProvider, std::static_pointer_cast<SecretStore>(
                                                             std::make_shared<BoundedSecretStore>(
                                                                 keyring, std::chrono::milliseconds(100))));
        container.overrideWithValue(appConfigProvider, AppConfig{QStringLiteral("http://127.0.0.1:9"),
                                                                 QStringLiteral("dev")});
        container.read(sessionProvider);
        QVERIFY(testing::waitFor([&] { return container.read(sessionProvider).hasError(); }, 3000));
        QCOMPARE(keyring->reads, 1);
        // The form is made after the session has failed, so it must take the message from the
        // state it finds on attaching, not from a later change.
        LoginViewModel form;
        form.attach(&container);
        QCOMPARE(form.failureText(), message);
    }

    void differentConfirmationNeverStartsTheRegistration()
    {
        RegisterViewModel form;
        form.attach(nullptr);
        // The other fields hold valid values, which leaves the confirmation, different in one
        // letter's case, as the only reason to stop.
        form.setCompany(QStringLiteral("Мебель"));
        form.setOwnerName(QStringLiteral("Айгерим"));
        form.setEmail(QStringLiteral("a@b.kz"));
        form.setPassword(QStringLiteral("secret"));
        form.setConfirmation(QStringLiteral("secreT"));
        // The spy is connected before the submit, so even a short switch to busy and back would be
        // counted.
        QSignalSpy busy(&form, &SignedOutFormViewModel::busyChanged);
        testing::await(form.submitNow());
        // Here a mismatch is a message for the whole form and marks no field; the claim form
        // reports it on the confirmation field instead.
        QVERIFY(form.errors().isEmpty());
        QCOMPARE(form.failureText(), QStringLiteral("Passwords do not match."));
        QCOMPARE(busy.count(), 0);
    }

    void registrationServerIsCheckedOnlyWhileShown()
    {
        RegisterViewModel form;
        form.attach(nullptr);
        // The same empty server is submitted twice. While the field is hidden it gives no error;
        // once toggled into view it is Required.
        form.setServer(QString());
        testing::await(form.submitNow());
        QVERIFY(!form.errorOf(QStringLiteral("server")));
        form.toggleServer();
        testing::await(form.submitNow());
        QCOMPARE(form.errorOf(QStringLiteral("server")), is(FieldError::Required));
    }

    void emptyClaimFormMarksEveryField()
    {
        ClaimViewModel form;
        form.attach(nullptr);
        testing::await(form.submitNow());
        const QStringList fields{"server", "code", "company", "ownerName", "ownerEmail", "password", "confirmation"};
        // Equal counts together with the loop below prove that exactly these seven fields are
        // marked. The language is not among them because it starts as "ru".
        QCOMPARE(form.errors().keys().size(), fields.size());
        for (const QString& field : fields)
            QCOMPARE(form.errors().value(field).toString(), QStringLiteral("Required"));
        QCOMPARE(form.language(), QStringLiteral("ru"));
    }

    void claimConfirmationMustMatchExactly()
    {
        ClaimViewModel form;
        form.attach(nullptr);
        form.setPassword(QStringLiteral("secret"));
        // The closing blank makes the difference: neither side is trimmed before the comparison.
        // The password itself is valid and stays unmarked.
        form.setConfirmation(QStringLiteral("secret "));
        testing::await(form.submitNow());
        QCOMPARE(form.errorOf(QStringLiteral("confirmation")), is(FieldError::PasswordsDiffer));
        QCOMPARE(form.errors().value(QStringLiteral("confirmation")).toString(), QStringLiteral("Passwords do not match"));
        QVERIFY(!form.errorOf(QStringLiteral("password")));
    }

    void claimLanguageChoices()
    {
        ClaimViewModel form;
        form.attach(nullptr);
        QStringList values, labels;
        for (const QVariant& choice : form.languages()) {
            values << choice.toMap().value(QStringLiteral("value")).toString();
            labels << choice.toMap().value(QStringLiteral("label")).toString();
        }
        QCOMPARE(values, QStringList({"ru", "kk", "en"}));
        QCOMPARE(labels, QStringList({"Russian", "Kazakh", "English"}));
        // A value outside the offered list is ignored and the earlier choice stays, so "de" leaves
        // "ru" in place.
        form.setLanguage(QStringLiteral("de"));
        QCOMPARE(form.language(), QStringLiteral("ru"));
        form.setLanguage(QStringLiteral("kk"));
        QCOMPARE(form.language(), QStringLiteral("kk"));
    }

    void togglesWork()
    {
        RegisterViewModel form;
        // No attach() comes first: the toggles need no container. The two password fields are
        // switched separately, which the next check shows by flipping just one.
        QVERIFY(form.passwordHidden() && form.confirmationHidden() && !form.serverShown());
        form.togglePassword();
        QVERIFY(!form.passwordHidden() && form.confirmationHidden());
        form.toggleConfirmation();
        form.toggleServer();
        QVERIFY(!form.confirmationHidden() && form.serverShown());
    }
};

TAVRIN_TEST_GUILESS_MAIN(SignedOutFormsTest)

}  // namespace signed_out_forms_test

#include "signed_out_forms_test.moc"
