// The notification log against the stand-in server: exactly what the page, count and mark requests
// send, what the list controller shows before and after the server answers, and the signed-out case.

#include "../api/signed_in_client.h"
#include "core/api/api_providers.h"
#include "core/api/frappe_exception.h"
#include "core/config/config_providers.h"
#include "core/outbox/outbox_providers.h"
#include "features/notifications/application/notifications_controller.h"
#include "support/fake_session.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QTest>

namespace notifications_test {

using testing::waitFor;

namespace {

using testing::j;

using testing::str;

const QString kListPath = QStringLiteral("/api/resource/Notification%20Log");
const QString kCountPath = QStringLiteral("/api/method/frappe.client.get_count");
const QString kMarkPath = QStringLiteral("/api/method/frappe.desk.doctype.notification_log.notification_log.mark_as_read");
const QString kMarkAllPath =
    QStringLiteral("/api/method/frappe.desk.doctype.notification_log.notification_log.mark_all_as_read");
const QString kOwner = QStringLiteral("owner@tavrin.kz");

using ListValue = NotificationsController::Value;

}  // namespace

class NotificationsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::DevServer> server;

    // Every request that touched the notification log, in order, as "METHOD path".
    QStringList notificationTraffic()
    {
        QStringList out;
        for (const Json& r : server->requests()) {
            const QString path = str(r["path"]);
            if (path == kListPath || path == kCountPath || path == kMarkPath || path == kMarkAllPath)
                out << str(r["method"]) + " " + path.section(QLatin1Char('.'), -1).section(QLatin1Char('/'), -1);
        }
        return out;
    }
    void controls(const Json& body) { server->control("POST", QStringLiteral("/__test/notifications"), body); }

    // A container whose session is the given user's (none: signed out), with the stand-in as server.
    std::unique_ptr<di::Container> containerFor(const std::optional<QString>& user)
    {
        auto container = std::make_unique<di::Container>(retryPolicy);
        container->overrideWithValue(appConfigProvider, AppConfig{server->url(), QStringLiteral("dev")});
        container->overrideWithValue(mutationOutboxProvider, MutationOutbox::create());
        std::optional<AuthCredentials> credentials;
        if (user)
            credentials = AuthCredentials(SessionCredentials{*user, testing::demoSid(server->url(), *user)});
        const Session session{server->url(), credentials};
        container->overrideWith(sessionProvider, [session](di::Ref) { return std::make_shared<testing::FakeSession>(session); });
        testing::await(container->future(sessionProvider));
        return container;
    }

    // The controller's rows once it shows loaded data.
    static QList<AppNotification> shown(di::Container& container)
    {
        const ListValue value = container.read(notificationsControllerProvider);
        return value.value() ? value.value()->items : QList<AppNotification>();
    }
    static bool loaded(di::Container& container)
    {
        return container.read(notificationsControllerProvider).state() == ListValue::State::Data;
    }
    static std::optional<AppNotification> row(di::Container& container, const QString& name)
    {
        for (const AppNotification& n : shown(container))
            if (n.name == name)
                return n;
        return std::nullopt;
    }
    static std::optional<int> count(di::Container& container)
    {
        const auto value = container.read(unreadNotificationsProvider);
        return value.isLoading() || !value.value() ? std::nullopt : value.value();
    }

private Q_SLOTS:
    void initTestCase() { server = std::make_unique<testing::DevServer>(); }
    void init() { server->reset(); }

    void pageRequestIsExactlyTheLogsQuery_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("rows");
        QTest::newRow("first page") << 0 << 20;
        QTest::newRow("second page") << 20 << 4;
    }
    void pageRequestIsExactlyTheLogsQuery()
    {
        QFETCH(int, offset);
        QFETCH(int, rows);
        const NotificationRepository repository(testing::signedInClient(server->url(), kOwner));
        const QList<AppNotification> page = testing::await(repository.fetchPage(kOwner, offset));
        QCOMPARE(page.size(), rows);

        const QList<Json> sent = server->requestsTo(kListPath);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(str(sent[0]["method"]), QStringLiteral("GET"));
        QStringList keys;
        for (const QString& piece : str(sent[0]["rawQuery"]).split(QLatin1Char('&')))
            keys << piece.section(QLatin1Char('='), 0, 0);
        QCOMPARE(keys, (QStringList{"fields", "filters", "order_by", "limit_start", "limit_page_length"}));
        const Json& query = sent[0]["query"];
        QCOMPARE(str(query["fields"]),
                 QStringLiteral("[\"name\",\"type\",\"subject\",\"document_type\",\"document_name\",\"from_user\",\"read\",\"creation\"]"));
        QCOMPARE(str(query["filters"]), QStringLiteral("[[\"for_user\",\"=\",\"owner@tavrin.kz\"]]"));
        QCOMPARE(str(query["order_by"]), QStringLiteral("creation desc"));
        QCOMPARE(str(query["limit_start"]), QString::number(offset));
        QCOMPARE(str(query["limit_page_length"]), QStringLiteral("20"));

        // Newest first, read and unread together.
        for (int i = 1; i < page.size(); ++i)
            QVERIFY(*page[i - 1].creation >= *page[i].creation);
        if (offset == 0) {
            QVERIFY(std::any_of(page.begin(), page.end(), [](const AppNotification& n) { return n.read; }));
            QVERIFY(std::any_of(page.begin(), page.end(), [](const AppNotification& n) { return !n.read; }));
            QCOMPARE(int(NotificationType::Value(page[0].type)), int(NotificationType::assignment));
            QCOMPARE(page[0].subject, QStringLiteral("Дмитрий Ковалёв назначил вам задачу по сделке CRM-DEAL-2026-00001"));
            QCOMPARE(page[1].subject,
                     QStringLiteral("Sarah Mitchell упомянула вас: Hotel Almaty Central & замер в пятницу"));
            QCOMPARE(page[1].documentType, std::optional<QString>(QStringLiteral("CRM Lead")));
            QCOMPARE(page[1].fromUser, std::optional<QString>(QStringLiteral("sales@tavrin.kz")));
        }
    }

    void unreadCountAsksWithTheNumberZero()
    {
        const NotificationRepository repository(testing::signedInClient(server->url(), kOwner));
        QCOMPARE(testing::await(repository.unreadCount(kOwner)), 6);
        const QList<Json> sent = server->requestsTo(kCountPath);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(str(sent[0]["method"]), QStringLiteral("GET"));
        QCOMPARE(str(sent[0]["rawQuery"]).section(QLatin1Char('&'), 0, 0), QStringLiteral("doctype=Notification%20Log"));
        QCOMPARE(str(sent[0]["query"]["filters"]),
                 QStringLiteral("[[\"for_user\",\"=\",\"owner@tavrin.kz\"],[\"read\",\"=\",0]]"));

        server->script(Json{{"route", kCountPath.toStdString()}, {"body", j("{'message':'7'}")}});
        QCOMPARE(testing::await(repository.unreadCount(kOwner)), 7);
        server->script(Json{{"route", kCountPath.toStdString()}, {"body", j("{}")}});
        QCOMPARE(testing::await(repository.unreadCount(kOwner)), 0);
        controls(j("{'failCount':true}"));
        QVERIFY_THROWS_EXCEPTION(ServerFailure, testing::await(repository.unreadCount(kOwner)));
    }

    void marksPostWhatTheServerExpects()
    {
        const NotificationRepository repository(testing::signedInClient(server->url(), kOwner));
        const QList<AppNotification> page = testing::await(repository.fetchPage(kOwner, 0));
        testing::await(repository.markRead(page[0].name));
        Json sent = server->requestsTo(kMarkPath).last();
        QCOMPARE(str(sent["method"]), QStringLiteral("POST"));
        QCOMPARE(str(sent["body"]), "{\"docname\":\"" + page[0].name + "\"}");
        QCOMPARE(str(sent["headers"]["content-type"]), QStringLiteral("application/json"));
        QCOMPARE(testing::await(repository.unreadCount(kOwner)), 5);

        testing::await(repository.markAllRead());
        sent = server->requestsTo(kMarkAllPath).last();
        QCOMPARE(str(sent["method"]), QStringLiteral("POST"));
        QCOMPARE(str(sent["body"]), QString());
        QCOMPARE(str(sent["rawQuery"]), QString());
        QCOMPARE(testing::await(repository.unreadCount(kOwner)), 0);
        // Only the session user's entries changed.
        const NotificationRepository manager(testing::signedInClient(server->url(), QStringLiteral("manager@tavrin.kz")));
        QCOMPARE(testing::await(manager.unreadCount(QStringLiteral("manager@tavrin.kz"))), 3);
    }

    // Signed out there is nobody to ask for: an empty list, a count of 0, and no request.
    void signedOutShowsNothingAndAsksNothing()
    {
        auto container = containerFor(std::nullopt);
        auto list = container->listen(notificationsControllerProvider, [](const auto&, const auto&) {});
        auto unread = container->listen(unreadNotificationsProvider, [](const auto&, const auto&) {});
        QVERIFY(waitFor([&] { return loaded(*container) && count(*container).has_value(); }));
        QVERIFY(shown(*container).isEmpty());
        QVERIFY(!container->read(notificationsControllerProvider).value()->hasMore);
        QCOMPARE(count(*container), std::optional<int>(0));
        testing::spin(50);
        QCOMPARE(notificationTraffic(), QStringList());
    }

    void controllerPagesTheSessionUsersLog()
    {
        auto container = containerFor(kOwner);
        auto list = container->listen(notificationsControllerProvider, [](const auto&, const auto&) {});
        QVERIFY(waitFor([&] { return loaded(*container); }));
        QCOMPARE(shown(*container).size(), 20);
        QVERIFY(container->read(notificationsControllerProvider).value()->hasMore);
        testing::await(container->notifier(notificationsControllerProvider)->loadMore());
        QCOMPARE(shown(*container).size(), 24);
        QVERIFY(!container->read(notificationsControllerProvider).value()->hasMore);
        const QList<Json> pages = server->requestsTo(kListPath);
        QCOMPARE(pages.size(), 2);
        QCOMPARE(str(pages[1]["query"]["limit_start"]), QStringLiteral("20"));
        QCOMPARE(str(pages[1]["query"]["limit_page_length"]), QStringLiteral("20"));
        // Paging does not read the count.
        QCOMPARE(server->requestsTo(kCountPath).size(), 0);
    }

    // The row turns read before the server answers; a refusal turns it back; the count is read
    // again either way; a row already read sends nothing.
    void markingOneIsShownAtOnceAndTakenBackWhenRefused()
    {
        auto container = containerFor(kOwner);
        auto list = container->listen(notificationsControllerProvider, [](const auto&, const auto&) {});
        auto unread = container->listen(unreadNotificationsProvider, [](const auto&, const auto&) {});
        QVERIFY(waitFor([&] { return loaded(*container) && count(*container) == 6; }));
        auto controller = container->notifier(notificationsControllerProvider);
        const AppNotification first = shown(*container)[0];
        const AppNotification second = shown(*container)[1];
        QVERIFY(!first.read && !second.read);

        controls(j("{'markDelayMs':400}"));
        bool done = false;
        // Named, so that the coroutine's captures outlive its first suspension.
        auto mark = [&]() -> QCoro::Task<void> {
            co_await controller->markRead(first);
            done = true;
        };
        auto marking = mark();
        QVERIFY(row(*container, first.name)->read);
        QVERIFY(waitFor([&] { return server->requestsTo(kMarkPath).size() == 1; }));
        QVERIFY(!done);
        QVERIFY(row(*container, first.name)->read);
        QVERIFY(waitFor([&] { return done; }));
        QVERIFY(waitFor([&] { return count(*container) == 5; }));

        controls(j("{'markDelayMs':0,'refuseMark':true}"));
        try {
            testing::await(controller->markRead(second));
            QFAIL("a refused mark must reach the caller");
        } catch (const ValidationFailure&) {
        }
        QVERIFY(!row(*container, second.name)->read);
        QVERIFY(row(*container, first.name)->read);
        QVERIFY(waitFor([&] { return count(*container) == 5 && server->requestsTo(kCountPath).size() == 3; }));

        const QStringList before = notificationTraffic();
        testing::await(controller->markRead(*row(*container, first.name)));
        testing::spin(50);
        QCOMPARE(notificationTraffic(), before);
        // The first page and the first count go out together, in either order.
        QCOMPARE(before.mid(2), (QStringList{"POST mark_as_read", "GET get_count", "POST mark_as_read", "GET get_count"}));
    }

    // Two marks under way: the refused one goes back alone, the other stays read.
    void aRefusalTakesBackOnlyItsOwnRow()
    {
        auto container = containerFor(kOwner);
        auto list = container->listen(notificationsControllerProvider, [](const auto&, const auto&) {});
        QVERIFY(waitFor([&] { return loaded(*container); }));
        auto controller = container->notifier(notificationsControllerProvider);
        const AppNotification first = shown(*container)[0];
        const AppNotification second = shown(*container)[1];
        controls(Json{{"markDelayMs", 200}, {"refuseMark", first.name.toStdString()}});
        std::exception_ptr refused;
        auto mark = [&]() -> QCoro::Task<void> {
            try {
                co_await controller->markRead(first);
            } catch (...) {
                refused = std::current_exception();
            }
        };
        auto marking = mark();
        testing::await(controller->markRead(second));
        QVERIFY(waitFor([&] { return refused != nullptr; }));
        QVERIFY(!row(*container, first.name)->read);
        QVERIFY(row(*container, second.name)->read);
    }

    void markAllReadsTheCountAndTheFirstPageAgain()
    {
        auto container = containerFor(kOwner);
        auto list = container->listen(notificationsControllerProvider, [](const auto&, const auto&) {});
        auto unread = container->listen(unreadNotificationsProvider, [](const auto&, const auto&) {});
        QVERIFY(waitFor([&] { return loaded(*container) && count(*container) == 6; }));
        auto controller = container->notifier(notificationsControllerProvider);
        testing::await(controller->loadMore());
        const QList<AppNotification> before = shown(*container);

        // Refused: nothing changes, nothing is read again.
        controls(j("{'refuseMarkAll':true}"));
        QVERIFY_THROWS_EXCEPTION(ValidationFailure, testing::await(controller->markAllRead()));
        testing::spin(50);
        QCOMPARE(shown(*container), before);
        QCOMPARE(count(*container), std::optional<int>(6));
        QCOMPARE(notificationTraffic().mid(2), (QStringList{"GET Notification%20Log", "POST mark_all_as_read"}));

        controls(j("{'refuseMarkAll':false}"));
        testing::await(controller->markAllRead());
        QVERIFY(waitFor([&] { return count(*container) == 0; }));
        QCOMPARE(shown(*container).size(), 20);
        for (const AppNotification& n : shown(*container))
            QVERIFY(n.read);
        const QStringList traffic = notificationTraffic().mid(4);
        QCOMPARE(traffic.first(), QStringLiteral("POST mark_all_as_read"));
        QVERIFY(traffic.contains(QStringLiteral("GET get_count")));
        QCOMPARE(traffic.count(QStringLiteral("GET Notification%20Log")), 1);
        QCOMPARE(str(server->requestsTo(kListPath).last()["query"]["limit_start"]), QStringLiteral("0"));
    }

    // Opening marks first and then gives the place to go, also when the mark was refused.
    void openingLeadsToTheDocumentAfterTheMark_data()
    {
        QTest::addColumn<QString>("documentType");
        QTest::addColumn<QString>("path");  // empty: nothing opens
        QTest::addColumn<bool>("refused");
        QTest::newRow("deal") << "CRM Deal" << "/sales/deal/CRM-DEAL-2026-00001" << false;
        QTest::newRow("lead, mark refused") << "CRM Lead" << "/sales/lead/CRM-LEAD-2026-00025" << true;
        QTest::newRow("organisation") << "CRM Organization" << QStringLiteral("/sales/customer/ТОО «Алатау Интерьер»") << false;
        QTest::newRow("sales order") << "Sales Order" << QString() << false;
    }
    void openingLeadsToTheDocumentAfterTheMark()
    {
        QFETCH(QString, documentType);
        QFETCH(QString, path);
        QFETCH(bool, refused);
        auto container = containerFor(kOwner);
        auto list = container->listen(notificationsControllerProvider, [](const auto&, const auto&) {});
        QVERIFY(waitFor([&] { return loaded(*container); }));
        std::optional<AppNotification> target;
        for (const AppNotification& n : shown(*container))
            if (!n.read && n.documentType == documentType && !target)
                target = n;
        QVERIFY(target.has_value());
        controls(Json{{"markDelayMs", 150}, {"refuseMark", refused}});
        const std::optional<QString> destination =
            testing::await(container->notifier(notificationsControllerProvider)->open(*target));
        // The answer to the mark came before the destination.
        QCOMPARE(server->requestsTo(kMarkPath).size(), 1);
        QCOMPARE(destination, path.isEmpty() ? std::nullopt : std::optional<QString>(path));
        QCOMPARE(row(*container, target->name)->read, !refused);
    }

    // Another user signs in: the list is made anew for them.
    void anotherSessionListsItsOwnLog()
    {
        auto container = containerFor(kOwner);
        auto list = container->listen(notificationsControllerProvider, [](const auto&, const auto&) {});
        auto unread = container->listen(unreadNotificationsProvider, [](const auto&, const auto&) {});
        QVERIFY(waitFor([&] { return loaded(*container) && count(*container) == 6; }));
        const QString sales = QStringLiteral("sales@tavrin.kz");
        container->notifier(sessionProvider)->setState(di::AsyncValue<Session>::data(
            Session{server->url(), AuthCredentials(SessionCredentials{sales, testing::demoSid(server->url(), sales)})}));
        QVERIFY(waitFor([&] { return loaded(*container) && shown(*container).size() == 3 && count(*container) == 2; }));
        QCOMPARE(str(server->requestsTo(kListPath).last()["query"]["filters"]), QStringLiteral("[[\"for_user\",\"=\",\"sales@tavrin.kz\"]]"));
    }
};

TAVRIN_TEST_MAIN(NotificationsTest)

}  // namespace notifications_test

#include "notifications_test.moc"
