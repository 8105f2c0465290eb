// The outbox's storage per owner, with a server that cannot be reached: queueing, restoring,
// switching owners, slow and failing storage.
#include "core/api/frappe_exception.h"
#include "core/auth/credential_store.h"
#include "core/outbox/mutation_outbox.h"
#include "core/outbox/stored_outbox.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTest>

namespace outbox_storage_test {

namespace {

QString q(const char* text)
{
    return QString::fromUtf8(text).replace(QLatin1Char('\''), QLatin1Char('"'));
}

// Both owners use the same server, so only the user part separates their storage keys.
const MutationOutboxScope kA{QStringLiteral("http://127.0.0.1:8000"), QStringLiteral("a.b@c.kz")};
const MutationOutboxScope kB{QStringLiteral("http://127.0.0.1:8000"), QStringLiteral("other@c.kz")};
const QString kPath = QStringLiteral("tavrin_manufacturing.api.production.start_production");

// Records every snapshot event.
struct Events {
    // Snapshots in the order they arrived, kept whole so a test can check both the number of
    // events and their content.
    QList<OutboxSnapshot> seen;
    QMetaObject::Connection connection;
    explicit Events(MutationOutbox& outbox)
    {
        // The lambda holds a pointer to this struct and has no receiver object that would end the
        // connection by itself. The handle is kept so the destructor can cut it; otherwise an
        // outbox outliving the struct would write into a dead list.
        connection = QObject::connect(&outbox, &MutationOutbox::snapshotChanged,
                                      [this](const OutboxSnapshot& s) { seen.append(s); });
    }
    ~Events() { QObject::disconnect(connection); }
};

}  // namespace

// Each test gets fresh storage from init(), while the unreachable client is built once and shared.
// Tests plant or read text in the secret store directly, going round the outbox, to see what is
// really saved.
class OutboxStorageTest : public QObject {
    Q_OBJECT

    std::shared_ptr<MemorySecretStore> secrets;
    // Wraps the same secret store that the tests inspect, so several outboxes made in one test see
    // each other's saved queues.
    std::shared_ptr<MutationOutboxStore> store;
    std::shared_ptr<FrappeClient> offline;

    // Waits for activation to end, so the outbox handed back has either restored the owner's queue
    // or given up waiting for it.
    std::shared_ptr<MutationOutbox> outboxOf(std::optional<MutationOutboxScope> scope)
    {
        auto outbox = MutationOutbox::create(store);
        testing::await(outbox->activate(std::move(scope)));
        return outbox;
    }

    Json params(const QString& order)
    {
        Json p = Json::object();
        p["sales_order"] = order.toStdString();
        return p;
    }

    // Runs execute against the unreachable server; it must keep the command.
    void queue(MutationOutbox& outbox, const QString& order)
    {
        // A failed check here is recorded but returns only from this helper, so the calling test
        // goes on to its next line.
        QVERIFY_THROWS_EXCEPTION(MutationQueued, testing::await(outbox.execute(offline, kPath, params(order))));
    }

    // Decodes what is in storage, not what the outbox holds in memory. A damaged text throws, so
    // it cannot pass for an empty queue.
    OutboxSnapshot stored(const MutationOutboxScope& scope)
    {
        return stored_outbox::decode(secrets->entries.value(scope.storageKey()));
    }

    QStringList keys(const QList<PendingMutation>& list)
    {
        QStringList out;
        for (const auto& c : list)
            out << c.key;
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A port that was free a moment ago: connections are refused at once.
        QTcpServer probe;
        // No port is given, so the system picks a free one. Closing the probe frees it again, and
        // the tests rely on no other process taking it meanwhile.
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        probe.close();
        HttpClientOptions options;
        options.baseUrl = QStringLiteral("http://127.0.0.1:%1").arg(port);
        offline = std::make_shared<FrappeClient>(HttpClient::create(options));
    }

    // Runs before every test and every data row, so entries, read delays and failure switches set
    // in one do not reach the next.
    void init()
    {
        secrets = std::make_shared<MemorySecretStore>();
        store = std::make_shared<SecureMutationOutboxStore>(secrets);
    }

    void offlineCommandIsQueuedStoredAndReported()
    {
        auto outbox = outboxOf(kA);
        // Lets any notification left over from activation arrive before the recorder is connected;
        // otherwise it could be counted as the command's own event.
        testing::spin(20);
        Events events(*outbox);
        queue(*outbox, QStringLiteral("SO-1"));
        QCOMPARE(outbox->snapshot().pendingCount(), 1);
        const OutboxSnapshot saved = stored(kA);
        // The exception reaches the caller only after the command has been saved, so storage and
        // memory already agree here without further waiting.
        QCOMPARE(saved, outbox->snapshot());
        QVERIFY(secrets->entries.value(kA.storageKey()).startsWith(q("{'version':1,'pending':[{'key':'mobile-")));
        // Gives a late or duplicate event time to arrive, so the count of one is meaningful.
        testing::spin(50);
        QCOMPARE(events.seen.size(), 1);
        QCOMPARE(events.seen.first().pendingCount(), 1);
    }

    void ownersKeepTheirOwnQueues()
    {
        auto outbox = outboxOf(kA);
        queue(*outbox, QStringLiteral("SO-1"));
        queue(*outbox, QStringLiteral("SO-2"));
        const QStringList keysOfA = keys(outbox->snapshot().pending);

        testing::await(outbox->activate(kB));
        QVERIFY(outbox->snapshot().isEmpty());
        QCOMPARE(keys(stored(kA).pending), keysOfA);  // leaving writes nothing
        queue(*outbox, QStringLiteral("SO-3"));

        // Having no owner is a valid state: the snapshot is empty and the saved queues stay in
        // storage.
        testing::await(outbox->activate(std::nullopt));
        QVERIFY(outbox->snapshot().isEmpty());
        testing::await(outbox->activate(kA));
        QCOMPARE(keys(outbox->snapshot().pending), keysOfA);
        // The rebuilt params must equal the restored ones, which shows that the content survives
        // storage and not only the key.
        QVERIFY(outbox->snapshot().pending.first().params == params(QStringLiteral("SO-1")));
        QCOMPARE(stored(kB).pendingCount(), 1);
    }

    // A stored queue that cannot be read whole: the text is kept aside before anything is written,
    // every command that can still be read is kept, and the snapshot says that part was lost.
    void damagedStoredTextIsKeptAsideAndSalvaged_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("pendingKeys");
        QTest::addColumn<int>("rejectedCount");
        // A command template whose %1 is filled with a key. The apostrophes become quotes only
        // when the finished text goes through q().
        const QString cmd = QStringLiteral("{'key':'%1','path':'p','params':{'a':1}}");
        // The command inside is well formed but is not salvaged, because a text of another version
        // is not read for commands at all.
        QTest::newRow("version 2") << q("{'version':2,'pending':[{'key':'k','path':'p','params':{}}],'rejected':[]}")
                                   << QStringList() << 0;
        QTest::newRow("pending missing") << q("{'version':1,'rejected':[]}") << QStringList() << 0;
        QTest::newRow("not JSON") << QStringLiteral("garbage") << QStringList() << 0;
        // Thirty characters end the second command in the middle of the name params, so only k1 is
        // complete and kept.
        QTest::newRow("cut short") << q(qPrintable("{'version':1,'pending':[" + cmd.arg("k1") + ","
                                                   + cmd.arg("k2").left(30)))
                                   << QStringList{"k1"} << 0;
        // A bad record costs only itself: the one with the numeric key is dropped from between k1
        // and k3. The refusal of k4 still counts although its reason is unreadable, giving one
        // rejected command.
        QTest::newRow("a member of the wrong type")
            << q(qPrintable("{'version':1,'pending':[" + cmd.arg("k1") + ",{'key':5,'path':'p','params':{}},"
                            + cmd.arg("k3") + "],'rejected':[{'command':" + cmd.arg("k4") + ",'reason':5}]}"))
            << QStringList{"k1", "k3"} << 1;
        // The object is complete after its first closing brace; the two extra ones make the text
        // invalid as a whole, yet k1 is kept.
        QTest::newRow("garbage after") << q(qPrintable("{'version':1,'pending':[" + cmd.arg("k1")
                                                       + "],'rejected':[]}}}"))
                                       << QStringList{"k1"} << 0;
    }
    void damagedStoredTextIsKeptAsideAndSalvaged()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, pendingKeys);
        QFETCH(int, rejectedCount);
        // The text must be in place before the outbox is activated, since activation is what reads
        // it.
        secrets->entries.insert(kA.storageKey(), text);
        auto outbox = outboxOf(kA);
        QCOMPARE(keys(outbox->snapshot().pending), pendingKeys);
        QCOMPARE(outbox->snapshot().rejectedCount(), rejectedCount);
        QVERIFY(outbox->snapshot().unreadablePart);
        QCOMPARE(secrets->entries.value(kA.storageKey()), text);  // nothing written yet

        queue(*outbox, QStringLiteral("SO-1"));
        QStringList aside;
        // The end of the set-aside key is not known here, so the entries are searched by prefix.
        // Comparing the full list then proves that there is exactly one copy and that it is
        // unchanged.
        for (auto it = secrets->entries.cbegin(); it != secrets->entries.cend(); ++it)
            if (it.key().startsWith(kA.storageKey() + QStringLiteral(".unreadable-")))
                aside << it.value();
        QCOMPARE(aside, QStringList{text});
        const OutboxSnapshot saved = stored(kA);
        // Salvaged commands keep their order and come before the new one. In the row with k1 and
        // k3 this gives three pending commands, the third being SO-1.
        QCOMPARE(keys(saved.pending).mid(0, pendingKeys.size()), pendingKeys);
        QCOMPARE(saved.pendingCount(), pendingKeys.size() + 1);
        QCOMPARE(saved.rejectedCount(), rejectedCount);

        // A whole text is no damage; another owner starts without the note.
        testing::await(outbox->activate(kB));
        QVERIFY(!outbox->snapshot().unreadablePart);
        // The first write replaced the damaged text with a whole one, so reading this owner's
        // queue again reports no loss.
        testing::await(outbox->activate(kA));
        QVERIFY(!outbox->snapshot().unreadablePart);
    }

    // A store that answers too late is read again before the first write, so a queue the outbox never
    // saw is merged rather than overwritten.
    void slowReadIsMergedBeforeTheFirstWrite()
    {
        {
            // The inner scope lets go of the first outbox, so the second can learn of SO-1 only
            // through storage.
            auto first = outboxOf(kA);
            queue(*first, QStringLiteral("SO-1"));
        }
        const QString before = secrets->entries.value(kA.storageKey());
        const QString oldKey = stored(kA).pending.first().key;

        // Longer than the outbox is willing to wait, so activation ends before the stored queue is
        // known.
        secrets->readDelayMs = 2500;
        QElapsedTimer timer;
        timer.start();
        auto outbox = outboxOf(kA);
        QVERIFY(timer.elapsed() >= 1500);  // readiness waits for the limit (a coarse timer), not for the store
        QVERIFY(outbox->snapshot().isEmpty());

        // Still unreadable: the stored queue stays as it was.
        secrets->readDelayMs = 0;
        secrets->failReads = true;
        // The new command is held in memory only. Writing it now would replace a stored queue that
        // the outbox has not yet read.
        queue(*outbox, QStringLiteral("SO-2"));
        QCOMPARE(secrets->entries.value(kA.storageKey()), before);
        QCOMPARE(outbox->snapshot().pendingCount(), 1);

        // Readable again: merged, the older command first, then stored whole.
        secrets->failReads = false;
        queue(*outbox, QStringLiteral("SO-3"));
        const QStringList merged = keys(outbox->snapshot().pending);
        // SO-1 comes from storage, SO-2 from memory and SO-3 has just been queued. Finding all
        // three in storage shows that SO-2 was saved late, not lost.
        QCOMPARE(merged.size(), 3);
        QCOMPARE(merged.first(), oldKey);
        QCOMPARE(keys(stored(kA).pending), merged);
    }

    void failingStorageNeverReachesCallers()
    {
        // Both directions fail from the start, so the outbox has to work from memory alone.
        secrets->failReads = true;
        secrets->failWrites = true;
        auto outbox = outboxOf(kA);
        queue(*outbox, QStringLiteral("SO-1"));
        QCOMPARE(outbox->snapshot().pendingCount(), 1);
        // An exception from either call would surface in await and fail the test, so merely
        // reaching the last line is part of the check.
        testing::await(outbox->clearRejected());
        testing::await(outbox->retryPending(offline));
        QCOMPARE(outbox->snapshot().pendingCount(), 1);
    }

    void flushWithoutConnectionChangesNothing()
    {
        auto outbox = outboxOf(kA);
        queue(*outbox, QStringLiteral("SO-1"));
        queue(*outbox, QStringLiteral("SO-2"));
        queue(*outbox, QStringLiteral("SO-3"));
        // Three commands are used so that a changed order would show up as well as a lost command.
        const QStringList before = keys(outbox->snapshot().pending);
        testing::spin(20);
        Events events(*outbox);
        // Retrying without a connection ends normally instead of throwing, unlike execute, which
        // reports the queued command through an exception.
        testing::await(outbox->retryPending(offline));
        testing::spin(20);
        QCOMPARE(keys(outbox->snapshot().pending), before);
        QVERIFY(events.seen.isEmpty());
        QVERIFY(!outbox->isFlushing());
    }

    void changesThatChangeNothingEmitNothing()
    {
        auto outbox = outboxOf(kA);
        testing::spin(20);
        Events events(*outbox);
        testing::await(outbox->retryPending(offline));
        // A key that matches no refusal is ignored without an error or an event.
        testing::await(outbox->dismissRejected(QStringLiteral("mobile-none-0")));
        testing::await(outbox->clearRejected());
        testing::spin(20);
        QVERIFY(events.seen.isEmpty());
        // Not even an empty queue may be written when nothing has changed, so the owner has no
        // entry at all.
        QVERIFY(!secrets->entries.contains(kA.storageKey()));
    }

    void storedRefusalsAreDismissed()
    {
        secrets->entries.insert(kA.storageKey(),
                                q("{'version':1,'pending':[],'rejected':["
                                  "{'command':{'key':'k1','path':'p','params':{}},'reason':null},"
                                  "{'command':{'key':'k2','path':'p','params':{'x':1}},'reason':'No stock'}]}"));
        auto outbox = outboxOf(kA);
        QCOMPARE(outbox->snapshot().rejectedCount(), 2);
        // A stored null comes back as no reason, which stays distinct from a reason with text.
        QCOMPARE(outbox->snapshot().rejected.first().reason, std::nullopt);
        QCOMPARE(outbox->snapshot().rejected.last().reason, QStringLiteral("No stock"));
        testing::await(outbox->dismissRejected(QStringLiteral("k1")));
        // The refusal is picked by its command's key, and the shorter list is saved before the
        // call ends.
        QCOMPARE(stored(kA).rejectedCount(), 1);
        testing::await(outbox->clearRejected());
        QVERIFY(stored(kA).isEmpty());
    }

    void memoryOnlyOutboxWritesNothing()
    {
        // Without a store and without activation the outbox still queues, so callers need no
        // special case for it.
        auto outbox = MutationOutbox::create();
        queue(*outbox, QStringLiteral("SO-1"));
        QCOMPARE(outbox->snapshot().pendingCount(), 1);
        QVERIFY(secrets->entries.isEmpty());
    }

    void disposedOutboxEmitsNothing()
    {
        auto outbox = outboxOf(kA);
        testing::spin(20);
        Events events(*outbox);
        // Disposing ends the notifications, not the work: the command queued afterwards must still
        // finish with MutationQueued, as queue() checks.
        outbox->dispose();
        queue(*outbox, QStringLiteral("SO-1"));
        testing::spin(20);
        QVERIFY(events.seen.isEmpty());
    }

    // The caller lets go of the outbox while a command waits for the server: the command still ends.
    void outboxDroppedWhileSending()
    {
        auto outbox = outboxOf(kA);
        auto task = outbox->execute(offline, kPath, params(QStringLiteral("SO-1")));
        // Drops the test's only reference before the task has been awaited. The running command
        // must therefore keep alive whatever it needs to save itself.
        outbox.reset();
        QVERIFY_THROWS_EXCEPTION(MutationQueued, testing::await(std::move(task)));
        // The outbox is out of reach by now, so the result is checked in storage, which the
        // fixture still holds.
        QCOMPARE(stored(kA).pendingCount(), 1);
    }
};

TAVRIN_TEST_GUILESS_MAIN(OutboxStorageTest)

}  // namespace outbox_storage_test

#include "outbox_storage_test.moc"
