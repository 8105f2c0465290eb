// The approvals inbox's data against the stand-in server: the list request exactly as the server
// receives it, oldest first; decisions through run_doc_method (with and without a reason), the
// action leaving the list and the next page asked at the right offset, the dashboard read again
// after a decision only, refusals with the server's own message, a double decision sent once, and
// the inbox's view model: its rows, each card's busy state and the notices it tells.
#include "../api/signed_in_client.h"
#include "core/api/api_providers.h"
#include "core/api/frappe_exception.h"
#include "core/config/app_config.h"
#include "core/time/clock.h"
#include "features/approvals/application/approvals_controller.h"
#include "features/approvals/presentation/approvals_view_model.h"
#include "features/dashboard/application/dashboard_controller.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QSignalSpy>
#include <QTest>

namespace approvals_test {

using testing::waitFor;

namespace {

// The space stays percent-encoded, because requests are looked up under this spelling of the path.
const QString kListPath = QStringLiteral("/api/resource/Pending%20Action");
const QString kRunPath = QStringLiteral("/api/method/run_doc_method");
const QString kSummaryPath = QStringLiteral("/api/method/tavrin_ai.tavrin_ai.dashboard.get_summary");

using testing::str;

using testing::j;

// Lets expected JSON be written in single quotes, without escapes. An apostrophe inside a text can
// no longer be told from a quote afterwards, so keep apostrophes out of the compared values.
QString quoted(QString text) { return text.replace(QLatin1Char('"'), QLatin1Char('\'')); }

// Reads the keys from the raw query text, since a parsed query object need not keep the order in
// which they were sent. For example, "fields=a&filters=b" gives {"fields", "filters"}.
QStringList parameterOrder(const Json& request)
{
    QStringList keys;
    for (const QString& piece : str(request["rawQuery"]).split(QLatin1Char('&'), Qt::SkipEmptyParts))
        keys << piece.section(QLatin1Char('='), 0, 0);
    return keys;
}

// Keeps the list's order and any repeats, so a single comparison with the expected names checks
// membership, order and duplicates together.
QStringList namesOf(const QList<PendingAction>& actions)
{
    QStringList out;
    for (const PendingAction& action : actions)
        out << action.name;
    return out;
}

}  // namespace

class ApprovalsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::DevServer> server;
    // Shared by the container, which reads through it, and by statusOnServer(), which asks the
    // server directly.
    std::shared_ptr<FrappeClient> owner;
    std::unique_ptr<di::Container> container;
    // Empty until open() subscribes; then held for the rest of the test, as a screen would hold
    // it.
    std::optional<di::Subscription> watchingList;
    std::optional<di::Subscription> watchingSummary;

    // The offset of every page asked since the last reset, as text. Its length is also the number
    // of list reads, which is how tests show that no extra page was fetched.
    QStringList sentOffsets()
    {
        QStringList out;
        for (const Json& r : server->requestsTo(kListPath, QStringLiteral("GET")))
            out << str(r["query"]["limit_start"]);
        return out;
    }
    // Raw bodies rather than parsed ones, so that comparisons also cover the key order and the
    // absence of "args" when there is no reason.
    QStringList sentDecisions()
    {
        QStringList out;
        for (const Json& r : server->requestsTo(kRunPath, QStringLiteral("POST")))
            out << quoted(str(r["body"]));
        return out;
    }
    // Useful mainly as a difference: tests note it before a decision and compare afterwards.
    int summaryReads() { return int(server->requestsTo(kSummaryPath, QStringLiteral("GET")).size()); }

    // Returns a copy, so each call is a snapshot of that moment. The value is dereferenced
    // unchecked, so the list must have loaded before this is called.
    PagedList<PendingAction> list() { return *container->read(approvalsControllerProvider).value(); }
    std::shared_ptr<ApprovalsController> inbox() { return container->notifier(approvalsControllerProvider); }

    // The inbox and the dashboard, both watched as their screens would, loaded.
    void open()
    {
        watchingList.emplace(container->listen(approvalsControllerProvider, [](const auto&, const auto&) {}));
        watchingSummary.emplace(container->listen(dashboardControllerProvider, [](const auto&, const auto&) {}));
        // Waits for both to hold a value and to have stopped loading. A read still under way here
        // would spoil the request counts that tests take right after open().
        QVERIFY(waitFor([&] {
            const auto state = container->read(approvalsControllerProvider);
            return !state.isLoading() && state.hasValue() && container->read(dashboardControllerProvider).hasValue()
                   && !container->read(dashboardControllerProvider).isLoading();
        }));
    }
    // Needs a loaded summary, as it dereferences the value unchecked. An empty result equals no
    // number, so comparing it with a count is then simply false.
    std::optional<qint64> pendingCount()
    {
        return container->read(dashboardControllerProvider).value()->operator[](QStringLiteral("pending_actions"));
    }

    // Goes past the container to the server, so it checks what was really stored and not what the
    // inbox believes.
    QString statusOnServer(const QString& name)
    {
        return str(testing::await(owner->getDoc(QStringLiteral("Pending Action"), json::fromQString(name)))["status"]);
    }

private Q_SLOTS:
    void initTestCase() { server = std::make_unique<testing::DevServer>(); }
    // Qt Test runs this before every test function and before every data row, so the rows of
    // decisionsSent do not see each other's decisions. The client has to exist before the
    // container is set to read through it.
    void init()
    {
        server->reset();
        owner = testing::signedInClient(server->url(), QStringLiteral("owner@tavrin.kz"));
        container = std::make_unique<di::Container>(retryPolicy);
        testing::readThrough(*container, owner);
    }
    // Subscriptions go before the container they came from. Resetting an empty optional does
    // nothing, so this also works when a test stopped before open().
    void cleanup()
    {
        watchingList.reset();
        watchingSummary.reset();
        container.reset();
    }

    void listRequestAndRows()
    {
        // Added before open() so that the first read meets them. PA-LATE names no status and is
        // expected among the pending rows; PA-DONE has to be filtered out.
        server->control("POST", QStringLiteral("/__test/approvals/add"),
                        j("{'rows':[{'name':'PA-LATE','agent_skill':'sales.discount','expires_at':'2020-01-01 09:00:00.000001',"
                          "'display_data':'not JSON {'},{'name':'PA-DONE','status':'Rejected'}]}"));
        open();
        // One request only: subscribing and the repeated reads in open() must not load the list
        // twice.
        const QList<Json> sent = server->requestsTo(kListPath, QStringLiteral("GET"));
        QCOMPARE(sent.size(), 1);
        const Json& request = sent.first();
        QCOMPARE(str(request["headers"]["accept"]), QStringLiteral("application/json"));
        QCOMPARE(parameterOrder(request),
                 (QStringList{"fields", "filters", "order_by", "limit_start", "limit_page_length"}));
        QCOMPARE(quoted(str(request["query"]["fields"])),
                 QStringLiteral("['name','status','agent_skill','entity_type','entity_name','action_class','expires_at',"
                                "'resolved_by','resolved_at','display_data']"));
        QCOMPARE(quoted(str(request["query"]["filters"])), QStringLiteral("[['status','=','Pending']]"));
        QCOMPARE(str(request["query"]["order_by"]), QStringLiteral("creation asc"));
        QCOMPARE(str(request["query"]["limit_start"]), QStringLiteral("0"));
        QCOMPARE(str(request["query"]["limit_page_length"]), QStringLiteral("20"));

        // Oldest first, pending only; an unreadable preview leaves the row in the list.
        QCOMPARE(namesOf(list().items), (QStringList{"PA-2026-00007", "PA-2026-00008", "PA-LATE"}));
        // Three rows are fewer than the page length of 20, so there is nothing further to ask for.
        QVERIFY(!list().hasMore);
        const PendingAction first = list().items.first();
        QCOMPARE(first.status, PendingActionStatus(PendingActionStatus::pending));
        QCOMPARE(first.agentSkill, QStringLiteral("sales.discount"));
        QCOMPARE(first.entityType, QStringLiteral("CRM Deal"));
        QCOMPARE(first.entityName, QStringLiteral("CRM-DEAL-2026-00001"));
        QVERIFY(first.preview);
        QCOMPARE(first.preview->title, QStringLiteral("Скидка 7% для «Алатау Интерьер»"));
        QCOMPARE(first.preview->fields.size(), 3);
        QCOMPARE(first.preview->fields.last(),
                 (ActionPreviewField{QStringLiteral("Сумма после скидки"), QStringLiteral("2 278 500 ₸")}));
        // Takes the time from the container's clock provider instead of the system directly, so
        // the test follows whatever clock the container supplies.
        const QDateTime now = container->read(clockProvider)();
        QVERIFY(first.expiresAt);
        QVERIFY(!first.isExpiredAt(now));

        const PendingAction late = list().items.last();
        QCOMPARE(late.preview, std::nullopt);
        QVERIFY(late.isExpiredAt(now));
        // Expiry is strict and exact to the microsecond. The stored time ends in .000001, while
        // the millisecond value drops that last microsecond; base * 1000 + 1 is therefore the
        // expiry instant itself, not yet expired, and + 2 is the first expired one.
        QVERIFY(!late.isExpiredAtMicros(late.expiresAt->toMSecsSinceEpoch() * 1000 + 1));
        QVERIFY(late.isExpiredAtMicros(late.expiresAt->toMSecsSinceEpoch() * 1000 + 2));
    }

    // Every shape of the stand-in's previews reads without failing the page.
    void previewsOfEveryShapeReadWholePages()
    {
        // 21 added to the 2 seeded rows makes 23: a full page of 20, then a last one of 3.
        server->control("POST", QStringLiteral("/__test/approvals/add"), j("{'count':21}"));
        open();
        QCOMPARE(list().items.size(), 20);
        QVERIFY(list().hasMore);
        testing::await(inbox()->loadMore());
        QCOMPARE(list().items.size(), 23);
        int withPreview = 0;
        for (const PendingAction& action : list().items)
            withPreview += action.preview ? 1 : 0;
        // The bounds require a mix: more than ten rows with a readable preview, yet at least one
        // without, which still counts as a row.
        QVERIFY(withPreview > 10 && withPreview < 23);
    }

    // Every row decides PA-2026-00008, the last of the two seeded actions, because decisionsSent()
    // takes the last item of the list.
    void decisionsSent_data()
    {
        QTest::addColumn<bool>("approve");
        QTest::addColumn<QString>("reason");  // a null text: none
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("status");
        QTest::newRow("approve") << true << QString() << "{'dt':'Pending Action','dn':'PA-2026-00008','method':'approve'}"
                                 << "Approved" << "Approved";
        QTest::newRow("reject without reason")
            << false << QString() << "{'dt':'Pending Action','dn':'PA-2026-00008','method':'reject'}" << "Rejected"
            << "Rejected";
        // Unlike QString(), "" gives an empty text that is not null, so it reaches decide() as a
        // given reason. The body must still carry no "args".
        QTest::newRow("reject with an empty reason")
            << false << "" << "{'dt':'Pending Action','dn':'PA-2026-00008','method':'reject'}" << "Rejected" << "Rejected";
        QTest::newRow("reject with a blank reason")
            << false << " \n\t " << "{'dt':'Pending Action','dn':'PA-2026-00008','method':'reject'}" << "Rejected"
            << "Rejected";
        QTest::newRow("reject with a reason, trimmed")
            << false << "  слишком рано \n"
            << "{'dt':'Pending Action','dn':'PA-2026-00008','method':'reject','args':{'reason':'слишком рано'}}"
            << "Rejected" << "Rejected";
    }
    void decisionsSent()
    {
        QFETCH(bool, approve);
        QFETCH(QString, reason);
        QFETCH(QString, body);
        QFETCH(QString, notice);
        QFETCH(QString, status);
        open();
        QCOMPARE(pendingCount(), std::optional<qint64>(2));
        const int readsBefore = summaryReads();
        const PendingAction action = list().items.last();
        const ApprovalNotice told = testing::await(inbox()->decide(
            action, approve, reason.isNull() ? std::nullopt : std::optional<QString>(reason)));
        QCOMPARE(int(told.kind), int(ApprovalNotice::Kind::Done));
        QCOMPARE(told.text, notice);
        QCOMPARE(sentDecisions(), QStringList{body});
        const Json sent = server->requestsTo(kRunPath, QStringLiteral("POST")).first();
        QVERIFY(str(sent["headers"]["content-type"]).startsWith(QLatin1String("application/json")));

        // The action left the list at once; the summary is read again, with one action fewer.
        QCOMPARE(namesOf(list().items), QStringList{"PA-2026-00007"});
        // Both conditions are needed: the server logs the request before its answer has changed
        // the count held here.
        QVERIFY(waitFor([&] { return summaryReads() == readsBefore + 1 && pendingCount() == 1; }));
        QCOMPARE(statusOnServer(action.name), status);
        QCOMPARE(sentOffsets(), QStringList{"0"});  // no reload of the list
    }

    // Decided rows leave the list; the next pages are asked at the number of rows still shown, so
    // the list ends with every pending action once, in order.
    void loadingMoreAfterDecisions()
    {
        server->control("POST", QStringLiteral("/__test/approvals/add"), j("{'count':43}"));
        QStringList all{"PA-2026-00007", "PA-2026-00008"};
        // Numbers are padded to five digits, so the added names run from PA-2027-00001 to
        // PA-2027-00043, making 45 with the seeded two.
        for (int i = 1; i <= 43; ++i)
            all << QStringLiteral("PA-2027-%1").arg(i, 5, 10, QLatin1Char('0'));
        open();
        QCOMPARE(namesOf(list().items), all.mid(0, 20));

        // A row inside the loaded page. Once it is decided, the server's pending list shifts up by
        // one, so asking at offset 20 would skip a row; offset 19 does not.
        const PendingAction fourth = list().items.at(3);
        QVERIFY(testing::await(inbox()->resolve(fourth, true, std::nullopt)));
        all.removeOne(fourth.name);
        QCOMPARE(list().items.size(), 19);
        QVERIFY(list().hasMore);

        testing::await(inbox()->loadMore());
        // 19 rows were left and a page of 20 follows, which makes 39 of the 44 still pending.
        QCOMPARE(namesOf(list().items), all.mid(0, 39));

        const PendingAction first = list().items.first();
        QVERIFY(testing::await(inbox()->resolve(first, false, QStringLiteral("no"))));
        all.removeOne(first.name);
        // With 38 rows shown the offset is 38, and the last page brings the remaining 5 of 43.
        testing::await(inbox()->loadMore());
        QCOMPARE(namesOf(list().items), all);
        QVERIFY(!list().hasMore);
        // With no more pages this call must send nothing, so the offsets below stay at three.
        testing::await(inbox()->loadMore());
        QCOMPARE(sentOffsets(), (QStringList{"0", "19", "38"}));
    }

    void refusalKeepsEverything()
    {
        open();
        const int readsBefore = summaryReads();
        // The refusal stays in force until the message is set to null, so it meets both the
        // decide() and the resolve() call below.
        server->control("POST", QStringLiteral("/__test/approvals/refuse"), j("{'message':'Лимит скидки превышен.'}"));
        const PendingAction action = list().items.first();
        const ApprovalNotice told = testing::await(inbox()->decide(action, true, std::nullopt));
        QCOMPARE(int(told.kind), int(ApprovalNotice::Kind::Failure));
        QCOMPARE(told.text, QStringLiteral("Лимит скидки превышен."));
        QVERIFY(frappeKindOf(told.error) == FrappeException::Kind::Validation);
        QVERIFY(!inbox()->isDeciding(action.name));
        QCOMPARE(namesOf(list().items), (QStringList{"PA-2026-00007", "PA-2026-00008"}));
        // The same refusal surfaces in two ways: decide() turns it into a notice, while resolve()
        // throws it to the caller.
        try {
            testing::await(inbox()->resolve(action, false, QStringLiteral("x")));
            QFAIL("the rejection must be refused");
        } catch (const ValidationFailure& e) {
            QCOMPARE(e.message(), QStringLiteral("Лимит скидки превышен."));
        }
        // An absent request cannot be waited for, so this gives a stray summary read time to show
        // up before the count is compared.
        testing::spin(50);
        QCOMPARE(summaryReads(), readsBefore);
        QCOMPARE(statusOnServer(action.name), QStringLiteral("Pending"));

        // The card is usable again: once the server agrees, the same action is decided.
        server->control("POST", QStringLiteral("/__test/approvals/refuse"), j("{'message':null}"));
        QCOMPARE(int(testing::await(inbox()->decide(action, true, std::nullopt)).kind), int(ApprovalNotice::Kind::Done));
        // The log counts refused attempts too: one decide(), one resolve(), then the accepted
        // decision.
        QCOMPARE(sentDecisions().size(), 3);
        QCOMPARE(statusOnServer(action.name), QStringLiteral("Approved"));
    }

    void doubleApproveSendsOnce()
    {
        open();
        const PendingAction action = list().items.first();
        // Holds back the answer for 150 ms, so the second approval surely starts while the first
        // is still open.
        server->control("POST", QStringLiteral("/__test/script"),
                        j("{'route':'POST /api/method/run_doc_method','delayMs':150}"));
        auto controller = inbox();
        std::optional<ApprovalNotice> first;
        std::optional<ApprovalNotice> second;
        // The lambdas are named because a coroutine lambda reaches its captures through the lambda
        // object, which must outlive the running coroutine.
        auto one = [&]() -> QCoro::Task<void> { first = co_await controller->decide(action, true, std::nullopt); };
        auto two = [&]() -> QCoro::Task<void> { second = co_await controller->decide(action, true, std::nullopt); };
        // A QCoro task starts at once and runs to its first suspension, so the action is already
        // marked as being decided on the next line, before the event loop turns.
        auto running = one();
        QVERIFY(controller->isDeciding(action.name));
        testing::await(two());
        QCOMPARE(int(second->kind), int(ApprovalNotice::Kind::Ignored));
        QVERIFY(waitFor([&] { return first.has_value(); }));
        QCOMPARE(int(first->kind), int(ApprovalNotice::Kind::Done));
        // Also once it is decided, a late click sends nothing.
        QCOMPARE(int(testing::await(controller->decide(action, false, std::nullopt)).kind),
                 int(ApprovalNotice::Kind::Ignored));
        QCOMPARE(sentDecisions(), QStringList{"{'dt':'Pending Action','dn':'PA-2026-00007','method':'approve'}"});
        QCOMPARE(namesOf(list().items), QStringList{"PA-2026-00008"});
    }

    // The screen's side: rows as the cards read them, a card busy while its decision is on its way,
    // a refusal told in the server's words with the card usable again, a reason sent trimmed.
    void viewModelDecides()
    {
        open();
        ApprovalsViewModel inboxView;
        QSignalSpy told(&inboxView, &ApprovalsViewModel::told);
        // Only a raw pointer is handed over. The container lives until cleanup(), after this local
        // view model is gone.
        inboxView.attach(container.get());
        PagedListModel* rows = inboxView.rows();
        QVERIFY(waitFor([&] { return rows->count() == 2; }));
        QCOMPARE(rows->row(0).value(QStringLiteral("name")).toString(), QStringLiteral("PA-2026-00007"));
        QCOMPARE(rows->row(0).value(QStringLiteral("chipLabel")).toString(), QStringLiteral("Pending"));
        QVERIFY(rows->row(0).value(QStringLiteral("showsButtons")).toBool());
        QVERIFY(rows->row(0).value(QStringLiteral("previewRows")).toList().size() == 3);

        server->control("POST", QStringLiteral("/__test/approvals/refuse"), j("{'message':'Лимит скидки превышен.'}"));
        const int readsBefore = summaryReads();
        inboxView.approve(QStringLiteral("PA-2026-00007"));
        // Checked without waiting: the card has to be busy as soon as approve() returns, or a fast
        // second click could get through.
        QCOMPARE(inboxView.busyNames(), QStringList{"PA-2026-00007"});
        inboxView.approve(QStringLiteral("PA-2026-00007"));  // a second click while the first is on its way
        QVERIFY(waitFor([&] { return told.size() == 1; }));
        // The flag is true for a refusal and false for a completed decision. Taking the entry out
        // empties the spy, so each later wait for size 1 means a new notice.
        QCOMPARE(told.takeFirst(), (QVariantList{QStringLiteral("Лимит скидки превышен."), true}));
        QVERIFY(inboxView.busyNames().isEmpty());
        QCOMPARE(rows->count(), 2);
        QCOMPARE(sentDecisions().size(), 1);
        testing::spin(50);
        QCOMPARE(summaryReads(), readsBefore);

        server->control("POST", QStringLiteral("/__test/approvals/refuse"), j("{'message':null}"));
        inboxView.reject(QStringLiteral("PA-2026-00007"), QStringLiteral("  too generous \n"));
        QVERIFY(waitFor([&] { return told.size() == 1; }));
        QCOMPARE(told.takeFirst(), (QVariantList{QStringLiteral("Rejected"), false}));
        // The last body, because the refused approval is still first in the log.
        QCOMPARE(sentDecisions().last(),
                 QStringLiteral("{'dt':'Pending Action','dn':'PA-2026-00007','method':'reject','args':{'reason':'too generous'}}"));
        QCOMPARE(rows->count(), 1);
        QVERIFY(waitFor([&] { return summaryReads() > readsBefore; }));

        // Approving the last one empties the list.
        inboxView.approve(QStringLiteral("PA-2026-00008"));
        QVERIFY(waitFor([&] { return told.size() == 1; }));
        QCOMPARE(told.takeFirst(), (QVariantList{QStringLiteral("Approved"), false}));
        QCOMPARE(rows->count(), 0);
        // Empty and loaded are separate facts: the list must count as read with no rows, not as
        // not yet read.
        QVERIFY(rows->empty() && rows->hasValue());
    }
};

// Stands inside the namespace, where the class can be named directly. Since a Q_OBJECT class is
// declared in this .cpp, its moc output has to be included at the end.
TAVRIN_TEST_GUILESS_MAIN(ApprovalsTest)

}  // namespace approvals_test

#include "approvals_test.moc"
