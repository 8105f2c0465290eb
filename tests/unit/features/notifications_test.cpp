// The notification record's readers, the unread count's reader and filter, and where opening a
// notification leads.
#include "core/design/icons.h"
#include "features/notifications/application/notification_destination.h"
#include "features/notifications/data/notification_repository.h"
#include "features/notifications/domain/app_notification.h"

#include <QTest>

Q_DECLARE_METATYPE(AppNotification)

namespace {

// JSON written with ' for " (moc skips files whose raw strings hold JSON quotes).
Json j(const char* text) { return *json::parse(QString::fromUtf8(text).replace(QLatin1Char('\''), QLatin1Char('"'))); }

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

}  // namespace

class NotificationsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readFlag_data()
    {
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
        QTest::addColumn<int>("icon");
        QTest::newRow("Assignment") << QByteArray("{'type':'Assignment'}") << int(NotificationType::assignment) << 0xE6B1;
        QTest::newRow("Mention") << QByteArray("{'type':'Mention'}") << int(NotificationType::mention) << 0xE8AF;
        QTest::newRow("Share") << QByteArray("{'type':'Share'}") << int(NotificationType::share) << 0xE80D;
        QTest::newRow("Alert") << QByteArray("{'type':'Alert'}") << int(NotificationType::alert) << 0xEFD6;
        QTest::newRow("Energy Point") << QByteArray("{'type':'Energy Point'}") << int(NotificationType::energyPoint) << 0xF0BE;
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
        QCOMPARE(int(NotificationType::Value(NotificationType::fromWire(n.type.wire()))), type);
    }

    void otherMembers()
    {
        const AppNotification n = AppNotification::fromJson(j(
            "{'name':' a1 ','subject':'<b class=\\'x\\'>Sarah</b> mentioned you: <a href=\\'/app/crm-lead/L-1\\'>Hotel</a> &amp;   more',"
            "'document_type':'  CRM Lead ','document_name':'CRM-LEAD-2026-00025','from_user':'','creation':'2026-03-05 14:07:09.123456'}"));
        QCOMPARE(n.name, QStringLiteral(" a1 "));
        QCOMPARE(n.subject, QStringLiteral("Sarah mentioned you: Hotel & more"));
        QCOMPARE(n.documentType, std::optional<QString>(QStringLiteral("CRM Lead")));
        QCOMPARE(n.documentName, std::optional<QString>(QStringLiteral("CRM-LEAD-2026-00025")));
        QCOMPARE(n.fromUser, std::optional<QString>());
        QCOMPARE(n.creation, std::optional<QDateTime>(QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9, 123))));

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
        QVERIFY(!(read == unread));
        QVERIFY(read.sameAs(unread));
        QCOMPARE(qHash(read), qHash(unread));
        QCOMPARE(read.subject, unread.subject);
    }

    void count_data()
    {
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
        QCOMPARE(NotificationRepository::unreadFilters(QStringLiteral("o\"wner@tavrin.kz")),
                 QStringLiteral("[[\"for_user\",\"=\",\"o\\\"wner@tavrin.kz\"],[\"read\",\"=\",0]]"));
    }

    void destination_data()
    {
        QTest::addColumn<AppNotification>("notification");
        QTest::addColumn<QString>("path");  // empty: nothing opens
        QTest::newRow("deal") << about("CRM Deal", "CRM-DEAL-2026-00001") << "/sales/deal/CRM-DEAL-2026-00001";
        QTest::newRow("lead") << about("CRM Lead", "CRM-LEAD-2026-00025") << "/sales/lead/CRM-LEAD-2026-00025";
        QTest::newRow("organisation") << about("CRM Organization", "ТОО «Нур/Строй»")
                                      << QStringLiteral("/sales/customer/ТОО «Нур%2FСтрой»");
        QTest::newRow("sales order") << about("Sales Order", "SO-2026-00032") << QString();
        QTest::newRow("deal without a name") << about("CRM Deal", nullptr) << QString();
        QTest::newRow("name without a type") << about(nullptr, "CRM-DEAL-2026-00001") << QString();
        QTest::newRow("type in another letter case") << about("crm deal", "CRM-DEAL-2026-00001") << QString();
    }
    void destination()
    {
        QFETCH(AppNotification, notification);
        QFETCH(QString, path);
        const std::optional<QString> wanted = path.isEmpty() ? std::nullopt : std::optional<QString>(path);
        QCOMPARE(notificationDestination(notification), wanted);
    }
};

QTEST_GUILESS_MAIN(NotificationsTest)
#include "notifications_test.moc"
