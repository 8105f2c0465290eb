// Deals and leads as the server sends them: the readers' rules, the page queries, the list filters
// and the stage change's decision, and what the cards, detail pages and empty lists show of them,
// without a server.
#include "core/api/frappe_exception.h"
#include "core/crm/crm_status_label.h"
#include "core/json/type_failure.h"
#include "features/deals/application/deals_controller.h"
#include "features/deals/presentation/deal_content.h"
#include "features/leads/application/leads_controller.h"
#include "features/leads/presentation/lead_content.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QTest>

namespace crm_records_test {

namespace {

using testing::j;

// The filters are written in the order the query holds them, so the expected texts also fix that
// order. Quotes become ' to match the way the fixtures are written.
QString filtersOf(const FrappeQuery& query)
{
    Json list = Json::array();
    for (const FrappeFilter& filter : query.filters)
        list.push_back(filter.toJson());
    return json::dumpText(list).replace(QLatin1Char('"'), QLatin1Char('\''));
}

// The quotes tell an empty text ('') from no text (none), a difference several readers depend on.
QString shown(const std::optional<QString>& text) { return text ? "'" + *text + "'" : QStringLiteral("none"); }
// QString::number keeps six significant digits by default, so 1250000 shows as 1.25e+06 while
// 18750.5 appears in full. Expected values in the tables are written in that form.
QString shown(const std::optional<double>& number) { return number ? QString::number(*number) : QStringLiteral("none"); }
QString shown(const std::optional<QDateTime>& when)
{
    // The suffix records whether the time was taken as local or with a zone, which decides the
    // moment it means. Only milliseconds are printed, so .123456 shows as .123.
    return when ? when->toString(Qt::ISODateWithMs) + (when->timeSpec() == Qt::LocalTime ? " local" : " zoned")
                : QStringLiteral("none");
}

using O = std::optional<QString>;

// Two stages as a server configures them; "Archived" is unknown to it.
const StatusCatalog kDealStages{{CrmStatus{QStringLiteral("Negotiation"), CrmStatusType::ongoing, 3},
                                 CrmStatus{QStringLiteral("Won"), CrmStatusType::won, 5}}};

// One stage for each of the types open, ongoing, won and lost, so that the card rows can reach the
// tones neutral, info, success and danger. The order is the one the catalogue was given.
const StatusCatalog kLeadStages{{CrmStatus{QStringLiteral("New"), CrmStatusType::open, 1},
                                 CrmStatus{QStringLiteral("Contacted"), CrmStatusType::ongoing, 2},
                                 CrmStatus{QStringLiteral("Qualified"), CrmStatusType::won, 4},
                                 CrmStatus{QStringLiteral("Lost"), CrmStatusType::lost, 5}}};

// A map value as a test row writes it: "absent" for a value the page leaves out.
QString shown(const QVariant& value)
{
    // A QVariantMap returns an invalid variant for a key it does not have, so "absent" proves that
    // the page left the key out. An empty text that is present would print as nothing instead.
    // Flags print as "true" or "false".
    if (!value.isValid() || value.isNull())
        return QStringLiteral("absent");
    return value.toString();
}

}  // namespace

// The readers, queries and content builders are called directly with values. Just the filter test
// and the stage change test need a container, and each makes its own, so no state passes from one
// test to another.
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
        // Each row is the document, the field to look at and its form after shown(). Texts are
        // trimmed and a blank one counts as none, except that a missing organization becomes a
        // dash and a missing status an empty text. Figures may arrive as text: ' 18750.5 ' reads
        // 18750.5, whereas 'much' or true gives none. A value of 0 stays 0 and is not taken for a
        // missing one.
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
        // Many rows test the same field, so the row's name joins the field and the document to
        // stay distinct in the report.
        for (const auto& [row, field, read] : rows)
            QTest::newRow(qPrintable(QStringLiteral("%1 of %2").arg(field, row))) << row << field << QString::fromUtf8(read);
    }
    void dealFields()
    {
        QFETCH(QString, row);
        QFETCH(QString, field);
        QFETCH(QString, read);
        const Deal deal = DealDto::fromJson(j(row));
        // Plain texts are wrapped in O because a QString converts equally well to an optional and
        // to a QVariant, which would make the call to shown() ambiguous.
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
        // A field name missing from the map gives an empty text, which no row expects, so a
        // misspelt name fails instead of passing unnoticed.
        QCOMPARE(fields.value(field), read);
    }

    void dealNames_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("name");  // empty: the row is refused
        // The name is the one text of a deal kept with its blanks: it has to match the server's
        // document name exactly, so trimming could point to another document.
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
            // Reached when the reader did not throw. For a row that expects a refusal, this is
            // what turns a silent success into a failure.
            QVERIFY2(!name.isEmpty(), "a row without a name must be refused");
            QCOMPARE(deal.name, name);
        } catch (const TypeFailure& e) {
            // The opposite case: a refusal of a row that should have read fails here and shows the
            // reader's own message.
            QVERIFY2(name.isEmpty(), qPrintable(e.message()));
            QCOMPARE(e.message(), QStringLiteral("CRM Deal payload has no \"name\"."));
        }
    }

    void dealsAreTheirDocument()
    {
        // Equality looks at the name alone: Won and Lost of D-1 are equal. Code that compares two
        // deals to find out whether something changed will therefore miss a new stage.
        QCOMPARE(DealDto::fromJson(j("{'name':'D-1','status':'Won'}")), DealDto::fromJson(j("{'name':'D-1','status':'Lost'}")));
        QVERIFY(!(DealDto::fromJson(j("{'name':'D-1'}")) == DealDto::fromJson(j("{'name':'D-2'}"))));
        // Equal values must have equal hashes, so the hash may not take in the status either.
        // Otherwise a hash container could hold the same deal twice.
        QCOMPARE(qHash(DealDto::fromJson(j("{'name':'D-1','status':'Won'}"))), qHash(DealDto::fromJson(j("{'name':'D-1'}"))));
    }

    void dealPageQueries_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<O>("search");
        QTest::addColumn<O>("status");
        QTest::addColumn<QString>("filters");
        // An absent, empty or blank search adds no filter. Without that rule three blanks would be
        // sent as a pattern and narrow the list.
        QTest::newRow("neither") << 0 << O() << O() << "[]";
        QTest::newRow("empty search") << 20 << O("") << O() << "[]";
        QTest::newRow("blank search") << 0 << O("   ") << O() << "[]";
        QTest::newRow("stage") << 0 << O() << O("Won") << "[['status','=','Won']]";
        QTest::newRow("search trimmed, organization only") << 0 << O("  acme ") << O() << "[['organization','like','%acme%']]";
        // The stage comes before the search whatever the user set first, which keeps the query's
        // text the same for the same filter.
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
        // The list asks for the fields a card needs and no more. A card that is to show another
        // field has to have it added to the query too, or the reader will find it missing.
        QCOMPARE(query.fields, (QStringList{"name", "organization", "status", "next_step", "mobile_no", "modified"}));
        QCOMPARE(query.orderBy, O("modified desc"));
        QCOMPARE(query.limitStart, offset);
        // The page length is fixed and does not depend on the offset, so an offset of 40 asks for
        // the third page of 20.
        QCOMPARE(query.limitPageLength, 20);
        // No filter list at all when nothing filters (a real server reads "[]" the same, this one never sees it).
        QCOMPARE(query.signature().contains(QStringLiteral("\"filters\"")), filters != "[]");
    }

    void organizationQuery()
    {
        const FrappeQuery query = DealRepository::organizationQuery(QStringLiteral("ТОО «Нур»"));
        // An exact match, unlike the list's search with its % on both sides: deals of an
        // organization whose name merely contains this one are not included.
        QCOMPARE(filtersOf(query), QStringLiteral("[['organization','=','ТОО «Нур»']]"));
        // The same fields as the list's query, so these rows can be read and shown in the same
        // way.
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
        // Converted means a whole number other than 0, the text '1' or true. The other shapes
        // count as not converted: 'true' and ' 1' as texts, and even 1.0, because a real number is
        // not looked at as a flag.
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
        // An empty value builds a document without the key, which is a different case from the key
        // holding null.
        const QString row = value.isEmpty() ? QStringLiteral("{'name':'L-1'}") : "{'name':'L-1','converted':" + value + "}";
        QCOMPARE(Lead::fromJson(j(row)).converted, converted);
    }

    void leadTextFields()
    {
        // Leads are read more strictly than deals: a number or flag in a text field is dropped,
        // where a deal would turn 42 into '42'. A list or an object is dropped as well, without
        // failing the row.
        const Lead lead = Lead::fromJson(
            j("{'name':' L-1 ','status':' New ','lead_name':'  Асель  ','organization':5,'mobile_no':true,"
              "'email':'','source':['Instagram'],'job_title':' Директор ','industry':null,'territory':{'a':1},"
              "'lead_owner':'a@t.kz','website':'  '}"));
        // The name and the status keep their blanks, while the other texts are trimmed and become
        // none when blank.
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
        // A lead without a name is not refused as a deal is: the missing value becomes the four
        // letters "null". Callers cannot take a non-empty name as proof that the server sent one.
        QCOMPARE(bare.name, QStringLiteral("null"));  // no test for a name: the row still reads
        QCOMPARE(bare.status, QString());
        // A number becomes its text, and a null status reads as empty, the same as an absent one.
        QCOMPARE(Lead::fromJson(j("{'name':12,'status':null}")).name, QStringLiteral("12"));
        // As with deals, the document name alone decides equality, so a differing status does not
        // make two leads unequal.
        QCOMPARE(Lead::fromJson(j("{'name':'L-1'}")), Lead::fromJson(j("{'name':'L-1','status':'Junk'}")));
    }

    void leadStatusOfAnotherTypeFailsTheRead_data()
    {
        QTest::addColumn<QString>("status");
        // The status is treated unlike the texts around it: another type is not dropped but fails
        // the whole read. Null and absent are no such case and give an empty status.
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
            // QFAIL returns from the test rather than throwing, so the handlers below do not catch
            // it.
            QFAIL("a status that is not text must fail the read");
        } catch (const FrappeException&) {
            // This handler stands first so that a type failure which was also a FrappeException
            // would be caught here and fail the test. Placed second, it could not show the
            // difference.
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
        // 20260305 looks like a date without its hyphens, but a number is not tried as one.
        QTest::newRow("a number") << "20260305" << "none";
        QTest::newRow("null") << "null" << "none";
    }
    void leadModified()
    {
        QFETCH(QString, value);
        QFETCH(QString, read);
        // An unreadable time costs the lead its time and nothing else; the rest of the row is
        // still read.
        QCOMPARE(shown(Lead::fromJson(j("{'name':'L-1','modified':" + value + "}")).modified), read);
        QCOMPARE(Lead::fromJson(j("{'name':'L-1'}")).modified, std::nullopt);
    }

    void leadDisplayName_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("title");
        // The rows walk down the chain: lead name, organization, mobile number, e-mail, document
        // name. The first one that is not blank wins, so the trimmed organization beats the mobile
        // number in the second row.
        QTest::newRow("lead name") << "{'name':'L-1','lead_name':' Асель ','organization':'Acme'}" << "Асель";
        QTest::newRow("blank lead name, organization trimmed")
            << "{'name':'L-1','lead_name':'  ','organization':'  ТОО «Береке»  ','mobile_no':'+7 700'}" << "ТОО «Береке»";
        QTest::newRow("mobile number") << "{'name':'L-1','mobile_no':'+7 700 123 45 67','email':'a@b.kz'}"
                                       << "+7 700 123 45 67";
        // The lead name 5 is not text and was already dropped by the reader, so the title falls
        // through to the e-mail as if no name had been sent.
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
        // The converted filter is there whatever else is set, so a lead leaves the list once it is
        // converted. It stands between the stage and the search.
        QTest::newRow("neither: still only unconverted") << O() << O() << "[['converted','=',0]]";
        QTest::newRow("empty search") << O("") << O() << "[['converted','=',0]]";
        QTest::newRow("blank search") << O("   ") << O() << "[['converted','=',0]]";
        // Leads are searched by lead_name, deals by organization. A lead whose title comes from
        // its organization is therefore not found by that title.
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
        // Beside what the card prints, the query needs the e-mail for the title's fallback and
        // `converted` for the chip. Dropping either would change cards without any error, since an
        // absent key reads as none or false.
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
        // A setter returns the filter it has just stored. Each one replaces its own half and
        // carries the other over, so choosing a stage does not lose the search.
        QCOMPARE(deals->setStatus(QStringLiteral("Won")), (DealFilter{O("Won"), O()}));
        // The search is stored as typed, blanks included. Trimming happens when the query is
        // built, which lets the empty list quote the user's own text.
        QCOMPARE(deals->setSearch(QStringLiteral("  acme ")), (DealFilter{O("Won"), O("  acme ")}));
        // Passing nothing clears the stage alone; clear() further down drops both halves.
        QCOMPARE(deals->setStatus(std::nullopt), (DealFilter{O(), O("  acme ")}));
        deals->setStatus(QStringLiteral("Lost"));
        QCOMPARE(deals->clear(), DealFilter{});
        QCOMPARE(container.read(dealFilterProvider), DealFilter{});

        auto leads = container.notifier(leadFilterProvider);
        leads->setStatus(QStringLiteral("New"));
        // Three blanks stay in the filter as a search although pageQuery makes no filter of them.
        // The list is then unfiltered, yet the empty state still offers to clear.
        QCOMPARE(leads->setSearch(QStringLiteral("   ")), (LeadFilter{O("New"), O("   ")}));
        QCOMPARE(container.read(leadFilterProvider), (LeadFilter{O("New"), O("   ")}));
        QCOMPARE(leads->clear(), LeadFilter{});
    }

    // --- what the screens show -----------------------------------------------------------------

    // The chip of a card or header: the stage as the catalogue resolves it, in its type's tone; an
    // unknown stage, or any stage while the catalogue is missing, in the open type's tone.
    void statusLabels_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("catalogLoaded");
        QTest::addColumn<QString>("label");  // "absent": no chip
        QTest::addColumn<QString>("tone");
        QTest::newRow("known stage") << "Won" << true << "Won" << "success";
        // The tone follows the stage's type and not its name: ongoing gives info and won gives
        // success. A stage that the server renames keeps its colour.
        QTest::newRow("ongoing stage") << "Negotiation" << true << "Negotiation" << "info";
        QTest::newRow("unknown stage") << "Archived" << true << "Archived" << "neutral";
        // Won would be success with the catalogue at hand. Without it the type is unknown, so the
        // label stays and only the tone falls back.
        QTest::newRow("catalogue refused") << "Won" << false << "Won" << "neutral";
        QTest::newRow("no stage") << "" << true << "absent" << "absent";
    }
    void statusLabels()
    {
        QFETCH(QString, status);
        QFETCH(bool, catalogLoaded);
        QFETCH(QString, label);
        QFETCH(QString, tone);
        // The empty catalogue stands for one that could not be loaded: the label function sees no
        // difference between that and a catalogue that lacks the stage.
        const CrmStatusLabel chip = crmStatusLabel(status, catalogLoaded ? kDealStages : StatusCatalog::empty);
        QCOMPARE(shown(chip.label), label == "absent" ? QStringLiteral("none") : "'" + label + "'");
        // Without a stage both the label and the tone have to be missing, so the tone is tested
        // before it is dereferenced.
        QCOMPARE(chip.tone ? statusIntentName(*chip.tone) : QStringLiteral("absent"), tone);
    }

    void dealCards_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("expected");  // title | subtitle | chip | tone | meta
        QTest::newRow("every field") << "{'name':'D-1','organization':'Acme','status':'Won','next_step':'Call back',"
                                        "'mobile_no':'+7 701 000 00 01'}"
                                     << "Acme | Call back | Won | success | +7 701 000 00 01";
        // The gaps between the bars are empty parts: no next step means an empty subtitle, and no
        // mobile number means no meta item at all.
        QTest::newRow("no organization, step or mobile") << "{'name':'D-2','status':'Negotiation'}"
                                                         << "— |  | Negotiation | info | ";
        // The reader trims the two blanks to an empty status, which is why the chip disappears
        // instead of showing as blank.
        QTest::newRow("blank stage: no chip") << "{'name':'D-3','organization':'Acme','status':'  '}"
                                              << "Acme |  |  | absent | ";
    }
    void dealCards()
    {
        QFETCH(QString, row);
        QFETCH(QString, expected);
        const QVariantMap card = dealCardRow(DealDto::fromJson(j(row)), kDealStages);
        QStringList meta;
        for (const QVariant& item : card.value(QStringLiteral("meta")).toList()) {
            // The items of a deal card share one icon code, and a card without a mobile number
            // simply does not enter the loop.
            QCOMPARE(item.toMap().value(QStringLiteral("icon")).toInt(), int(0xF0D4));
            meta << item.toMap().value(QStringLiteral("text")).toString();
        }
        // A missing label and an empty one both print as nothing here, since toString() of an
        // invalid variant is empty. The tone goes through shown() so that its absence is visible.
        const QStringList got{card.value("title").toString(), card.value("subtitle").toString(),
                              card.value("statusLabel").toString(), shown(card.value("statusIntent")), meta.join(",")};
        QCOMPARE(got.join(" | "), expected);
        // The card carries the document name apart from the title, because titles such as the dash
        // are shared by many deals and cannot identify one.
        QCOMPARE(card.value("name").toString(), DealDto::fromJson(j(row)).name);
    }

    // The detail page's values: money in the deal's own currency (tenge without one), the
    // probability rounded half away from zero, 0 shown, absent values left out.
    void dealDetail_data()
    {
        QTest::addColumn<QString>("doc");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        // Four documents cover the branches: a foreign currency with a fraction, no currency at
        // all, a zero value with a negative probability, and a deal with nearly nothing set.
        const QString dollars = "{'name':'D-1','organization':'Nomad','status':'Negotiation','deal_value':18750.5,"
                                "'currency':'USD','probability':62.5,'modified':'2026-03-05 14:07:09.123456',"
                                "'expected_closure_date':'2026-04-01','lead':'L-25','mobile_no':'+7 708 330 11 22'}";
        const QString tenge = "{'name':'D-2','organization':'ИП','deal_value':1250000,'probability':0}";
        const QString zero = "{'name':'D-3','deal_value':0,'currency':'KZT','probability':-2.5}";
        const QString bare = "{'name':'D-4','status':''}";
        QTest::newRow("dollars en") << dollars << "en" << "value" << "$18,750.50";
        // The separators are no-break spaces, written as escapes because they look like ordinary
        // ones in an editor. An ordinary space in the expected text would fail the comparison.
        QTest::newRow("dollars ru") << dollars << "ru" << "value" << "18\u00A0750,50\u00A0$";
        QTest::newRow("tenge named") << zero << "en" << "value" << "₸0.00";
        QTest::newRow("no code is tenge") << tenge << "kk" << "value" << "1\u00A0250\u00A0000,00\u00A0₸";
        // 62.5 lies exactly halfway. Rounding half to even would give 62, so this row fixes the
        // direction, as -2.5 giving -3 does below zero.
        QTest::newRow("62.5 rounds up") << dollars << "en" << "probability" << "63%";
        // Zero is a real answer and has to be shown. A test for truth instead of presence would
        // hide it like a missing one.
        QTest::newRow("0 is shown") << tenge << "en" << "probability" << "0%";
        QTest::newRow("-2.5 rounds away from zero") << zero << "en" << "probability" << "-3%";
        // Figures no whole number holds show the limit, never a wrapped or undefined value.
        QTest::newRow("a huge probability") << "{'name':'D-5','probability':1e300}" << "en" << "probability"
                                            << "9223372036854775807%";
        QTest::newRow("a hugely negative probability") << "{'name':'D-5','probability':-1e300}" << "en" << "probability"
                                                       << "-9223372036854775808%";
        // 2^63 is one more than the largest qint64, and that largest value itself rounds up to
        // 2^63 as a double. A limit that tests with "greater than" would let this figure through
        // to an undefined conversion, so equality has to be limited as well.
        QTest::newRow("just past qint64") << "{'name':'D-5','probability':9223372036854775808.0}" << "en"
                                          << "probability" << "9223372036854775807%";
        QTest::newRow("expected close") << dollars << "en" << "expectedClose" << "Apr 1, 2026";
        QTest::newRow("updated, 24-hour time") << dollars << "en" << "updated" << "Mar 5, 2026 14:07";
        // The character before the year mark is a narrow no-break space, again written as an
        // escape. The time is joined after the date and stays in 24 hours in each language tested.
        QTest::newRow("updated ru") << dollars << "ru" << "updated" << "5 мар. 2026\u202Fг. 14:07";
        QTest::newRow("stage") << dollars << "en" << "stage" << "Negotiation";
        QTest::newRow("subtitle is the document") << dollars << "en" << "subtitle" << "D-1";
        QTest::newRow("lead as text") << dollars << "en" << "lead" << "L-25";
        QTest::newRow("no organization") << bare << "en" << "title" << "—";
        // The key is left out altogether instead of holding an empty text, so the page can decide
        // by presence whether to show a row.
        QTest::newRow("empty stage: no field") << bare << "en" << "stage" << "absent";
        QTest::newRow("no value") << bare << "en" << "value" << "absent";
        QTest::newRow("no probability") << bare << "en" << "probability" << "absent";
        QTest::newRow("no mobile") << bare << "en" << "mobileNo" << "absent";
        QTest::newRow("no e-mail") << dollars << "en" << "email" << "absent";
        QTest::newRow("no update time") << bare << "en" << "updated" << "absent";
    }
    void dealDetail()
    {
        QFETCH(QString, doc);
        QFETCH(QString, language);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        const auto l10n = lookupAppLocalizations(language);
        const QVariantMap page = dealDetailContent(DealDto::fromJson(j(doc)), kDealStages, *l10n);
        // value() of a missing key becomes "absent", so one comparison serves both for shown
        // values and for those that must not be there.
        QCOMPARE(shown(page.value(key)), expected);
    }

    // The empty deals list: why it is empty, and "Clear filter" whenever a stage or a search is set.
    // A search of blanks is a search.
    void dealsEmptyStates_data()
    {
        QTest::addColumn<QString>("status");  // a null text: none
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");   // "": the kit's own title
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("canClearFilter");
        QTest::newRow("nothing set") << QString() << QString() << "en" << "Nothing assigned to you yet"
                                     << "You only see deals you own or are assigned to. Ask a manager to assign you one."
                                     << false;
        // The title column is empty for any set filter: the page leaves the title to the kit and
        // explains itself in the message. Only the list with nothing set brings its own title.
        QTest::newRow("a search") << QString() << "acme" << "en" << "" << "No matches for \"acme\"" << true;
        QTest::newRow("a search ru") << QString() << "acme" << "ru" << "" << "Ничего не найдено по запросу «acme»" << true;
        QTest::newRow("a search kk") << QString() << "acme" << "kk" << "" << "«acme» бойынша ештеңе табылмады" << true;
        QTest::newRow("blanks are a search") << QString() << "   " << "en" << "" << "No matches for \"   \"" << true;
        QTest::newRow("a stage alone") << "Won" << QString() << "en" << "" << "Nothing matches this filter." << true;
        // The search decides the message when both are set; the stage alone gets the general
        // sentence. Blanks around the search stay inside the quotes.
        QTest::newRow("stage and search") << "Won" << " acme " << "en" << "" << "No matches for \" acme \"" << true;
    }
    void dealsEmptyStates()
    {
        QFETCH(QString, status);
        QFETCH(QString, search);
        QFETCH(QString, language);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(bool, canClearFilter);
        // Tests for null and not for empty, because a QString() in a row means "not set". An empty
        // text that is not null would count as a set value.
        const auto some = [](const QString& t) { return t.isNull() ? std::nullopt : std::optional<QString>(t); };
        const ListEmptyState empty = dealsEmptyState(CrmFilter{some(status), some(search)}, *lookupAppLocalizations(language));
        QCOMPARE(empty.title, title);
        QCOMPARE(empty.message, message);
        QCOMPARE(empty.canClearFilter, canClearFilter);
    }

    // The lead card: the display name, the organization unless it is the title, the chip by the
    // status label rule ("Converted" first; the open type's tone while the catalogue is refused),
    // the mobile number and the source.
    void leadCards_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("catalogLoaded");
        QTest::addColumn<QString>("expected");  // title | subtitle | chip | tone | meta
        // The two meta items are joined with a comma here, which also fixes their order: the
        // mobile number, then the source.
        QTest::newRow("every field") << "{'name':'L-1','lead_name':'Асель','organization':'Acme','status':'Contacted',"
                                        "'mobile_no':'+7 701 000 00 01','source':'Instagram'}"
                                     << true << "Асель | Acme | Contacted | info | +7 701 000 00 01,Instagram";
        // Repeating the same words under the title would tell nothing, so the subtitle is empty
        // when the organization equals it.
        QTest::newRow("organization is the title") << "{'name':'L-2','lead_name':'Нурсултан Бекенов',"
                                                      "'organization':'Нурсултан Бекенов','status':'New'}"
                                                   << true << "Нурсултан Бекенов |  | New | neutral | ";
        // The blank lead name makes the trimmed organization the title. The subtitle then has to
        // compare with the trimmed text too, or the name would appear twice.
        QTest::newRow("blank lead name: the organization, trimmed") << "{'name':'L-3','lead_name':'  ',"
                                                                       "'organization':'  Береке  ','status':'New'}"
                                                                    << true << "Береке |  | New | neutral | ";
        QTest::newRow("only a source") << "{'name':'L-4','email':'a@b.kz','status':'Lost','source':'Website'}"
                                       << true << "a@b.kz |  | Lost | danger | Website";
        // With the catalogue this stage would be info, as in the first row; the label survives and
        // the tone becomes neutral.
        QTest::newRow("catalogue refused") << "{'name':'L-5','lead_name':'A','status':'Contacted'}" << false
                                           << "A |  | Contacted | neutral | ";
        QTest::newRow("a stage outside the catalogue") << "{'name':'L-6','lead_name':'A','status':'Callback'}" << true
                                                       << "A |  | Callback | neutral | ";
        // Conversion outranks the stage: the catalogue knows Qualified, but the chip says
        // Converted. The word is the app's own, which is why the card needs the localisation while
        // a deal's card does not.
        QTest::newRow("converted") << "{'name':'L-7','lead_name':'A','status':'Qualified','converted':1}" << true
                                   << "A |  | Converted | success | ";
        QTest::newRow("empty stage: no chip") << "{'name':'L-8','lead_name':'A','status':''}" << true << "A |  |  | absent | ";
    }
    void leadCards()
    {
        QFETCH(QString, row);
        QFETCH(bool, catalogLoaded);
        QFETCH(QString, expected);
        const QVariantMap card = leadCardRow(Lead::fromJson(j(row)), catalogLoaded ? kLeadStages : StatusCatalog::empty,
                                             *lookupAppLocalizations(QStringLiteral("en")));
        QStringList meta;
        for (const QVariant& item : card.value(QStringLiteral("meta")).toList())
            meta << item.toMap().value(QStringLiteral("text")).toString();
        const QStringList got{card.value("title").toString(), card.value("subtitle").toString(),
                              card.value("statusLabel").toString(), shown(card.value("statusIntent")), meta.join(",")};
        QCOMPARE(got.join(" | "), expected);
    }

    void leadDetail_data()
    {
        QTest::addColumn<QString>("doc");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        // Three documents: one that is filled and open, one converted by the text '1', and one
        // with an empty status.
        const QString full = "{'name':'L-1','lead_name':'Асель','status':'Contacted','job_title':'Директор',"
                             "'organization':'Acme','website':'acme.kz','modified':'2026-03-05 14:07:09.123456'}";
        const QString converted = "{'name':'L-2','lead_name':'A','status':'Qualified','converted':'1'}";
        const QString blank = "{'name':'L-3','lead_name':'A','status':''}";
        QTest::newRow("subtitle is the job title") << full << "en" << "subtitle" << "Директор";
        QTest::newRow("else the document name") << blank << "en" << "subtitle" << "L-3";
        QTest::newRow("stage") << full << "en" << "stage" << "Contacted";
        // The flag arrives as a boolean in the map and prints as "true" through shown().
        QTest::newRow("stage can be changed") << full << "en" << "stageTappable" << "true";
        QTest::newRow("converted: the chip") << converted << "ru" << "statusLabel" << "Сконвертирован";
        QTest::newRow("converted: success") << converted << "en" << "statusIntent" << "success";
        // The chip and the stage row part ways for a converted lead: the chip reads Converted,
        // while this row keeps the server's own stage. The next row shows that the stage can no
        // longer be changed.
        QTest::newRow("converted: stage shown") << converted << "en" << "stage" << "Qualified";
        QTest::newRow("converted: stage fixed") << converted << "en" << "stageTappable" << "false";
        QTest::newRow("empty status: no chip") << blank << "en" << "statusIntent" << "absent";
        // An empty status removes both the chip's tone and the stage's key, so nothing is shown
        // for a stage that does not exist.
        QTest::newRow("empty status: no stage") << blank << "en" << "stage" << "absent";
        QTest::newRow("updated, 24-hour time") << full << "en" << "updated" << "Mar 5, 2026 14:07";
        // In Kazakh the year comes first, followed by a narrow no-break space and its mark. The
        // order of the parts comes from the language, not from a fixed pattern.
        QTest::newRow("updated kk") << full << "kk" << "updated" << "2026\u202Fж. 5 нау. 14:07";
        QTest::newRow("website as text") << full << "en" << "website" << "acme.kz";
        QTest::newRow("no owner") << full << "en" << "owner" << "absent";
    }
    void leadDetail()
    {
        QFETCH(QString, doc);
        QFETCH(QString, language);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        const QVariantMap page = leadDetailContent(Lead::fromJson(j(doc)), kLeadStages, *lookupAppLocalizations(language));
        QCOMPARE(shown(page.value(key)), expected);
    }

    // The empty leads list is always "No leads"; the message says why, with "Clear filter" when a
    // stage or a search (blanks too) is set. The search is quoted as typed.
    void leadsEmptyStates_data()
    {
        QTest::addColumn<QString>("status");  // a null text: none
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("canClearFilter");
        // The only row without "Clear filter": with neither a stage nor a search there is nothing
        // to clear, and the message speaks of new enquiries instead of a filter.
        QTest::newRow("nothing set") << QString() << QString() << "New enquiries appear here as they arrive." << false;
        QTest::newRow("a search as typed") << QString() << "  Acme  " << "No matches for \"  Acme  \"" << true;
        QTest::newRow("blanks are a search") << QString() << "   " << "No matches for \"   \"" << true;
        QTest::newRow("a stage alone") << "New" << QString() << "Nothing matches this filter." << true;
        // As with deals, the search gives the message when a stage is set too.
        QTest::newRow("stage and search") << "New" << "acme" << "No matches for \"acme\"" << true;
    }
    void leadsEmptyStates()
    {
        QFETCH(QString, status);
        QFETCH(QString, search);
        QFETCH(QString, message);
        QFETCH(bool, canClearFilter);
        // A null text becomes "not set" while blanks stay a value, which the row with three blanks
        // depends on.
        const auto some = [](const QString& t) { return t.isNull() ? std::nullopt : std::optional<QString>(t); };
        const ListEmptyState empty =
            leadsEmptyState(CrmFilter{some(status), some(search)}, *lookupAppLocalizations(QStringLiteral("en")));
        QCOMPARE(empty.title, QStringLiteral("No leads"));
        QCOMPARE(empty.message, message);
        QCOMPARE(empty.canClearFilter, canClearFilter);
    }

    // The stage sheet offers the catalogue's stages by name, in its order; nothing while it is missing.
    void stageOptions()
    {
        const QVariantList options = crmStageOptions(kDealStages);
        QCOMPARE(options.size(), 2);
        // The value and the label are both the server's name for the stage: the value is what a
        // change sends, so neither may be translated.
        QCOMPARE(options[0].toMap(), (QVariantMap{{"value", "Negotiation"}, {"label", "Negotiation"}}));
        QCOMPARE(options[1].toMap().value("value").toString(), QStringLiteral("Won"));
        QVERIFY(crmStageOptions(StatusCatalog::empty).isEmpty());
    }

    // The stage sheet's answers that send nothing, before any server is asked.
    void stageChangesThatSendNothing()
    {
        // Nothing is overridden in this container, so an answer that needed a repository would
        // have to create the real one, which the checks at the end would notice.
        di::Container container;
        const Deal deal = DealDto::fromJson(j("{'name':'D-1','status':'Won'}"));
        // No chosen stage means no change, and the answer is false. The same false comes when the
        // chosen stage is the one the deal already has, which saves a pointless write to the
        // server.
        QVERIFY(!testing::await(changeDealStage(&container, deal, std::nullopt)));
        QVERIFY(!testing::await(changeDealStage(&container, deal, QStringLiteral("Won"))));
        const Lead lead = Lead::fromJson(j("{'name':'L-1','status':'New'}"));
        QVERIFY(!testing::await(changeLeadStage(&container, lead, std::nullopt)));
        // The lead's stage is compared exactly as the server sent it, blanks included, since the
        // reader does not trim it.
        QVERIFY(!testing::await(changeLeadStage(&container, lead, QStringLiteral("New"))));
        // Nothing was read: no client was ever needed.
        QVERIFY(!container.exists(dealRepositoryProvider));
        QVERIFY(!container.exists(leadRepositoryProvider));
    }

};

// As the class is declared in this .cpp file, the .moc include at the end must stay, or the
// program will not link.
TAVRIN_TEST_GUILESS_MAIN(CrmRecordsTest)

}  // namespace crm_records_test

#include "crm_records_test.moc"
