// Deals and leads as the server sends them: the readers' rules, the page queries, the list filters
// and the stage change's decision, without a server.
#include "core/api/frappe_exception.h"
#include "core/json/type_failure.h"
#include "features/deals/application/deals_controller.h"
#include "features/leads/application/leads_controller.h"
#include "support/test_support.h"

#include <QTest>

namespace {

// Fixtures are written with ' for " (moc skips files whose raw strings hold JSON quotes).
Json j(const QString& text)
{
    const auto parsed = json::parse(QString(text).replace(QLatin1Char('\''), QLatin1Char('"')));
    if (!parsed)
        qFatal("bad fixture: %s", qPrintable(text));
    return *parsed;
}

QString filtersOf(const FrappeQuery& query)
{
    Json list = Json::array();
    for (const FrappeFilter& filter : query.filters)
        list.push_back(filter.toJson());
    return json::dumpText(list).replace(QLatin1Char('"'), QLatin1Char('\''));
}

QString shown(const std::optional<QString>& text) { return text ? "'" + *text + "'" : QStringLiteral("none"); }
QString shown(const std::optional<double>& number) { return number ? QString::number(*number) : QStringLiteral("none"); }
QString shown(const std::optional<QDateTime>& when)
{
    return when ? when->toString(Qt::ISODateWithMs) + (when->timeSpec() == Qt::LocalTime ? " local" : " zoned")
                : QStringLiteral("none");
}

using O = std::optional<QString>;

}  // namespace

class CrmRecordsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // --- deals ---------------------------------------------------------------------------------

    // Every field but the name falls back to none (or its default) rather than failing the row.
    void dealFields_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("read");
        const char* rows[][3] = {
            {"{'name':'D-1'}", "organization", "'—'"},
            {"{'name':'D-1','organization':'   '}", "organization", "'—'"},
            {"{'name':'D-1','organization':' Acme '}", "organization", "'Acme'"},
            {"{'name':'D-1'}", "status", "''"},
            {"{'name':'D-1','status':'  '}", "status", "''"},
            {"{'name':'D-1','status':' Won '}", "status", "'Won'"},
            {"{'name':'D-1','status':3}", "status", "'3'"},
            {"{'name':'D-1','next_step':42}", "nextStep", "'42'"},
            {"{'name':'D-1','next_step':true}", "nextStep", "'true'"},
            {"{'name':'D-1','next_step':null}", "nextStep", "none"},
            {"{'name':'D-1','source':7.5}", "source", "'7.5'"},
            {"{'name':'D-1','mobile_no':''}", "mobileNo", "none"},
            {"{'name':'D-1','deal_value':1250000}", "dealValue", "1.25e+06"},
            {"{'name':'D-1','deal_value':'560000'}", "dealValue", "560000"},
            {"{'name':'D-1','deal_value':' 18750.5 '}", "dealValue", "18750.5"},
            {"{'name':'D-1','deal_value':0}", "dealValue", "0"},
            {"{'name':'D-1','deal_value':'much'}", "dealValue", "none"},
            {"{'name':'D-1','deal_value':true}", "dealValue", "none"},
            {"{'name':'D-1','probability':62.5}", "probability", "62.5"},
            {"{'name':'D-1','probability':'40'}", "probability", "40"},
            {"{'name':'D-1','probability':'likely'}", "probability", "none"},
            {"{'name':'D-1','currency':' USD '}", "currency", "'USD'"},
            {"{'name':'D-1','currency':null}", "currency", "none"},
            {"{'name':'D-1','expected_closure_date':'2026-05-10'}", "expectedClosureDate", "2026-05-10T00:00:00.000 local"},
            {"{'name':'D-1','expected_closure_date':'soon'}", "expectedClosureDate", "none"},
            {"{'name':'D-1','modified':'2026-03-05 14:07:09.123456'}", "modified", "2026-03-05T14:07:09.123 local"},
            {"{'name':'D-1','modified':'2026-03-05T14:07:09Z'}", "modified", "2026-03-05T14:07:09.000Z zoned"},
            {"{'name':'D-1','lead':'CRM-LEAD-1','deal_owner':'a@t.kz','territory':'Алматы','email':'x@y.kz'}", "lead",
             "'CRM-LEAD-1'"},
        };
        for (const auto& [row, field, read] : rows)
            QTest::newRow(qPrintable(QStringLiteral("%1 of %2").arg(field, row))) << row << field << QString::fromUtf8(read);
    }
    void dealFields()
    {
        QFETCH(QString, row);
        QFETCH(QString, field);
        QFETCH(QString, read);
        const Deal deal = DealDto::fromJson(j(row));
        const QMap<QString, QString> fields{
            {"organization", shown(O(deal.organization))},
            {"status", shown(O(deal.status))},
            {"nextStep", shown(deal.nextStep)},
            {"source", shown(deal.source)},
            {"mobileNo", shown(deal.mobileNo)},
            {"dealValue", shown(deal.dealValue)},
            {"probability", shown(deal.probability)},
            {"currency", shown(deal.currency)},
            {"expectedClosureDate", shown(deal.expectedClosureDate)},
            {"modified", shown(deal.modified)},
            {"lead", shown(deal.lead)},
        };
        QCOMPARE(fields.value(field), read);
    }

    void dealNames_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("name");  // empty: the row is refused
        QTest::newRow("as sent, not trimmed") << "{'name':' D-1 '}" << " D-1 ";
        QTest::newRow("a number becomes its text") << "{'name':5}" << "5";
        QTest::newRow("absent") << "{'organization':'Acme'}" << "";
        QTest::newRow("null") << "{'name':null,'organization':'Acme'}" << "";
    }
    void dealNames()
    {
        QFETCH(QString, row);
        QFETCH(QString, name);
        try {
            const Deal deal = DealDto::fromJson(j(row));
            QVERIFY2(!name.isEmpty(), "a row without a name must be refused");
            QCOMPARE(deal.name, name);
        } catch (const TypeFailure& e) {
            QVERIFY2(name.isEmpty(), qPrintable(e.message()));
            QCOMPARE(e.message(), QStringLiteral("CRM Deal payload has no \"name\"."));
        }
    }

    void dealsAreTheirDocument()
    {
        QCOMPARE(DealDto::fromJson(j("{'name':'D-1','status':'Won'}")), DealDto::fromJson(j("{'name':'D-1','status':'Lost'}")));
        QVERIFY(!(DealDto::fromJson(j("{'name':'D-1'}")) == DealDto::fromJson(j("{'name':'D-2'}"))));
        QCOMPARE(qHash(DealDto::fromJson(j("{'name':'D-1','status':'Won'}"))), qHash(DealDto::fromJson(j("{'name':'D-1'}"))));
    }

    void dealPageQueries_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<O>("search");
        QTest::addColumn<O>("status");
        QTest::addColumn<QString>("filters");
        QTest::newRow("neither") << 0 << O() << O() << "[]";
        QTest::newRow("empty search") << 20 << O("") << O() << "[]";
        QTest::newRow("blank search") << 0 << O("   ") << O() << "[]";
        QTest::newRow("stage") << 0 << O() << O("Won") << "[['status','=','Won']]";
        QTest::newRow("search trimmed, organization only") << 0 << O("  acme ") << O() << "[['organization','like','%acme%']]";
        QTest::newRow("stage, then search") << 40 << O("acme") << O("Proposal/Quotation")
                                            << "[['status','=','Proposal/Quotation'],['organization','like','%acme%']]";
    }
    void dealPageQueries()
    {
        QFETCH(int, offset);
        QFETCH(O, search);
        QFETCH(O, status);
        QFETCH(QString, filters);
        const FrappeQuery query = DealRepository::pageQuery(offset, search, status);
        QCOMPARE(filtersOf(query), filters);
        QCOMPARE(query.fields, (QStringList{"name", "organization", "status", "next_step", "mobile_no", "modified"}));
        QCOMPARE(query.orderBy, O("modified desc"));
        QCOMPARE(query.limitStart, offset);
        QCOMPARE(query.limitPageLength, 20);
        // No filter list at all when nothing filters (a real server reads "[]" the same, this one never sees it).
        QCOMPARE(query.signature().contains(QStringLiteral("\"filters\"")), filters != "[]");
    }

    void organizationQuery()
    {
        const FrappeQuery query = DealRepository::organizationQuery(QStringLiteral("ТОО «Нур»"));
        QCOMPARE(filtersOf(query), QStringLiteral("[['organization','=','ТОО «Нур»']]"));
        QCOMPARE(query.fields, DealRepository::pageQuery(0, O(), O()).fields);
        QCOMPARE(query.orderBy, O("modified desc"));
        QCOMPARE(query.limitStart, 0);
        QCOMPARE(query.limitPageLength, 20);
    }

    // --- leads ---------------------------------------------------------------------------------

    void leadConverted_data()
    {
        QTest::addColumn<QString>("value");  // the member's JSON, or empty for an absent key
        QTest::addColumn<bool>("converted");
        QTest::newRow("1") << "1" << true;
        QTest::newRow("-1") << "-1" << true;
        QTest::newRow("7") << "7" << true;
        QTest::newRow("text 1") << "'1'" << true;
        QTest::newRow("true") << "true" << true;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("text 0") << "'0'" << false;
        QTest::newRow("text true") << "'true'" << false;
        QTest::newRow("text 1 with blanks") << "' 1'" << false;
        QTest::newRow("false") << "false" << false;
        QTest::newRow("a real number") << "0.5" << false;
        QTest::newRow("a whole real number") << "1.0" << false;
        QTest::newRow("null") << "null" << false;
        QTest::newRow("absent") << "" << false;
    }
    void leadConverted()
    {
        QFETCH(QString, value);
        QFETCH(bool, converted);
        const QString row = value.isEmpty() ? QStringLiteral("{'name':'L-1'}") : "{'name':'L-1','converted':" + value + "}";
        QCOMPARE(Lead::fromJson(j(row)).converted, converted);
    }

    void leadTextFields()
    {
        const Lead lead = Lead::fromJson(
            j("{'name':' L-1 ','status':' New ','lead_name':'  Асель  ','organization':5,'mobile_no':true,"
              "'email':'','source':['Instagram'],'job_title':' Директор ','industry':null,'territory':{'a':1},"
              "'lead_owner':'a@t.kz','website':'  '}"));
        QCOMPARE(lead.name, QStringLiteral(" L-1 "));
        QCOMPARE(lead.status, QStringLiteral(" New "));  // matched exactly against the catalogue
        QCOMPARE(lead.leadName, O("Асель"));
        QCOMPARE(lead.organization, O());  // not text: dropped
        QCOMPARE(lead.mobileNo, O());
        QCOMPARE(lead.email, O());
        QCOMPARE(lead.source, O());
        QCOMPARE(lead.jobTitle, O("Директор"));
        QCOMPARE(lead.industry, O());
        QCOMPARE(lead.territory, O());
        QCOMPARE(lead.leadOwner, O("a@t.kz"));
        QCOMPARE(lead.website, O());

        const Lead bare = Lead::fromJson(j("{}"));
        QCOMPARE(bare.name, QStringLiteral("null"));  // no test for a name: the row still reads
        QCOMPARE(bare.status, QString());
        QCOMPARE(Lead::fromJson(j("{'name':12,'status':null}")).name, QStringLiteral("12"));
        QCOMPARE(Lead::fromJson(j("{'name':'L-1'}")), Lead::fromJson(j("{'name':'L-1','status':'Junk'}")));
    }

    void leadStatusOfAnotherTypeFailsTheRead_data()
    {
        QTest::addColumn<QString>("status");
        QTest::newRow("number") << "3";
        QTest::newRow("flag") << "false";
        QTest::newRow("list") << "['New']";
        QTest::newRow("object") << "{'name':'New'}";
    }
    void leadStatusOfAnotherTypeFailsTheRead()
    {
        QFETCH(QString, status);
        try {
            Lead::fromJson(j("{'name':'L-1','status':" + status + "}"));
            QFAIL("a status that is not text must fail the read");
        } catch (const FrappeException&) {
            QFAIL("the readers' type failure is no server failure");
        } catch (const TypeFailure& e) {
            QCOMPARE(e.message(), QStringLiteral("\"status\" is not a text"));
        }
    }

    void leadModified_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("read");
        QTest::newRow("server form") << "'2026-03-05 14:07:09.123456'" << "2026-03-05T14:07:09.123 local";
        QTest::newRow("date only") << "'2026-03-05'" << "2026-03-05T00:00:00.000 local";
        QTest::newRow("a word") << "'yesterday'" << "none";
        QTest::newRow("a number") << "20260305" << "none";
        QTest::newRow("null") << "null" << "none";
    }
    void leadModified()
    {
        QFETCH(QString, value);
        QFETCH(QString, read);
        QCOMPARE(shown(Lead::fromJson(j("{'name':'L-1','modified':" + value + "}")).modified), read);
        QCOMPARE(Lead::fromJson(j("{'name':'L-1'}")).modified, std::nullopt);
    }

    void leadDisplayName_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("title");
        QTest::newRow("lead name") << "{'name':'L-1','lead_name':' Асель ','organization':'Acme'}" << "Асель";
        QTest::newRow("blank lead name, organization trimmed")
            << "{'name':'L-1','lead_name':'  ','organization':'  ТОО «Береке»  ','mobile_no':'+7 700'}" << "ТОО «Береке»";
        QTest::newRow("mobile number") << "{'name':'L-1','mobile_no':'+7 700 123 45 67','email':'a@b.kz'}"
                                       << "+7 700 123 45 67";
        QTest::newRow("e-mail") << "{'name':'L-1','lead_name':5,'email':'a@b.kz'}" << "a@b.kz";
        QTest::newRow("document name") << "{'name':'CRM-LEAD-7','organization':''}" << "CRM-LEAD-7";
    }
    void leadDisplayName()
    {
        QFETCH(QString, row);
        QFETCH(QString, title);
        QCOMPARE(Lead::fromJson(j(row)).displayName(), title);
    }

    void leadPageQueries_data()
    {
        QTest::addColumn<O>("search");
        QTest::addColumn<O>("status");
        QTest::addColumn<QString>("filters");
        QTest::newRow("neither: still only unconverted") << O() << O() << "[['converted','=',0]]";
        QTest::newRow("empty search") << O("") << O() << "[['converted','=',0]]";
        QTest::newRow("blank search") << O("   ") << O() << "[['converted','=',0]]";
        QTest::newRow("search trimmed") << O("  Acme  ") << O() << "[['converted','=',0],['lead_name','like','%Acme%']]";
        QTest::newRow("stage") << O() << O("New") << "[['status','=','New'],['converted','=',0]]";
        QTest::newRow("stage and search")
            << O("Acme") << O("Contacted")
            << "[['status','=','Contacted'],['converted','=',0],['lead_name','like','%Acme%']]";
    }
    void leadPageQueries()
    {
        QFETCH(O, search);
        QFETCH(O, status);
        QFETCH(QString, filters);
        const FrappeQuery query = LeadRepository::pageQuery(20, search, status);
        QCOMPARE(filtersOf(query), filters);
        QCOMPARE(query.fields, (QStringList{"name", "status", "lead_name", "organization", "mobile_no", "email", "source",
                                            "converted", "modified"}));
        QCOMPARE(query.orderBy, O("modified desc"));
        QCOMPARE(query.limitStart, 20);
        QCOMPARE(query.limitPageLength, 20);
    }

    // --- filters -------------------------------------------------------------------------------

    void filtersKeepTheOtherHalf()
    {
        di::Container container;
        auto deals = container.notifier(dealFilterProvider);
        QCOMPARE(container.read(dealFilterProvider), DealFilter{});
        QCOMPARE(deals->setStatus(QStringLiteral("Won")), (DealFilter{O("Won"), O()}));
        QCOMPARE(deals->setSearch(QStringLiteral("  acme ")), (DealFilter{O("Won"), O("  acme ")}));
        QCOMPARE(deals->setStatus(std::nullopt), (DealFilter{O(), O("  acme ")}));
        deals->setStatus(QStringLiteral("Lost"));
        QCOMPARE(deals->clear(), DealFilter{});
        QCOMPARE(container.read(dealFilterProvider), DealFilter{});

        auto leads = container.notifier(leadFilterProvider);
        leads->setStatus(QStringLiteral("New"));
        QCOMPARE(leads->setSearch(QStringLiteral("   ")), (LeadFilter{O("New"), O("   ")}));
        QCOMPARE(container.read(leadFilterProvider), (LeadFilter{O("New"), O("   ")}));
        QCOMPARE(leads->clear(), LeadFilter{});
    }

    // The stage sheet's answers that send nothing, before any server is asked.
    void stageChangesThatSendNothing()
    {
        di::Container container;
        const Deal deal = DealDto::fromJson(j("{'name':'D-1','status':'Won'}"));
        QVERIFY(!testing::await(changeDealStage(&container, deal, std::nullopt)));
        QVERIFY(!testing::await(changeDealStage(&container, deal, QStringLiteral("Won"))));
        const Lead lead = Lead::fromJson(j("{'name':'L-1','status':'New'}"));
        QVERIFY(!testing::await(changeLeadStage(&container, lead, std::nullopt)));
        QVERIFY(!testing::await(changeLeadStage(&container, lead, QStringLiteral("New"))));
        // Nothing was read: no client was ever needed.
        QVERIFY(!container.exists(dealRepositoryProvider));
        QVERIFY(!container.exists(leadRepositoryProvider));
    }

};

QTEST_GUILESS_MAIN(CrmRecordsTest)
#include "crm_records_test.moc"
