// The order page's warranty section: the strict read of the warranty answer, the item tiles and the
// card in three languages, the claim dialog's entries and the claim a claim answer names.
#include "core/format/formatting.h"
#include "core/json/type_failure.h"
#include "features/orders/domain/order_warranty.h"
#include "features/orders/presentation/order_warranty_content.h"
#include "l10n/app_localizations.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QTest>

namespace order_warranty_test {

using testing::j;

namespace {

std::shared_ptr<const AppLocalizations> localized(const QString& language = QStringLiteral("en"))
{
    return lookupAppLocalizations(language);
}

QString isoDay(const std::optional<QDateTime>& date)
{
    return date ? date->date().toString(Qt::ISODate) : QStringLiteral("none");
}

// "<code>/<name or none>/<days>/<until>/<active>" of an item.
QString readItem(const OrderWarrantyItem& item)
{
    return QStringList{item.itemCode, item.itemName.value_or(QStringLiteral("none")), QString::number(item.days),
                       isoDay(item.until), item.active ? QStringLiteral("active") : QStringLiteral("not active")}
        .join(u'/');
}

}  // namespace

class OrderWarrantyTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // "<shipped on>|<item>|<item>..." or "fails" for a type failure.
    void readsTheAnswer_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("read");
        const QString desk = QStringLiteral("{'item_code':'DESK-OFFICE','item_name':'Стол офисный 1400','days':365,"
                                            "'until':'2027-12-07','active':true}");
        QTest::newRow("a shipped order")
            << "{'sales_order':'SO-2026-00022','customer':'Кофейня','shipped_on':'2026-12-07','items':[" + desk + "]}"
            << "2026-12-07|DESK-OFFICE/Стол офисный 1400/365/2027-12-07/active";
        QTest::newRow("not a map: a list") << "[" + desk + "]" << "none";
        QTest::newRow("not a map: a text") << "'shipped'" << "none";
        QTest::newRow("not a map: null") << "null" << "none";
        QTest::newRow("no shipped_on") << "{'items':[]}" << "none";
        QTest::newRow("no shipped_on, items all the same") << "{'items':[" + desk + "]}"
                                                           << "none|DESK-OFFICE/Стол офисный 1400/365/2027-12-07/active";
        QTest::newRow("blank shipped_on") << "{'shipped_on':'  ','items':[]}" << "none";
        QTest::newRow("shipped_on not a text") << "{'shipped_on':20261207}" << "none";
        QTest::newRow("shipped_on not a date") << "{'shipped_on':'soon'}" << "none";
        QTest::newRow("shipped, no items key") << "{'shipped_on':'2026-12-07'}" << "2026-12-07";
        QTest::newRow("items null") << "{'shipped_on':'2026-12-07','items':null}" << "2026-12-07";
        QTest::newRow("entries that are not maps are skipped")
            << "{'shipped_on':'2026-12-07','items':['DESK-OFFICE',7,null,[]," + desk + "]}"
            << "2026-12-07|DESK-OFFICE/Стол офисный 1400/365/2027-12-07/active";
        QTest::newRow("an empty entry") << "{'shipped_on':'2026-12-07','items':[{}]}" << "2026-12-07|/none/0/none/not active";
        QTest::newRow("days cut to a whole number") << "{'shipped_on':'2026-12-07','items':[{'item_code':'A','days':365.9}]}"
                                                    << "2026-12-07|A/none/365/none/not active";
        QTest::newRow("days below zero cut towards zero")
            << "{'shipped_on':'2026-12-07','items':[{'item_code':'A','days':-3.5}]}" << "2026-12-07|A/none/-3/none/not active";
        QTest::newRow("days beyond any warranty")
            << "{'shipped_on':'2026-12-07','items':[{'item_code':'A','days':1e300}]}"
            << "2026-12-07|A/none/2147483647/none/not active";
        QTest::newRow("texts trimmed, a blank name is none")
            << "{'shipped_on':'2026-12-07','items':[{'item_code':' A ','item_name':'  '}]}"
            << "2026-12-07|A/none/0/none/not active";
        QTest::newRow("until not a text") << "{'shipped_on':'2026-12-07','items':[{'item_code':'A','until':20271207}]}"
                                          << "2026-12-07|A/none/0/none/not active";
        QTest::newRow("nulls") << "{'sales_order':null,'customer':null,'shipped_on':null,'items':[{'item_code':null,"
                                  "'item_name':null,'days':null,'until':null,'active':null}]}"
                               << "none|/none/0/none/not active";
        QTest::newRow("items not a list") << "{'shipped_on':'2026-12-07','items':{'0':" + desk + "}}" << "fails";
        QTest::newRow("days a numeric text") << "{'shipped_on':'2026-12-07','items':[{'item_code':'A','days':'365'}]}"
                                             << "fails";
        QTest::newRow("active a text") << "{'shipped_on':'2026-12-07','items':[{'item_code':'A','active':'true'}]}"
                                       << "fails";
        QTest::newRow("active a number") << "{'shipped_on':'2026-12-07','items':[{'item_code':'A','active':1}]}"
                                         << "fails";
        QTest::newRow("item_code a number") << "{'shipped_on':'2026-12-07','items':[{'item_code':7}]}" << "fails";
        QTest::newRow("item_name a number") << "{'shipped_on':'2026-12-07','items':[{'item_code':'A','item_name':7}]}"
                                            << "fails";
        QTest::newRow("customer a number") << "{'customer':1,'shipped_on':'2026-12-07','items':[]}" << "fails";
        QTest::newRow("sales_order a number") << "{'sales_order':22,'shipped_on':'2026-12-07','items':[]}" << "fails";
        QTest::newRow("a wrong type even before shipment") << "{'items':[{'days':'365'}]}" << "fails";
    }
    void readsTheAnswer()
    {
        QFETCH(QString, answer);
        QFETCH(QString, read);
        try {
            const OrderWarranty warranty = OrderWarranty::fromJson(j(answer));
            QStringList shown{isoDay(warranty.shippedOn)};
            for (const OrderWarrantyItem& item : warranty.items)
                shown << readItem(item);
            QCOMPARE(shown.join(u'|'), read);
        } catch (const TypeFailure&) {
            QCOMPARE(QStringLiteral("fails"), read);
        }
    }

    // "<title>|<line>|<chip>|<tone>" of one item's tile.
    void tiles_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("tile");
        QTest::newRow("running") << "{'item_code':'DESK-OFFICE','item_name':'Стол офисный 1400','days':365,"
                                    "'until':'2027-12-07','active':true}"
                                 << "en" << "Стол офисный 1400|365 days (until Dec 7, 2027)|Active|success";
        QTest::newRow("over") << "{'item_code':'DESK-OFFICE','item_name':'Стол','days':365,'until':'2025-12-07',"
                                 "'active':false}"
                              << "en" << "Стол|365 days (until Dec 7, 2025)|Expired|danger";
        QTest::newRow("no end date, whatever the days")
            << "{'item_code':'HINGE-110','item_name':'Петля','days':365,'active':true}" << "en"
            << "Петля|No warranty|No warranty|info";
        QTest::newRow("no end date, no days") << "{'item_code':'HINGE-110','item_name':'Петля'}" << "en"
                                              << "Петля|No warranty|No warranty|info";
        QTest::newRow("0 days with an end date: the line has the period, the chip none")
            << "{'item_code':'A','item_name':'Полка','days':0,'until':'2027-01-31','active':true}" << "en"
            << "Полка|0 days (until Jan 31, 2027)|No warranty|info";
        QTest::newRow("days below one with an end date")
            << "{'item_code':'A','item_name':'Полка','days':0.5,'until':'2027-01-31','active':true}" << "en"
            << "Полка|0 days (until Jan 31, 2027)|No warranty|info";
        QTest::newRow("no name: the code") << "{'item_code':'DESK-OFFICE','days':30,'until':'2027-01-31','active':true}"
                                           << "en" << "DESK-OFFICE|30 days (until Jan 31, 2027)|Active|success";
        QTest::newRow("an empty name: the code") << "{'item_code':'DESK-OFFICE','item_name':''}" << "en"
                                                 << "DESK-OFFICE|No warranty|No warranty|info";
        QTest::newRow("in Russian") << "{'item_code':'A','item_name':'Шкаф','days':365,'until':'2027-12-07','active':false}"
                                    << "ru" << "Шкаф|365 дн. (до 7 дек. 2027\u202Fг.)|Закончилась|danger";
        QTest::newRow("in Russian, none") << "{'item_code':'A'}" << "ru" << "A|Без гарантии|Без гарантии|info";
        QTest::newRow("in Kazakh") << "{'item_code':'A','item_name':'Шкаф','days':365,'until':'2027-12-07','active':true}"
                                   << "kk" << "Шкаф|365 күн (" + kazakhUntil() + ")|Жарамды|success";
    }
    void tiles()
    {
        QFETCH(QString, item);
        QFETCH(QString, language);
        QFETCH(QString, tile);
        const OrderWarranty warranty =
            OrderWarranty::fromJson(j("{'shipped_on':'2026-12-07','items':[" + item + "]}"));
        const OrderWarrantyContent content = OrderWarrantyContent::of(warranty, *localized(language));
        QCOMPARE(content.tiles.size(), 1);
        const OrderWarrantyTile& t = content.tiles.first();
        QCOMPARE((QStringList{t.title, t.line, t.statusLabel, t.statusIntent}).join(u'|'), tile);
    }

    // "<shipped on or ->|<chip or ->|<tiles>" of the card.
    void card_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("card");
        const QString active = QStringLiteral("{'item_code':'A','days':365,'until':'2027-12-07','active':true}");
        const QString over = QStringLiteral("{'item_code':'B','days':365,'until':'2025-12-07','active':false}");
        const QString none = QStringLiteral("{'item_code':'C'}");
        QTest::newRow("not shipped: nothing but the note, even with active items")
            << "{'items':[" + active + "]}" << "en" << "-|-|0";
        QTest::newRow("shipped, no items") << "{'shipped_on':'2026-12-07','items':[]}" << "en"
                                           << "Shipped on: Dec 7, 2026|-|0";
        QTest::newRow("one active item among others") << "{'shipped_on':'2026-12-07','items':[" + over + ',' + none + ','
                                                             + active + "]}"
                                                      << "en" << "Shipped on: Dec 7, 2026|Active|3";
        QTest::newRow("all over: no chip") << "{'shipped_on':'2026-12-07','items':[" + over + ',' + over + "]}" << "en"
                                           << "Shipped on: Dec 7, 2026|-|2";
        QTest::newRow("active by the server's word, without an end date")
            << "{'shipped_on':'2026-12-07','items':[{'item_code':'A','active':true}]}" << "en"
            << "Shipped on: Dec 7, 2026|Active|1";
        QTest::newRow("in Russian") << "{'shipped_on':'2026-12-07','items':[" + active + "]}" << "ru"
                                    << "Отгружено: 7 дек. 2026\u202Fг.|Active|1";
    }
    void card()
    {
        QFETCH(QString, answer);
        QFETCH(QString, language);
        QFETCH(QString, card);
        const OrderWarranty warranty = OrderWarranty::fromJson(j(answer));
        const OrderWarrantyContent content = OrderWarrantyContent::of(warranty, *localized(language));
        QCOMPARE(content.shipped, !content.shippedOn.isEmpty());
        const QString shown = QStringList{content.shipped ? content.shippedOn : QStringLiteral("-"),
                                          content.activeChip ? QStringLiteral("Active") : QStringLiteral("-"),
                                          QString::number(content.tiles.size())}
                                  .join(u'|');
        QCOMPARE(shown, card);
    }

    void claimEntries()
    {
        const OrderWarranty warranty = OrderWarranty::fromJson(
            j("{'shipped_on':'2026-12-07','items':[{'item_code':'WARDROBE-02','item_name':'Шкаф-купе «Тау» 2400'},"
              "{'item_code':'HINGE-110','item_name':' '},{'item_code':'DESK-OFFICE'}]}"));
        QCOMPARE(orderWarrantyClaimEntries(warranty),
                 (QList<OrderWarrantyClaimEntry>{{"WARDROBE-02", "Шкаф-купе «Тау» 2400 (WARDROBE-02)"},
                                                 {"HINGE-110", "HINGE-110"},
                                                 {"DESK-OFFICE", "DESK-OFFICE"}}));
        QVERIFY(orderWarrantyClaimEntries(OrderWarranty{}).isEmpty());
    }

    void claimName_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("claim");
        QTest::newRow("a name") << "{'claim':'SER-WRN-2026-00001'}" << "SER-WRN-2026-00001";
        QTest::newRow("blanks around") << "{'claim':' SER-WRN-1 '}" << "SER-WRN-1";
        QTest::newRow("a number") << "{'claim':17}" << "17";
        QTest::newRow("none: the item") << "{'status':'registered'}" << "DESK-OFFICE";
        QTest::newRow("null: the item") << "{'claim':null}" << "DESK-OFFICE";
        QTest::newRow("empty: the item") << "{'claim':''}" << "DESK-OFFICE";
        QTest::newRow("blank: the item") << "{'claim':'   '}" << "DESK-OFFICE";
        QTest::newRow("a map: the item") << "{'claim':{'name':'SER-WRN-1'}}" << "DESK-OFFICE";
        QTest::newRow("an empty answer: the item") << "{}" << "DESK-OFFICE";
    }
    void claimName()
    {
        QFETCH(QString, answer);
        QFETCH(QString, claim);
        QCOMPARE(registeredClaimName(j(answer), QStringLiteral("DESK-OFFICE")), claim);
    }

    void successText()
    {
        const QString claim = QStringLiteral("SER-WRN-2026-00001");
        QCOMPARE(orderWarrantySuccessText(claim, *localized()), QStringLiteral("Claim SER-WRN-2026-00001 registered successfully"));
        QCOMPARE(orderWarrantySuccessText(claim, *localized(QStringLiteral("ru"))),
                 QStringLiteral("Рекламация SER-WRN-2026-00001 успешно зарегистрирована"));
        QCOMPARE(orderWarrantySuccessText(claim, *localized(QStringLiteral("kk"))),
                 QStringLiteral("Рекламация SER-WRN-2026-00001 сәтті тіркелді"));
    }

private:
    static QString kazakhUntil()
    {
        const QDateTime until(QDate(2027, 12, 7), QTime(0, 0));
        return formatting::date(until, QStringLiteral("yMMMd"), QStringLiteral("kk")) + QStringLiteral(" дейін");
    }
};

TAVRIN_TEST_GUILESS_MAIN(OrderWarrantyTest)

}  // namespace order_warranty_test

#include "order_warranty_test.moc"
