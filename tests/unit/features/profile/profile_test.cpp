/*
 * Checks the user, server and connection texts that the profile's view model gives for a session.
 * The table pairs API key credentials, session credentials, no credentials and a default Session
 * with the expected texts, and the test sets each session on a new ProfileViewModel before reading
 * its getters. A text with nothing to show is expected as an em dash.
 */
#include "core/auth/session.h"
#include "features/profile/presentation/profile_view_model.h"
#include "support/test_main.h"

#include <QTest>

// Lets a Session be stored in a QVariant, which the test table's column and QFETCH need. The macro
// specialises a Qt template and so has to stand outside the namespace below.
Q_DECLARE_METATYPE(Session)

namespace profile_test {

class ProfileTest : public QObject {
    Q_OBJECT
private slots:
    void showsTheSession_data();
    void showsTheSession();
};

void ProfileTest::showsTheSession_data()
{
    QTest::addColumn<Session>("session");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("connection");
    QTest::newRow("api key") << Session{"https://erp.example", ApiKeyCredentials{"anna@tavrin.kz", "k", "s"}}
                             << "anna@tavrin.kz" << "https://erp.example" << "API key";
    QTest::newRow("session") << Session{"https://erp.example", SessionCredentials{"Айгерим", "abc"}} << "Айгерим"
                             << "https://erp.example" << "Session";
    QTest::newRow("signed out") << Session{"https://erp.example", std::nullopt} << "\u2014" << "https://erp.example"
                                << "\u2014";
    QTest::newRow("nothing") << Session{} << "\u2014" << "\u2014" << "\u2014";
}

void ProfileTest::showsTheSession()
{
    QFETCH(Session, session);
    QFETCH(QString, user);
    QFETCH(QString, server);
    QFETCH(QString, connection);
    ProfileViewModel model;
    model.setSession(session);
    QCOMPARE(model.user(), user);
    QCOMPARE(model.server(), server);
    QCOMPARE(model.connection(), connection);
    // The secret never reaches what the screen shows.
    for (const QString& shown : {model.user(), model.server(), model.connection()})
        QVERIFY(!shown.contains("abc") || user.contains("abc"));
}

TAVRIN_TEST_MAIN(ProfileTest)

}  // namespace profile_test

#include "profile_test.moc"
