// Proactive events: how an answer of the pending method is read, the severities and their labels,
// where a subject leads, and which action a press of an event's button carries out.

#include "features/events/application/event_actions.h"
#include "features/events/data/events_repository.h"
#include "features/events/presentation/events_feed_view_model.h"
#include "l10n/app_localizations.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QTest>

namespace events_test {

namespace {

// Fixtures are written with ' for " (moc skips files whose raw strings hold JSON quotes).
using testing::j;

// One event as a line: id|severity|title|detail|doctype:name|id=label,...
QString lineOf(const ProactiveEvent& e)
{
    // The actions keep their list order here, so a comparison of lines also catches a swapped
    // pair. Two actions print as "start=Start,open=Open".
    QStringList actions;
    for (const EventAction& a : e.actions)
        actions << a.id + "=" + a.label;
    // An absent detail and an absent subject both print as "-", while an empty title prints as
    // nothing between its bars: an event with only the id EV-2 reads "EV-2|medium||-|-|". The last
    // field is empty when there are no actions, because joining an empty list gives an empty text.
    return e.id + "|" + e.severity.wire() + "|" + e.title + "|" + e.detail.value_or(QStringLiteral("-")) + "|"
           + (e.subject ? e.subject->doctype + ":" + e.subject->name : QStringLiteral("-")) + "|" + actions.join(',');
}

// Builds the event in code rather than from JSON, so the route and action tests do not depend on
// the reader. An empty doctype leaves the subject unset and the name unused, which lets a table
// write "" for an event without a subject.
ProactiveEvent eventAbout(const QString& doctype, const QString& name)
{
    ProactiveEvent e;
    e.id = QStringLiteral("E1");
    if (!doctype.isEmpty())
        e.subject = EventSubject{doctype, name};
    return e;
}

}  // namespace

// Qt Test finds the private slots through the meta-object and runs each test slot once per row of
// the slot that shares its name plus "_data". A new test must therefore be declared here. Because
// the class lives in a .cpp file, the moc output is included at the end, after the class is
// complete.
class EventsTest : public QObject {
    Q_OBJECT

private slots:
    void readsAnEvent_data();
    void readsAnEvent();
    void readsTheListWithOrWithoutItsWrapper_data();
    void readsTheListWithOrWithoutItsWrapper();
    void severityFromWire_data();
    void severityFromWire();
    void severityLabelsInEveryLanguage();
    void subjectRoutes_data();
    void subjectRoutes();
    void eventsAreTheSameEventByTheirId();
    void choosesWhatAnActionDoes_data();
    void choosesWhatAnActionDoes();
    void cardShowsTheEvent_data();
    void cardShowsTheEvent();
    void feedFormFollowsTheListState();
};

// Each row pairs one element with the line lineOf must give for it. The id decides whether there
// is an event at all; a fault in another member costs only that member.
void EventsTest::readsAnEvent_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("read");  // "dropped" when the element gives no event
    // The kind and noticed_at members are given here, but lineOf prints neither, so this row says
    // nothing about how they are read.
    QTest::newRow("every member")
        << "{'id':'EV-1','kind':'late','severity':'high','title':'Late','detail':'Two days','noticed_at':'2026-03-05 10:00:00',"
           "'subject':{'doctype':'Sales Order','name':'SO-1'},'actions':[{'id':'start','label':'Start'},{'id':'open','label':'Open'}]}"
        << "EV-1|high|Late|Two days|Sales Order:SO-1|start=Start,open=Open";
    // Missing members take their defaults: medium severity, an empty title, no detail, no subject
    // and no actions.
    QTest::newRow("only an id: defaults") << "{'id':'EV-2'}" << "EV-2|medium||-|-|";
    QTest::newRow("numeric id as its text") << "{'id':42}" << "42|medium||-|-|";
    // The id must stay "4.0" and not shrink to "4". Events are equal by id, so another spelling of
    // the number would be another event.
    QTest::newRow("real id keeps its form") << "{'id':4.0}" << "4.0|medium||-|-|";
    QTest::newRow("id trimmed") << "{'id':'  EV-3 '}" << "EV-3|medium||-|-|";
    QTest::newRow("empty id") << "{'id':''}" << "dropped";
    // Trimming comes before the check for emptiness, so three blanks count as no id. The title
    // does not save the element.
    QTest::newRow("blank id") << "{'id':'   ','title':'x'}" << "dropped";
    QTest::newRow("null id") << "{'id':null,'title':'x'}" << "dropped";
    QTest::newRow("no id") << "{'title':'x'}" << "dropped";
    QTest::newRow("not an object") << "'EV-4'" << "dropped";
    // A list is not unwrapped, even when its single element would be a usable event.
    QTest::newRow("a list") << "[{'id':'EV-5'}]" << "dropped";
    QTest::newRow("numbers in texts") << "{'id':'E','title':7,'detail':2.5}" << "E|medium|7|2.5|-|";
    // Blank text ends differently by member: a detail of two blanks becomes absent ("-"), while a
    // title is only trimmed, so "  T  " gives "T" and a missing one stays an empty text.
    QTest::newRow("empty detail is none, title trimmed") << "{'id':'E','title':'  T  ','detail':'  '}" << "E|medium|T|-|-|";
    // A subject needs both parts. When one is empty or missing, the subject goes and the event
    // stays, here and in the next row.
    QTest::newRow("subject with an empty name is none; the event stays")
        << "{'id':'E','subject':{'doctype':'Sales Order','name':''}}" << "E|medium||-|-|";
    QTest::newRow("subject without doctype") << "{'id':'E','subject':{'name':'SO-1'}}" << "E|medium||-|-|";
    QTest::newRow("subject not an object") << "{'id':'E','subject':'Sales Order SO-1'}" << "E|medium||-|-|";
    QTest::newRow("subject name as a number") << "{'id':'E','subject':{'doctype':'CRM Task','name':101}}"
                                              << "E|medium||-|CRM Task:101|";
    QTest::newRow("subject trimmed") << "{'id':'E','subject':{'doctype':' Item ','name':' MDF '}}"
                                     << "E|medium||-|Item:MDF|";
    // Two of the seven elements survive. "b" has no label, "C" has no id, "d" has an empty label,
    // and 'e' and null are no objects; " F " is trimmed to "F".
    QTest::newRow("actions without a label or id are dropped, the others stay in order")
        << "{'id':'E','actions':[{'id':'a','label':'A'},{'id':'b'},{'label':'C'},{'id':'d','label':''},'e',null,"
           "{'id':'f','label':' F '}]}"
        << "E|medium||-|-|a=A,f=F";
    // A single action object is not taken for a list of one: its id and label are valid, yet the
    // event ends up with no actions.
    QTest::newRow("actions not a list") << "{'id':'E','actions':{'id':'a','label':'A'}}" << "E|medium||-|-|";
    QTest::newRow("actions null") << "{'id':'E','actions':null}" << "E|medium||-|-|";
}

void EventsTest::readsAnEvent()
{
    QFETCH(QString, element);
    QFETCH(QString, read);
    // The result is optional and is dereferenced only when it holds an event. An empty result
    // becomes the word "dropped", so one comparison covers both outcomes.
    const auto event = ProactiveEvent::fromJson(j(element));
    QCOMPARE(event ? lineOf(*event) : QStringLiteral("dropped"), read);
}

void EventsTest::readsTheListWithOrWithoutItsWrapper_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("ids");
    QTest::newRow("in message") << "{'message':{'events':[{'id':'A'},{'id':'B'}]}}" << QStringList{"A", "B"};
    QTest::newRow("without message") << "{'events':[{'id':'A'},{'id':'B'}]}" << QStringList{"A", "B"};
    // A null message counts as a missing one, so the body itself is searched for events.
    QTest::newRow("message null: the body") << "{'message':null,'events':[{'id':'A'}]}" << QStringList{"A"};
    // Four of the six elements are unusable: a number, an empty id, a null and an object without
    // id. They are skipped one by one and do not spoil the whole answer.
    QTest::newRow("unusable elements dropped, order kept")
        << "{'message':{'events':[{'id':'A'},3,{'id':''},null,{'title':'x'},{'id':'B'}]}}" << QStringList{"A", "B"};
    QTest::newRow("events not a list") << "{'message':{'events':{'id':'A'}}}" << QStringList{};
    QTest::newRow("events missing") << "{'message':{}}" << QStringList{};
    QTest::newRow("message a list") << "{'message':[{'id':'A'}]}" << QStringList{};
    // The body is used only when message is missing or null. Any other message decides alone, so
    // the valid list beside the text 'ok' is not read.
    QTest::newRow("message a text, events beside it") << "{'message':'ok','events':[{'id':'A'}]}" << QStringList{};
    QTest::newRow("answer a list") << "[{'id':'A'}]" << QStringList{};
    QTest::newRow("empty list") << "{'message':{'events':[]}}" << QStringList{};
}

void EventsTest::readsTheListWithOrWithoutItsWrapper()
{
    QFETCH(QString, answer);
    QFETCH(QStringList, ids);
    QStringList read;
    // Only the ids are collected, which is enough to check which elements survive and in what
    // order; readsAnEvent covers the other members.
    for (const ProactiveEvent& e : EventsRepository::parse(j(answer)))
        read << e.id;
    QCOMPARE(read, ids);
}

// Outer blanks and case are ignored, so "  HIGH " gives high. Whatever is neither high nor low
// after that gives medium, which also covers words not known here, such as "critical".
void EventsTest::severityFromWire_data()
{
    QTest::addColumn<QString>("wire");  // "<none>" for no text
    QTest::addColumn<QString>("severity");
    QTest::newRow("high") << "high" << "high";
    QTest::newRow("capitals and blanks") << "  HIGH " << "high";
    QTest::newRow("Low") << "Low" << "low";
    QTest::newRow("tab and newline") << "\tlow\n" << "low";
    QTest::newRow("medium") << "medium" << "medium";
    QTest::newRow("unknown word") << "critical" << "medium";
    QTest::newRow("empty") << "" << "medium";
    QTest::newRow("none") << "<none>" << "medium";
    // Only the ends are trimmed: a blank inside the word stays, so "hi gh" matches nothing and
    // falls to medium.
    QTest::newRow("inner blank") << "hi gh" << "medium";
}

void EventsTest::severityFromWire()
{
    QFETCH(QString, wire);
    QFETCH(QString, severity);
    // A QString column cannot hold an absent value, so the marker is turned into nullopt here.
    // That keeps it apart from the row with an empty text.
    const std::optional<QString> given = wire == QLatin1String("<none>") ? std::nullopt : std::optional(wire);
    QCOMPARE(EventSeverity::fromWire(given).wire(), severity);
    // The reader goes the same way for a severity inside an event.
    if (given) {
        // The object is built directly, not through a fixture text, since the tab and newline of
        // "\tlow\n" may not stand unescaped inside a JSON string. The id "E" ensures that there is
        // an event to dereference in the next line.
        Json element = Json{{"id", "E"}, {"severity", given->toStdString()}};
        QCOMPARE(ProactiveEvent::fromJson(element)->severity.wire(), severity);
    }
}

void EventsTest::severityLabelsInEveryLanguage()
{
    const auto en = lookupAppLocalizations(QStringLiteral("en"));
    QCOMPARE(EventSeverity(EventSeverity::high).label(*en), QStringLiteral("Urgent"));
    QCOMPARE(EventSeverity(EventSeverity::medium).label(*en), QStringLiteral("Attention"));
    QCOMPARE(EventSeverity(EventSeverity::low).label(*en), QStringLiteral("Info"));
    // The two other languages are not compared with fixed words, only checked for having a wording
    // of their own.
    for (const char* language : {"kk", "ru"}) {
        const auto texts = lookupAppLocalizations(QString::fromLatin1(language));
        for (const auto severity : {EventSeverity::high, EventSeverity::medium, EventSeverity::low}) {
            const QString label = EventSeverity(severity).label(*texts);
            // An empty label or the bare key would mean that the language has no text for this
            // severity. The next check catches an English text used in its place.
            QVERIFY2(!label.isEmpty() && label != EventSeverity(severity).labelKey(), language);
            QVERIFY2(label != EventSeverity(severity).label(*en), language);
        }
    }
}

// The doctype picks the path and the name becomes its last segment. The CRM doctypes share their
// paths with the plain ones: "CRM Deal" and "Deal" both lead to /sales/deal/.
void EventsTest::subjectRoutes_data()
{
    QTest::addColumn<QString>("doctype");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("route");  // "" for none
    QTest::newRow("sales order") << "Sales Order" << "SO-2026-00031" << "/orders/SO-2026-00031";
    QTest::newRow("work order") << "Work Order" << "MFG-WO-2026-00010" << "/production/MFG-WO-2026-00010";
    QTest::newRow("CRM deal") << "CRM Deal" << "CRM-DEAL-2026-00001" << "/sales/deal/CRM-DEAL-2026-00001";
    QTest::newRow("deal") << "Deal" << "D-1" << "/sales/deal/D-1";
    QTest::newRow("CRM lead") << "CRM Lead" << "L-1" << "/sales/lead/L-1";
    QTest::newRow("lead") << "Lead" << "L-2" << "/sales/lead/L-2";
    QTest::newRow("CRM organisation") << "CRM Organization" << "Алатау" << "/sales/customer/Алатау";
    QTest::newRow("customer") << "Customer" << "ИП Ахметова" << "/sales/customer/ИП Ахметова";
    // The slash in the name must become %2F, or "MDF 16/2800" would split into two path segments.
    // Blanks stay as they are, and so do the Cyrillic letters of the rows above.
    QTest::newRow("item, a name with a slash") << "Item" << "MDF 16/2800" << "/warehouse/MDF 16%2F2800";
    QTest::newRow("unlisted doctype") << "Pending Action" << "PA-1" << "";
    // Doctypes are matched with their exact case, unlike the severity words.
    QTest::newRow("doctype in other case") << "sales order" << "SO-1" << "";
}

void EventsTest::subjectRoutes()
{
    QFETCH(QString, doctype);
    QFETCH(QString, name);
    QFETCH(QString, route);
    // The extra parentheses are needed because the preprocessor does not treat braces as grouping
    // and would split the macro's arguments at the comma. No route becomes an empty text, to match
    // "" in the table.
    QCOMPARE((EventSubject{doctype, name}.route().value_or(QString())), route);
    // A tap on the event must lead to the same place as its subject's own route.
    QCOMPARE(EventActions::tapRoute(eventAbout(doctype, name)).value_or(QString()), route);
}

void EventsTest::eventsAreTheSameEventByTheirId()
{
    // a and b differ in title and severity (high against the default medium) but share the id; a
    // and c share both but differ in id. Only the first pair may be equal.
    auto a = ProactiveEvent::fromJson(j("{'id':'E','title':'one','severity':'high'}"));
    auto b = ProactiveEvent::fromJson(j("{'id':'E','title':'two'}"));
    auto c = ProactiveEvent::fromJson(j("{'id':'F','title':'one','severity':'high'}"));
    QVERIFY(*a == *b);
    QVERIFY(!(*a == *c));
    QVERIFY((EventSubject{"Item", "A"} == EventSubject{"Item", "A"}));
    QVERIFY(!(EventSubject{"Item", "A"} == EventSubject{"Item", "B"}));
    // Actions do not follow the events' rule: with the same id "open", a different label is enough
    // to make them unequal.
    QVERIFY(!(EventAction{"open", "Open"} == EventAction{"open", "Show"}));
    // Compared with nullopt itself, so an empty text would not pass for a missing route.
    QCOMPARE(EventActions::tapRoute(eventAbout(QString(), QString())), std::nullopt);
}

void EventsTest::choosesWhatAnActionDoes_data()
{
    QTest::addColumn<QString>("doctype");  // "" for an event without subject
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("choice");   // "start <order>", "open <route>" or "nothing"
    // Starting needs both a sales order and the exact id "start". The target is then the bare
    // order name, not a route.
    QTest::newRow("start on a sales order") << "Sales Order" << "start" << "start SO-1";
    QTest::newRow("another action on a sales order opens it") << "Sales Order" << "open" << "open /orders/SO-1";
    // Every row uses the name SO-1, so here a work order carries it too: the path follows the
    // doctype alone, whatever the name looks like.
    QTest::newRow("start on a work order opens it") << "Work Order" << "start" << "open /production/SO-1";
    QTest::newRow("start on an item opens it") << "Item" << "start" << "open /warehouse/SO-1";
    // An id that is not exactly "start" is no error; it falls through to opening the subject.
    QTest::newRow("the id is compared exactly") << "Sales Order" << "Start" << "open /orders/SO-1";
    QTest::newRow("start without subject") << "" << "start" << "nothing";
    QTest::newRow("any action without subject") << "" << "open" << "nothing";
    // With no route for the doctype there is nothing to open, and "start" has no meaning outside
    // sales orders.
    QTest::newRow("start on an unlisted doctype") << "Pending Action" << "start" << "nothing";
    QTest::newRow("review on an unlisted doctype") << "Pending Action" << "review" << "nothing";
}

void EventsTest::choosesWhatAnActionDoes()
{
    QFETCH(QString, doctype);
    QFETCH(QString, action);
    QFETCH(QString, choice);
    const EventActionChoice chosen = EventActions::choose(eventAbout(doctype, QStringLiteral("SO-1")),
                                                          EventAction{action, QStringLiteral("Label")});
    // Stays "nothing" for a kind other than the two below, so the target is read only where it has
    // a meaning.
    QString read = QStringLiteral("nothing");
    if (chosen.kind == EventActionChoice::Kind::StartProduction)
        read = "start " + chosen.target;
    else if (chosen.kind == EventActionChoice::Kind::Open)
        read = "open " + chosen.target;
    QCOMPARE(read, choice);
}

void EventsTest::cardShowsTheEvent_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("language");
    // tone|glyph|chip|detail|subject|tappable|actions
    QTest::addColumn<QString>("card");
    QTest::newRow("urgent, about an order") << "{'id':'E','severity':'high','title':'T','detail':'D',"
                                               "'subject':{'doctype':'Sales Order','name':'SO-1'},"
                                               "'actions':[{'id':'start','label':'Start'},{'id':'open','label':'Open'}]}"
                                            << "en" << "danger|63670|URGENT|D|Sales Order: SO-1|true|Start,Open";
    // No severity is given, so the tone is that of medium. The two bars after the chip enclose the
    // empty detail, and the closing bar is followed by an empty list of actions.
    QTest::newRow("attention in Russian, capitals of the language")
        << "{'id':'E','title':'T','subject':{'doctype':'Work Order','name':'WO-1'}}"
        << "ru" << "warning|61398|ВНИМАНИЕ||Work Order: WO-1|true|";
    QTest::newRow("info in Kazakh") << "{'id':'E','severity':'low','title':'T'}" << "kk" << "neutral|59534|АҚПАРАТ|||false|";
    // Showing a subject and being tappable are separate: the text needs only the subject, the tap
    // needs a route, and "Pending Action" has none. The blank detail arrives as an empty text.
    QTest::newRow("a subject without a screen is shown but not tappable")
        << "{'id':'E','severity':'low','title':'T','detail':'  ','subject':{'doctype':'Pending Action','name':'PA-1'}}"
        << "en" << "neutral|59534|INFO||Pending Action: PA-1|false|";
}

void EventsTest::cardShowsTheEvent()
{
    QFETCH(QString, event);
    QFETCH(QString, language);
    QFETCH(QString, card);
    const auto read = ProactiveEvent::fromJson(j(event));
    // QVERIFY leaves the test when there is no event, so the dereference below is reached only
    // with one.
    QVERIFY(read);
    const EventCardContent c = EventCardContent::of(*read, *lookupAppLocalizations(language));
    QCOMPARE(QStringList({c.tone, QString::number(c.icon), c.severityLabel, c.detail, c.subject,
                          c.tappable ? "true" : "false", c.actions.join(',')})
                 .join('|'),
             card);
    // The title is not part of the joined line, so it is checked here; each row uses "T".
    QCOMPARE(c.title, QStringLiteral("T"));
}

// A reload shows the placeholder, not the list read before; a failure the unavailable row.
void EventsTest::feedFormFollowsTheListState()
{
    using Value = di::AsyncValue<QList<ProactiveEvent>>;
    const QList<ProactiveEvent> one{eventAbout(QString(), QString())};
    QCOMPARE(eventsFeedPhase(Value::loading()), QStringLiteral("loading"));
    QCOMPARE(eventsFeedPhase(Value::loading(one)), QStringLiteral("loading"));
    // A list kept from an earlier load does not hide the failure, just as it does not hide the
    // loading state above.
    QCOMPARE(eventsFeedPhase(Value::error(std::make_exception_ptr(std::runtime_error("x")), one)), QStringLiteral("error"));
    // Only in the data state does the list itself count: without elements it is "empty", with one
    // it is "content".
    QCOMPARE(eventsFeedPhase(Value::data({})), QStringLiteral("empty"));
    QCOMPARE(eventsFeedPhase(Value::data(one)), QStringLiteral("content"));
}

TAVRIN_TEST_GUILESS_MAIN(EventsTest)

}  // namespace events_test

#include "events_test.moc"
