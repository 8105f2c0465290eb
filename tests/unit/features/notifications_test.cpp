// The notification record's readers, the unread count's reader and filter, and where opening a
// notification leads; then the notifications screen in the root view over a repository of the
// test's own: what unread and read rows look like, marking by swipe and tap, opening, marking all.
// TAVRIN_GRAB_DIR=<dir> saves the screen at 400 and 1280 wide, light and dark, in every language.
#include "core/api/frappe_exception.h"
#include "core/config/config_providers.h"
#include "core/design/app_fonts.h"
#include "core/design/icons.h"
#include "core/di/qml_bridge.h"
#include "core/navigation/router.h"
#include "core/navigation/router_provider.h"
#include "core/platform/desktop_platform.h"
#include "features/notifications/application/notification_destination.h"
#include "features/notifications/application/notifications_controller.h"
#include "features/notifications/data/notification_repository.h"
#include "features/notifications/domain/app_notification.h"
#include "features/notifications/presentation/notifications_view_model.h"
#include "l10n/app_localizations.h"
#include "support/fake_desktop_settings.h"
#include "support/fake_session.h"
#include "support/root_view.h"
#include "support/test_support.h"
#include "support/test_main.h"
#include "support/test_metatypes.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>
#include <qcoro/qcorotimer.h>

// Lets a test table hold an AppNotification in a column, as destination_data does. It has to stand
// outside the namespaces and before that use.
Q_DECLARE_METATYPE(AppNotification)

namespace notifications_test {

namespace {

// JSON written with ' for " (moc skips files whose raw strings hold JSON quotes).
using testing::j;

// A null pointer leaves the optional without a value, so a row can tell a missing type or name
// from a given one.
AppNotification about(const char* type, const char* name)
{
    AppNotification n;
    n.name = QStringLiteral("n1");
    if (type)
        n.documentType = QString::fromUtf8(type);
    if (name)
        n.documentName = QString::fromUtf8(name);
    return n;
}

// The user's log as the test writes it. Marks change it like the server would, unless refused; a
// mark may answer late. Every call is recorded.
class ScriptedLog : public NotificationRepository {
public:
    // The base gets a null pointer, so answers have to come from the overrides below, which work
    // on rows alone.
    explicit ScriptedLog(QList<AppNotification> rows) : NotificationRepository(nullptr), rows(std::move(rows)) {}

    QCoro::Task<QList<AppNotification>> fetchPage(QString, int offset) const override
    {
        // Only the first page has rows. Any later offset gets an empty page.
        calls << QStringLiteral("page %1").arg(offset);
        co_return offset == 0 ? rows : QList<AppNotification>();
    }
    QCoro::Task<int> unreadCount(QString) const override
    {
        // Counted from the rows as they are now, so the count falls after an accepted mark and
        // stays after a refused one: 3 for ownersLog, 2 once one of its unread rows is marked.
        calls << QStringLiteral("count");
        co_return int(std::count_if(rows.begin(), rows.end(), [](const AppNotification& n) { return !n.read; }));
    }
    QCoro::Task<Json> markRead(QString name) const override
    {
        // Recorded on arrival, before the wait and the refusal; "marked" is recorded only after
        // success. The gap between the two lets a test prove what the screen does before the
        // answer is in.
        calls << QStringLiteral("mark ") + name;
        // The coroutine is suspended here, so the event loop keeps running and the screen can
        // redraw while the answer is pending.
        if (lateMs > 0)
            co_await QCoro::sleepFor(std::chrono::milliseconds(lateMs));
        // The refusal comes after the wait, so it is as late as a success would be, and the rows
        // stay untouched.
        if (refused.contains(name))
            throw PermissionFailure(QStringLiteral("Not permitted"));
        for (AppNotification& row : rows)
            if (row.name == name)
                row.read = true;
        calls << QStringLiteral("marked ") + name;
        co_return Json::object();
    }
    QCoro::Task<Json> markAllRead() const override
    {
        calls << QStringLiteral("mark all");
        // Thrown before any row changes, so a later count or page still shows the old state.
        if (refuseAll)
            throw ServerFailure(QStringLiteral("Lost connection to the database"));
        for (AppNotification& row : rows)
            row.read = true;
        co_return Json::object();
    }

    // The overrides are const, as in the base class, yet have to change the rows and record calls.
    // The members below are only read by them and need no mutable.
    mutable QList<AppNotification> rows;
    mutable QStringList calls;
    QStringList refused;
    bool refuseAll = false;
    int lateMs = 0;
};

// Null for docType or docName means no value, as in about().
AppNotification entry(const char* name, NotificationType type, const char* subject, bool read, const char* docType,
                      const char* docName, std::optional<QDateTime> creation)
{
    AppNotification n;
    n.name = QString::fromUtf8(name);
    n.type = type;
    n.subject = QString::fromUtf8(subject);
    n.read = read;
    if (docType)
        n.documentType = QString::fromUtf8(docType);
    if (docName)
        n.documentName = QString::fromUtf8(docName);
    n.creation = creation;
    return n;
}

// Local time, so that a displayed time such as "Mar 5 14:30" is the same in whatever time zone the
// test runs.
QDateTime at(int day, int h, int m) { return QDateTime(QDate(2026, 3, day), QTime(h, m), Qt::LocalTime); }

// Three unread (a deal, a lead, a sales order), two read (an organisation, an entry about nothing).
QList<AppNotification> ownersLog()
{
    // Listed newest first, with the entry that has no date at the end. Tests wait for that last
    // card, n-points, to know that the whole list is drawn.
    return {
        entry("n-deal", NotificationType::assignment, "Dmitry K. assigned you the deal CRM-DEAL-2026-00001", false,
              "CRM Deal", "CRM-DEAL-2026-00001", at(5, 14, 30)),
        entry("n-lead", NotificationType::mention, "Sarah M. mentioned you: Hotel Almaty Central & the measurement on Friday",
              false, "CRM Lead", "CRM-LEAD-2026-00025", at(5, 9, 5)),
        entry("n-order", NotificationType::alert,
              "Order SO-2026-00032 waits for material: a very long subject that has to wrap onto a second line at 400",
              false, "Sales Order", "SO-2026-00032", at(4, 18, 0)),
        entry("n-org", NotificationType::share, "Dmitry K. shared ТОО «Алатау Интерьер» with you", true, "CRM Organization",
              "ТОО «Алатау Интерьер»", at(3, 8, 0)),
        entry("n-points", NotificationType::energyPoint, "+10 points for the closed deal", true, nullptr, nullptr,
              std::nullopt),
    };
}

// The root view on a container of the test's own, signed in as owner@tavrin.kz, its notifications
// from `log`.
struct RootView : testing::RootView {
    RootView(std::shared_ptr<ScriptedLog> log, const QString& locale = QStringLiteral("en_US"),
             Brightness brightness = Brightness::Light)
        : testing::RootView(locale, brightness)
    {
        // Set in the constructor, before open() loads the screen, so even the first read goes to
        // the log. The lambda holds a shared pointer, which keeps the log alive as long as the
        // container may ask for it.
        container.overrideWith(notificationRepositoryProvider,
                               [log](di::Ref) { return std::static_pointer_cast<NotificationRepository>(log); });
    }

    bool open(QSize size) { return testing::RootView::open(QStringLiteral("/dashboard/notifications"), size); }
    QQuickItem* card(const char* name) { return find(QStringLiteral("notificationCard_") + QLatin1String(name)); }
    // Whether a card is drawn as unread: its dot shows.
    bool unread(const char* name)
    {
        // A missing card also gives false, so a test that wants to see a card read must check
        // separately that the card is there.
        QQuickItem* c = card(name);
        return c && testing::itemNamed(c, QStringLiteral("notificationUnreadDot"), true) != nullptr;
    }
    QStringList texts() { return testing::shownTexts(find(QStringLiteral("NotificationsScreen"))); }
    // A swipe with the mouse across `fraction` of the card's width, from its start edge.
    void swipe(const char* name, double fraction)
    {
        // The card must exist: it is used without a check. The press lands 24 px inside the left
        // edge, at half the height.
        QQuickItem* c = card(name);
        const QPointF start = c->mapToScene(QPointF(24, c->height() / 2));
        const QPoint from = start.toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        const int distance = int(c->width() * fraction);
        // The way is cut into ten moves 16 ms apart, so the card sees a drag and not one jump. On
        // a card 1000 wide, a fraction of 0.7 gives moves of 70 px that end at 700, where the
        // button is released.
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(window, from + QPoint(distance * step / 10, 0), 16);
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(distance, 0), 16);
    }
};

}  // namespace

class NotificationsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readFlag_data()
    {
        // Numbers and texts follow different rules: an integer other than 0 means read, but a text
        // does so only when it is exactly "1", with no trimming and no word such as "true".
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<bool>("read");
        QTest::newRow("1") << QByteArray("{'read':1}") << true;
        QTest::newRow("true") << QByteArray("{'read':true}") << true;
        QTest::newRow("text 1") << QByteArray("{'read':'1'}") << true;
        QTest::newRow("other integer") << QByteArray("{'read':2}") << true;
        QTest::newRow("0") << QByteArray("{'read':0}") << false;
        QTest::newRow("false") << QByteArray("{'read':false}") << false;
        QTest::newRow("text 0") << QByteArray("{'read':'0'}") << false;
        QTest::newRow("text true") << QByteArray("{'read':'true'}") << false;
        QTest::newRow("text 1 with blanks") << QByteArray("{'read':' 1'}") << false;
        // A real number does not count, even when its value is whole.
        QTest::newRow("real 1.0") << QByteArray("{'read':1.0}") << false;
        QTest::newRow("null") << QByteArray("{'read':null}") << false;
        QTest::newRow("absent") << QByteArray("{}") << false;
    }
    void readFlag()
    {
        QFETCH(QByteArray, row);
        QFETCH(bool, read);
        QCOMPARE(AppNotification::fromJson(j(row.constData())).read, read);
    }

    void type_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<int>("type");
        // The icon is compared by its code point, so a row fixes both the type and the glyph that
        // goes with it.
        QTest::addColumn<int>("icon");
        QTest::newRow("Assignment") << QByteArray("{'type':'Assignment'}") << int(NotificationType::assignment) << 0xE6B1;
        QTest::newRow("Mention") << QByteArray("{'type':'Mention'}") << int(NotificationType::mention) << 0xE8AF;
        QTest::newRow("Share") << QByteArray("{'type':'Share'}") << int(NotificationType::share) << 0xE80D;
        QTest::newRow("Alert") << QByteArray("{'type':'Alert'}") << int(NotificationType::alert) << 0xEFD6;
        QTest::newRow("Energy Point") << QByteArray("{'type':'Energy Point'}") << int(NotificationType::energyPoint) << 0xF0BE;
        // The wire text must match exactly: another letter case or a blank in front makes it an
        // alert, the same fallback as for unknown, wrongly typed and absent values.
        QTest::newRow("other letter case") << QByteArray("{'type':'energy point'}") << int(NotificationType::alert) << 0xEFD6;
        QTest::newRow("blank around") << QByteArray("{'type':' Mention'}") << int(NotificationType::alert) << 0xEFD6;
        QTest::newRow("unknown") << QByteArray("{'type':'Reminder'}") << int(NotificationType::alert) << 0xEFD6;
        QTest::newRow("not a text") << QByteArray("{'type':3}") << int(NotificationType::alert) << 0xEFD6;
        QTest::newRow("absent") << QByteArray("{}") << int(NotificationType::alert) << 0xEFD6;
    }
    void type()
    {
        QFETCH(QByteArray, row);
        QFETCH(int, type);
        QFETCH(int, icon);
        const AppNotification n = AppNotification::fromJson(j(row.constData()));
        QCOMPARE(int(NotificationType::Value(n.type)), type);
        QCOMPARE(n.type.icon(), icon);
        // Writing the type and reading it again must give the same type. For an unknown word this
        // holds for the alert it was turned into, not for the word itself.
        QCOMPARE(int(NotificationType::Value(NotificationType::fromWire(n.type.wire()))), type);
    }

    void otherMembers()
    {
        // The doubled backslash leaves \' in the fixture, which becomes an escaped quote inside
        // the JSON text, so the subject holds real HTML attributes.
        const AppNotification n = AppNotification::fromJson(j(
            "{'name':' a1 ','subject':'<b class=\\'x\\'>Sarah</b> mentioned you: <a href=\\'/app/crm-lead/L-1\\'>Hotel</a> &amp;   more',"
            "'document_type':'  CRM Lead ','document_name':'CRM-LEAD-2026-00025','from_user':'','creation':'2026-03-05 14:07:09.123456'}"));
        // The name keeps its blanks, while the document type below loses them.
        QCOMPARE(n.name, QStringLiteral(" a1 "));
        // Tags are dropped, &amp; becomes &, and the run of three blanks shrinks to one.
        QCOMPARE(n.subject, QStringLiteral("Sarah mentioned you: Hotel & more"));
        QCOMPARE(n.documentType, std::optional<QString>(QStringLiteral("CRM Lead")));
        QCOMPARE(n.documentName, std::optional<QString>(QStringLiteral("CRM-LEAD-2026-00025")));
        // An empty text counts as no value here.
        QCOMPARE(n.fromUser, std::optional<QString>());
        // A time without an offset is local, and the microseconds are cut to what QDateTime can
        // hold: .123456 becomes 123 ms.
        QCOMPARE(n.creation, std::optional<QDateTime>(QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9, 123))));

        // Wrong types never throw here. The number 42 as a name becomes text, but 7 and true as
        // document type and name are dropped, and a list as the subject gives an empty text.
        const AppNotification odd = AppNotification::fromJson(
            j("{'name':42,'subject':['x'],'document_type':7,'document_name':true,'from_user':null,'creation':'soon'}"));
        QCOMPARE(odd.name, QStringLiteral("42"));
        QCOMPARE(odd.subject, QString());
        QCOMPARE(odd.documentType, std::optional<QString>());
        QCOMPARE(odd.documentName, std::optional<QString>());
        QCOMPARE(odd.creation, std::optional<QDateTime>());
    }

    // A row marked read is another value (the list must change) but the same notification.
    void identity()
    {
        const AppNotification unread = AppNotification::fromJson(j("{'name':'n1','subject':'x','read':0}"));
        const AppNotification read = unread.asRead();
        QVERIFY(read.read);
        // Equality sees the read flag, while sameAs and the hash do not. Without the first, a list
        // would not notice the change; without the second, a marked row would look like a new one.
        QVERIFY(!(read == unread));
        QVERIFY(read.sameAs(unread));
        QCOMPARE(qHash(read), qHash(unread));
        QCOMPARE(read.subject, unread.subject);
    }

    void count_data()
    {
        // A whole number counts, also when it comes as text. Anything else is 0 and not an error:
        // 7.5 is not rounded and true is not taken for 1.
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("count");
        QTest::newRow("integer") << QByteArray("{'message':7}") << 7;
        QTest::newRow("integer text") << QByteArray("{'message':'7'}") << 7;
        QTest::newRow("zero") << QByteArray("{'message':0}") << 0;
        QTest::newRow("text that is no integer") << QByteArray("{'message':'seven'}") << 0;
        QTest::newRow("real") << QByteArray("{'message':7.5}") << 0;
        QTest::newRow("flag") << QByteArray("{'message':true}") << 0;
        QTest::newRow("null") << QByteArray("{'message':null}") << 0;
        QTest::newRow("missing") << QByteArray("{}") << 0;
    }
    void count()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, count);
        QCOMPARE(NotificationRepository::countOf(j(answer.constData())), count);
    }

    void unreadFiltersHoldTheNumberZero()
    {
        // The quote in the user name must come out escaped, or it would end the JSON text early.
        // The last element is the bare number 0, not "0". The comparison is by text, so added
        // blanks would fail it too.
        QCOMPARE(NotificationRepository::unreadFilters(QStringLiteral("o\"wner@tavrin.kz")),
                 QStringLiteral("[[\"for_user\",\"=\",\"o\\\"wner@tavrin.kz\"],[\"read\",\"=\",0]]"));
    }

    void destination_data()
    {
        QTest::addColumn<AppNotification>("notification");
        QTest::addColumn<QString>("path");  // empty: nothing opens
        QTest::newRow("deal") << about("CRM Deal", "CRM-DEAL-2026-00001") << "/sales/deal/CRM-DEAL-2026-00001";
        QTest::newRow("lead") << about("CRM Lead", "CRM-LEAD-2026-00025") << "/sales/lead/CRM-LEAD-2026-00025";
        // The slash inside the name becomes %2F, so the name stays one segment of the path;
        // blanks, guillemets and Cyrillic letters are left as they are.
        QTest::newRow("organisation") << about("CRM Organization", "ТОО «Нур/Строй»")
                                      << QStringLiteral("/sales/customer/ТОО «Нур%2FСтрой»");
        // A complete type and name are not enough: this type leads nowhere, and so does a known
        // type in another letter case below.
        QTest::newRow("sales order") << about("Sales Order", "SO-2026-00032") << QString();
        QTest::newRow("deal without a name") << about("CRM Deal", nullptr) << QString();
        QTest::newRow("name without a type") << about(nullptr, "CRM-DEAL-2026-00001") << QString();
        QTest::newRow("type in another letter case") << about("crm deal", "CRM-DEAL-2026-00001") << QString();
    }
    void destination()
    {
        QFETCH(AppNotification, notification);
        QFETCH(QString, path);
        // A notification that opens nothing gives no value, which is not the same as an empty
        // path, so the table's empty text is translated first.
        const std::optional<QString> wanted = path.isEmpty() ? std::nullopt : std::optional<QString>(path);
        QCOMPARE(notificationDestination(notification), wanted);
    }

    // "Mark all read" goes by this count: kept while it is read again, 0 without a value or failed.
    void unreadCount_data()
    {
        using Count = di::AsyncValue<int>;
        const auto failure = std::make_exception_ptr(ServerFailure(QStringLiteral("count refused")));
        QTest::addColumn<int>("state");   // index into the values below
        QTest::addColumn<int>("shown");
        QTest::newRow("read") << 0 << 4;
        QTest::newRow("first read under way") << 1 << 0;
        // Loading and failing treat an earlier value differently: loading with 4 still shows 4, an
        // error with 4 shows 0.
        QTest::newRow("read again") << 2 << 4;
        QTest::newRow("failed") << 3 << 0;
        QTest::newRow("failed, an earlier value kept") << 4 << 0;
        // The order must match the indexes in the rows above: 0 is the read value and 4 the error
        // that kept one. Qt Test runs this function before the rows are tested, so the list is
        // filled in time.
        states = {Count::data(4), Count::loading(), Count::loading(4), Count::error(failure), Count::error(failure, 4)};
    }
    void unreadCount()
    {
        QFETCH(int, state);
        QFETCH(int, shown);
        QCOMPARE(notifications::unreadOf(states.at(state)), shown);
    }

    // --- the screen ------------------------------------------------------------------------------

    void initTestCase()
    {
        // Qt Test calls this slot once before the other tests. The style has to be chosen before
        // any QML that imports the controls is loaded, so none of this can wait until a view is
        // built.
        qputenv("TAVRIN_REDUCED_MOTION", "1");
        QQuickStyle::setStyle(QStringLiteral("Material"));
        registerAppFonts();
    }

    void screen_data()
    {
        testing::addLooks({{"en_US", Brightness::Light, 400}, {"ru_RU", Brightness::Dark, 1280}, {"kk_KZ", Brightness::Light, 1280}});
    }
    // Unread rows: semibold subject, primary icon, the dot, the swipe; read rows: none of them.
    void screen()
    {
        QFETCH(QString, locale);
        QFETCH(Brightness, brightness);
        QFETCH(int, width);
        auto log = std::make_shared<ScriptedLog>(ownersLog());
        RootView view(log, locale, brightness);
        QVERIFY(view.open(QSize(width, 900)));
        // The list arrives asynchronously, and n-points is its last row, so the other cards can be
        // looked up once it is there.
        QTRY_VERIFY(view.card("n-points"));
        const auto l10n = lookupAppLocalizations(locale);
        // The button depends on the unread count, a separate call from the page, so it needs a
        // wait of its own.
        QTRY_VERIFY(view.find(QStringLiteral("notificationsMarkAllRead")));
        const QStringList shown = view.texts();
        for (const QString& text : {l10n->text(QStringLiteral("notificationsTitle")),
                                    l10n->text(QStringLiteral("notificationsMarkAllRead")),
                                    QStringLiteral("Sarah M. mentioned you: Hotel Almaty Central & the measurement on Friday"),
                                    QStringLiteral("CRM-LEAD-2026-00025"), QStringLiteral("+10 points for the closed deal")})
            QVERIFY2(shown.contains(text), qPrintable(text + QStringLiteral(" not in ") + shown.join(u'|')));
        // The date is checked in one language only, because its wording changes with the locale.
        if (locale.startsWith(QStringLiteral("en")))
            QVERIFY(shown.contains(QStringLiteral("Mar 5 14:30")));

        // The expected colour is taken from a dot on the screen and not written down, so the same
        // check holds for light and dark.
        const QColor primary = view.find(QStringLiteral("notificationUnreadDot"))->property("color").value<QColor>();
        for (const char* name : {"n-deal", "n-lead", "n-order", "n-org", "n-points"}) {
            const bool unread = QByteArray(name) != "n-org" && QByteArray(name) != "n-points";
            QQuickItem* card = view.card(name);
            QCOMPARE(view.unread(name), unread);
            QCOMPARE(card->property("swipeEnabled").toBool(), unread);
            QQuickItem* subject = testing::itemNamed(card, QStringLiteral("notificationSubject"));
            QCOMPARE(subject->property("font").value<QFont>().weight(), unread ? QFont::DemiBold : QFont::Normal);
            QQuickItem* icon = testing::itemNamed(card, QStringLiteral("notificationIcon"));
            // Compares two truth values: the icon has the dot's colour exactly when the row is
            // unread. A read row that kept the colour fails just like an unread one that lost it.
            QCOMPARE(icon->property("color").value<QColor>() == primary, unread);
        }
        QCOMPARE(testing::itemNamed(view.card("n-deal"), QStringLiteral("notificationIcon"))->property("icon").toInt(),
                 int(Icons::Checklist));
        // For ru_RU, dark and 1280 the name is notifications-1280-dark-ru.
        view.grab(QStringLiteral("notifications-%1-%2-%3")
                      .arg(width)
                      .arg(brightness == Brightness::Dark ? "dark" : "light", locale.left(2)));
    }

    // A swipe across the card marks it read at once (the server answers late) and the card stays;
    // a refusal turns it unread again. Either way the count is read again. A short swipe does
    // nothing; a read card does not move.
    void swipeMarksReadAndTheCardStays()
    {
        auto log = std::make_shared<ScriptedLog>(ownersLog());
        // Opens a gap of 300 ms between the call and its answer, in which the card must already
        // look read.
        log->lateMs = 300;
        RootView view(log);
        QVERIFY(view.open(QSize(1280, 900)));
        QTRY_VERIFY(view.card("n-deal"));
        // The first count has to be in before the calls are cleared, otherwise it could turn up
        // late in a list that is compared exactly.
        QTRY_VERIFY(log->calls.contains(QStringLiteral("count")));

        // A fifth of the width is too short to count as a swipe; 0.7 below is enough.
        view.swipe("n-deal", 0.2);
        QTest::qWait(50);
        QVERIFY(view.unread("n-deal"));
        // The log records a mark on arrival, before its delay, so 50 ms are enough to see one that
        // should not have been sent.
        QVERIFY(!log->calls.contains(QStringLiteral("mark n-deal")));

        log->calls.clear();
        view.swipe("n-deal", 0.7);
        QTRY_VERIFY(!view.unread("n-deal"));
        // Checked once and without retrying, since it only means something while the delayed
        // answer is still out.
        QVERIFY(!log->calls.contains(QStringLiteral("marked n-deal")));   // before the answer
        // The count has to come after "marked". Asked earlier, it would still include this row.
        QTRY_COMPARE(log->calls, (QStringList{QStringLiteral("mark n-deal"), QStringLiteral("marked n-deal"),
                                              QStringLiteral("count")}));
        QVERIFY(view.card("n-deal"));
        QTRY_COMPARE(testing::itemNamed(view.card("n-deal"), QStringLiteral("swipeContent"))->x(), 0.0);   // slid back

        log->calls.clear();
        // The mark is still sent and still delayed, so the card first turns read and goes back
        // only when the refusal arrives.
        log->refused = {QStringLiteral("n-lead")};
        view.swipe("n-lead", 0.7);
        QTRY_VERIFY(!view.unread("n-lead"));
        // No "marked" this time, but the count is read again all the same.
        QTRY_COMPARE(log->calls, (QStringList{QStringLiteral("mark n-lead"), QStringLiteral("count")}));
        QTRY_VERIFY(view.unread("n-lead"));

        // A read card does not move under the pointer, and sends nothing.
        log->calls.clear();
        // The swipe is done by hand here, because the position has to be checked while the button
        // is still down. After the release, a card that had moved could have slid back to 0 and
        // hidden the movement.
        QQuickItem* read = view.card("n-org");
        const QPoint from = read->mapToScene(QPointF(24, read->height() / 2)).toPoint();
        QTest::mousePress(view.window, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(view.window, from + QPoint(int(read->width() * 0.07 * step), 0), 16);
        QCOMPARE(testing::itemNamed(read, QStringLiteral("swipeContent"))->x(), 0.0);
        QTest::mouseRelease(view.window, Qt::LeftButton, {}, from + QPoint(int(read->width() * 0.7), 0), 16);
        // Leaves time for a wrongly sent mark to show up in the log before the empty list is
        // accepted.
        QTest::qWait(400);
        QCOMPARE(log->calls, QStringList());
    }

    // A tap marks the row read, then opens the deal, lead or customer, also when the mark was
    // refused; a sales order is only marked; a read row sends nothing and only opens.
    void tapMarksThenOpens_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("refuse");
        QTest::addColumn<QString>("path");   // empty: the list stays
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("deal") << "n-deal" << false << "/sales/deal/CRM-DEAL-2026-00001"
                              << QStringList{"mark n-deal", "marked n-deal", "count"};
        // The refused mark leaves no "marked" in the calls, yet the lead is opened.
        QTest::newRow("lead, mark refused") << "n-lead" << true << "/sales/lead/CRM-LEAD-2026-00025"
                                            << QStringList{"mark n-lead", "count"};
        QTest::newRow("sales order") << "n-order" << false << QString() << QStringList{"mark n-order", "marked n-order", "count"};
        QTest::newRow("read organisation") << "n-org" << false << QStringLiteral("/sales/customer/ТОО «Алатау Интерьер»")
                                           << QStringList();
        QTest::newRow("read, about nothing") << "n-points" << false << QString() << QStringList();
    }
    void tapMarksThenOpens()
    {
        QFETCH(QString, name);
        QFETCH(bool, refuse);
        QFETCH(QString, path);
        QFETCH(QStringList, calls);
        auto log = std::make_shared<ScriptedLog>(ownersLog());
        // Long enough for the check 50 ms after the click to fall before the answer.
        log->lateMs = 200;
        if (refuse)
            log->refused = {name};
        RootView view(log);
        QVERIFY(view.open(QSize(1280, 900)));
        QTRY_VERIFY(view.card("n-points"));
        QTRY_VERIFY(log->calls.contains(QStringLiteral("count")));
        // Drops the calls made while the screen was loading, so only those caused by the click are
        // compared.
        log->calls.clear();

        // A real click: a read card, whose swipe is off, must still take it.
        QQuickItem* card = view.find(QStringLiteral("notificationTap_") + name);
        QTest::mouseClick(view.window, Qt::LeftButton, {},
                          card->mapToScene(QPointF(card->width() / 2, card->height() / 2)).toPoint());
        // A row without expected calls is already read and has no answer to wait for, so it may
        // open at once and is left out of this check.
        if (!calls.isEmpty()) {
            // Nothing opens before the server has answered the mark.
            QTest::qWait(50);
            QCOMPARE(view.router()->location(), QStringLiteral("/dashboard/notifications"));
        }
        QTRY_COMPARE(log->calls, calls);
        // A navigation that must not happen cannot be waited for, so the test gives it 100 ms and
        // then checks that the list is still shown.
        if (path.isEmpty()) {
            QTest::qWait(100);
            QCOMPARE(view.router()->location(), QStringLiteral("/dashboard/notifications"));
        } else {
            QTRY_COMPARE(view.router()->location(), path);
        }
        // For a read row the comparison above passes at once on an empty list, so stray calls get
        // 300 ms to appear before it is repeated.
        QTest::qWait(calls.isEmpty() ? 300 : 0);
        QCOMPARE(log->calls, calls);
    }

    // Shown while anything is unread; pressing marks all, reads the count and the first page
    // again, and hides it. A failure changes nothing and shows no notice.
    void markAllRead()
    {
        auto log = std::make_shared<ScriptedLog>(ownersLog());
        // The failure comes first and the success follows in the same view, which also shows that
        // the button still works after a refused attempt.
        log->refuseAll = true;
        RootView view(log);
        QVERIFY(view.open(QSize(400, 900)));
        QTRY_VERIFY(view.find(QStringLiteral("notificationsMarkAllRead")));
        QTRY_VERIFY(view.card("n-points"));
        log->calls.clear();

        QVERIFY(QMetaObject::invokeMethod(view.find(QStringLiteral("notificationsMarkAllRead")), "clicked"));
        QTRY_COMPARE(log->calls, QStringList{QStringLiteral("mark all")});
        // The list is compared again after a pause, because a count or page read following the
        // failure would arrive only now.
        QTest::qWait(200);
        QCOMPARE(log->calls, QStringList{QStringLiteral("mark all")});
        QVERIFY(view.find(QStringLiteral("notificationsMarkAllRead")));
        QVERIFY(view.unread("n-deal"));
        // Reads the texts of the whole window, since a notice could be shown outside the
        // notifications screen itself.
        const QStringList shown = testing::shownTexts(view.window->contentItem());
        QVERIFY2(!shown.contains(QStringLiteral("Lost connection to the database")), qPrintable(shown.join(u'|')));

        log->refuseAll = false;
        log->calls.clear();
        QVERIFY(QMetaObject::invokeMethod(view.find(QStringLiteral("notificationsMarkAllRead")), "clicked"));
        // The button goes away because the count read after the mark is 0.
        QTRY_VERIFY(!view.find(QStringLiteral("notificationsMarkAllRead")));
        QTRY_COMPARE(log->calls, (QStringList{QStringLiteral("mark all"), QStringLiteral("count"), QStringLiteral("page 0")}));
        // Both halves are needed: unread() is also false while the card is missing, for instance
        // during a reload of the list.
        QTRY_VERIFY(view.card("n-deal") && !view.unread("n-deal"));
        for (const char* name : {"n-lead", "n-order"})
            QVERIFY(!view.unread(name));
    }

    // An empty log: the empty view with its message and "Refresh", which reads the first page
    // again (and not the count); no "Mark all read".
    void emptyList()
    {
        auto log = std::make_shared<ScriptedLog>(QList<AppNotification>{});
        RootView view(log, QStringLiteral("ru_RU"));
        QVERIFY(view.open(QSize(400, 900)));
        QTRY_VERIFY(view.find(QStringLiteral("notificationsEmpty")));
        const auto l10n = lookupAppLocalizations(QStringLiteral("ru_RU"));
        const QStringList shown = view.texts();
        for (const char* key : {"notificationsEmptyTitle", "notificationsEmptyMessage", "listEmptyRefresh"})
            QVERIFY2(shown.contains(l10n->text(QString::fromLatin1(key))), qPrintable(shown.join(u'|')));
        QVERIFY(!view.find(QStringLiteral("notificationsMarkAllRead")));
        // Waits for the first count so that it cannot slip into the calls compared after the
        // refresh.
        QTRY_VERIFY(log->calls.contains(QStringLiteral("count")));
        view.grab(QStringLiteral("notifications-empty-400-light-ru"));
        log->calls.clear();
        // The log gets one row while the empty view is still showing, so the card can only come
        // from the refresh.
        log->rows = {ownersLog().first()};
        QQuickItem* empty = view.find(QStringLiteral("notificationsEmpty"));
        // The view holds its action as a JavaScript function. It is called directly, without a
        // click on the button.
        QJSValue action = qvariant_cast<QJSValue>(empty->property("refreshAction"));
        QVERIFY(action.isCallable());
        action.call();
        QTRY_VERIFY(view.card("n-deal"));
        // Only the page is read. A count in this list would mean that the refresh does more than
        // it should.
        QCOMPARE(log->calls, QStringList{QStringLiteral("page 0")});
    }

    // Keyboard alone: Tab reaches a card and Enter opens it.
    void keyboardOpens()
    {
        auto log = std::make_shared<ScriptedLog>(ownersLog());
        RootView view(log);
        QVERIFY(view.open(QSize(1280, 900)));
        QTRY_VERIFY(view.card("n-deal"));
        QQuickItem* card = view.find(QStringLiteral("notificationTap_n-deal"));
        // Key events reach an item only through the window's focus, so the window is asked to
        // become active first.
        view.window->requestActivate();
        // The number of stops before the card is not fixed here. The loop ends as soon as the card
        // has focus, and the limit of 40 turns an unreachable card into a failed check and not an
        // endless loop.
        for (int i = 0; i < 40 && !card->hasActiveFocus(); ++i)
            QTest::keyClick(view.window, Qt::Key_Tab);
        QVERIFY(card->hasActiveFocus());
        QTest::keyClick(view.window, Qt::Key_Return);
        QTRY_COMPARE(view.router()->location(), QStringLiteral("/sales/deal/CRM-DEAL-2026-00001"));
    }

private:
    // Filled by unreadCount_data and read by unreadCount, whose table carries only an index into
    // this list.
    std::vector<di::AsyncValue<int>> states;
};

TAVRIN_TEST_MAIN(NotificationsTest)

}  // namespace notifications_test

#include "notifications_test.moc"
