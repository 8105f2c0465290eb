// The outbox's stored text, its owner's storage key and the idempotency key.
#include "core/auth/auth_credentials.h"
#include "core/outbox/mutation_outbox.h"
#include "core/outbox/mutation_outbox_scope.h"
#include "core/outbox/stored_outbox.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QRegularExpression>
#include <QTest>

namespace outbox_records_test {

namespace {

// moc skips files whose raw strings hold JSON quotes: fixtures are written with ' instead.
QString q(const char* text)
{
    // Every apostrophe is turned into a quote, so a fixture passed through here cannot contain a
    // literal one. The storage key rows, which need one, are written directly.
    return QString::fromUtf8(text).replace(QLatin1Char('\''), QLatin1Char('"'));
}

using testing::j;

}  // namespace

// The tests share no members; each builds its own values, so they can be reordered or run singly.
class OutboxRecordsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The expected key is a fixed prefix, the server and the user, joined by dots, with the last
    // two percent-encoded separately. Dots inside the values stay as they are, while the colon,
    // slash and @ are escaped. Changing this form would make queues already saved under the old
    // keys unfindable.
    void storageKey_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("expected");
        QTest::newRow("loopback") << "http://127.0.0.1:8000" << "a.b@c.kz"
                                  << "mutation-outbox.http%3A%2F%2F127.0.0.1%3A8000.a.b%40c.kz";
        QTest::newRow("unreserved marks stay") << "https://x.kz" << "o'k(1)!~*_-"
                                               << "mutation-outbox.https%3A%2F%2Fx.kz.o'k(1)!~*_-";
        // Letters outside ASCII are escaped byte by byte from UTF-8, so ә gives %D3%99. A space
        // becomes %20 and a plus %2B, which keeps the two apart.
        QTest::newRow("space, plus and Cyrillic") << "https://x.kz" << "ә b+c"
                                                  << "mutation-outbox.https%3A%2F%2Fx.kz.%D3%99%20b%2Bc";
    }
    void storageKey()
    {
        QFETCH(QString, server);
        QFETCH(QString, user);
        QFETCH(QString, expected);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE((MutationOutboxScope{server, user}.storageKey()), expected);
    }

    void scopeOfSession()
    {
        // A scope needs both a server and a named user. No session, a session without credentials
        // and credentials with a null user each give no scope, so no queue is stored under a
        // nameless owner.
        QCOMPARE(outboxScopeFor(std::nullopt), std::nullopt);
        QCOMPARE(outboxScopeFor(Session{QStringLiteral("https://x.kz"), std::nullopt}), std::nullopt);
        const AuthCredentials noUser{SessionCredentials{QString(), QStringLiteral("sid")}};
        QCOMPARE(outboxScopeFor(Session{QStringLiteral("https://x.kz"), noUser}), std::nullopt);
        const AuthCredentials user{SessionCredentials{QStringLiteral("a@b.kz"), QStringLiteral("sid")}};
        QCOMPARE(outboxScopeFor(Session{QStringLiteral("https://x.kz"), user}),
                 (MutationOutboxScope{QStringLiteral("https://x.kz"), QStringLiteral("a@b.kz")}));
    }

    void storedTextKeepsMemberOrderAndReals()
    {
        OutboxSnapshot state;
        state.pending.append(PendingMutation{QStringLiteral("mobile-1-2"), QStringLiteral("a.b.c"),
                                             j("{'operation':'Cut','qty':5.0,'scrap_qty':0.0}")});
        // The exact text is compared because parsed values would hide two things: the order of the
        // members, and reals such as 5.0 and 0.0 being shortened to 5 and 0.
        QCOMPARE(stored_outbox::encode(state),
                 q("{'version':1,'pending':[{'key':'mobile-1-2','path':'a.b.c','params':{'operation':'Cut','qty':5.0,"
                   "'scrap_qty':0.0}}],'rejected':[]}"));

        // Covers both forms of a refusal: one without a reason and one with non-ASCII text, the
        // latter also with empty params.
        state.rejected.append(RejectedMutation{state.pending.first(), std::nullopt});
        state.rejected.append(RejectedMutation{PendingMutation{QStringLiteral("k2"), QStringLiteral("p"), Json::object()},
                                               QStringLiteral("Нет материала")});
        const QString text = stored_outbox::encode(state);
        // A missing reason is written out as null and not left out.
        QVERIFY(text.contains(q("'reason':null")));
        const OutboxSnapshot back = stored_outbox::decode(text);
        QCOMPARE(back, state);
        // Equal values do not prove equal text, since 5 and 5.0 can compare as equal, so the
        // decoded state is encoded once more.
        QCOMPARE(stored_outbox::encode(back), text);
        QCOMPARE(json::dumpText(back.pending.first().params), q("{'operation':'Cut','qty':5.0,'scrap_qty':0.0}"));
    }

    // Beyond the broken JSON and the bare list, each row spoils one member of an otherwise valid
    // text, so a failure points to the check that is missing.
    void unreadableTextsFail_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("not JSON") << q("{'version':1,");
        QTest::newRow("not an object") << q("[1]");
        QTest::newRow("version 2") << q("{'version':2,'pending':[],'rejected':[]}");
        QTest::newRow("version as text") << q("{'version':'1','pending':[],'rejected':[]}");
        QTest::newRow("pending missing") << q("{'version':1,'rejected':[]}");
        QTest::newRow("rejected not a list") << q("{'version':1,'pending':[],'rejected':{}}");
        QTest::newRow("record not an object") << q("{'version':1,'pending':[1],'rejected':[]}");
        QTest::newRow("params not an object") << q("{'version':1,'pending':[{'key':'k','path':'p','params':[]}],'rejected':[]}");
        QTest::newRow("key not text") << q("{'version':1,'pending':[{'key':1,'path':'p','params':{}}],'rejected':[]}");
        QTest::newRow("command missing") << q("{'version':1,'pending':[],'rejected':[{'reason':null}]}");
        QTest::newRow("reason a number") << q("{'version':1,'pending':[],'rejected':[{'command':{'key':'k','path':'p','params':{}},'reason':3}]}");
    }
    void unreadableTextsFail()
    {
        QFETCH(QString, text);
        // One exception type covers both broken syntax and wrong structure, so a caller has a
        // single type to catch. One bad record fails the whole decode; it is not skipped here.
        QVERIFY_THROWS_EXCEPTION(OutboxFormatError, stored_outbox::decode(text));
    }

    void otherMembersAreIgnored()
    {
        // Unknown members are accepted both at the top level and inside a record. The version is
        // compared as a number, so 1.0 passes where the text '1' above does not.
        const auto back = stored_outbox::decode(
            q("{'x':1,'version':1.0,'pending':[{'key':'k','path':'p','params':{},'extra':true}],'rejected':[]}"));
        QCOMPARE(back.pendingCount(), 1);
        QCOMPARE(back.pending.first().key, QStringLiteral("k"));
    }

    void idempotencyKeys()
    {
        const QRegularExpression format(QStringLiteral("^mobile-[0-9a-z]+-[0-9a-z]+$"));
        const QString a = MutationOutbox::newRandomKey();
        QVERIFY2(format.match(a).hasMatch(), qPrintable(a));
        // Present-day clocks give ten base-36 digits.
        QCOMPARE(a.section(QLatin1Char('-'), 1, 1).size(), 10);
        // Both numbers are written in base 36 with lower-case digits, so 35 is the single digit z
        // and 0 stays 0.
        QCOMPARE(MutationOutbox::makeKey(35, 0), QStringLiteral("mobile-z-0"));
        // The first number lies between 36^9, about 1.0e14, and 36^10, about 3.7e15, hence ten
        // digits. The second is one below the largest signed 32-bit value and needs six.
        QCOMPARE(MutationOutbox::makeKey(1765700000000000, 2147483646), QStringLiteral("mobile-hdvzdqz668-zik0zi"));
        // Two keys made at the same clock value share the middle part, so only the last part keeps
        // them apart.
        const QString b = MutationOutbox::makeKey(1765700000000000, 7);
        const QString c = MutationOutbox::makeKey(1765700000000000, 8);
        QCOMPARE(b.section(QLatin1Char('-'), 1, 1), c.section(QLatin1Char('-'), 1, 1));
        QVERIFY(b != c);
    }
};

TAVRIN_TEST_GUILESS_MAIN(OutboxRecordsTest)

}  // namespace outbox_records_test

#include "outbox_records_test.moc"
