// The assistant's vocabulary: failure codes, turn event objects, the history sent with a turn, the
// local assistant's answers, and what the rows of the conversation make of them (reply Markdown,
// argument lines, the context cards' figures and where they lead).

#include "core/navigation/router.h"
#include "core/navigation/router_provider.h"
#include "features/assistant/data/assistant_wire.h"
#include "features/assistant/data/local_assistant.h"
#include "features/assistant/presentation/assistant_markdown.h"
#include "features/assistant/presentation/message_views.h"
#include "features/dashboard/data/dashboard_repository.h"
#include "support/test_support.h"
#include "support/test_main.h"
#include "support/test_metatypes.h"

#include <QNetworkAccessManager>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlNetworkAccessManagerFactory>
#include <QQuickItem>
#include <QTest>

// Lets the failure kind be a column of a test table. The macro has to stand outside any namespace
// and before the first use of the type in addColumn or QFETCH.
Q_DECLARE_METATYPE(AssistantFailure)

namespace assistant_vocabulary_test {

namespace {

// Fixtures are written with ' for " (moc skips files whose raw strings hold JSON quotes).
using testing::j;

// The quotes keep a present but empty text ('') apart from an absent one (none).
QString opt(const std::optional<QString>& text) { return text ? "'" + *text + "'" : QStringLiteral("none"); }

// One line per event, so that a table row can say what it expects.
QString describe(const std::optional<AssistantEvent>& event)
{
    // No event at all is a valid answer of the decoder, for objects it passes over, and differs
    // from a failed event.
    if (!event)
        return QStringLiteral("nothing");
    if (auto* e = std::get_if<AssistantDelta>(&*event))
        return "delta '" + e->text + "'";
    if (auto* e = std::get_if<AssistantToolActivity>(&*event))
        return "tool '" + e->tool + "'";
    if (auto* e = std::get_if<AssistantNeedsConfirmation>(&*event)) {
        QStringList calls;
        // Each call is written as id/tool/arguments, for example c1/notify/{}; a missing id or
        // tool shows as nothing before or between the slashes.
        for (const PendingToolCall& c : e->calls)
            calls << c.id + "/" + c.tool + "/" + json::dumpText(c.arguments);
        return "confirm text=" + opt(e->text) + " turn='" + e->turnId + "' calls=[" + calls.join(", ") + "]";
    }
    if (auto* e = std::get_if<AssistantDone>(&*event))
        return "done text=" + opt(e->text) + " card=" + (e->card ? wireOf(*e->card) : QStringLiteral("none"));
    // The only alternative left. If the event variant gains another one, std::get throws here
    // until a branch is added above.
    return "failed " + nameOf(std::get<AssistantFailed>(*event).reason);
}

// Reads the stream to its end and keeps the order. The generator is taken by value, so it lives in
// the coroutine's frame while the loop waits for the next event; a stream that never ended would
// keep the task from finishing.
QCoro::Task<QList<AssistantEvent>> collect(QCoro::AsyncGenerator<AssistantEvent> events)
{
    QList<AssistantEvent> out;
    QCORO_FOREACH(const AssistantEvent& event, events)
        out << event;
    co_return out;
}

// The body doubles as the id, so two messages with the same body also share an id. The time is
// simply now, as the history sent with a turn holds role and text only.
ChatMessage message(ChatRole role, const QString& body)
{
    ChatMessage m;
    m.id = body;
    m.role = role;
    m.body = body;
    m.sentAt = QDateTime::currentDateTime();
    return m;
}

}  // namespace

// The first group covers what comes from and goes to the server and the local assistant, the
// second what the rows and cards of the conversation make of it. There are no fields: each slot
// builds its own messages, engine or router, so the slots do not depend on their order.
class AssistantVocabularyTest : public QObject {
    Q_OBJECT
private slots:
    void failureCodes_data();
    void failureCodes();
    void failuresOfATurnRequest();
    void eventObjects_data();
    void eventObjects();
    void terminalTypesAndTurnIds();
    void historyLeavesOutBlankBodiesAndKeepsTheRestAsTheyStand();
    void localAnswers_data();
    void localAnswers();
    void localTurnIsOneDoneWithTheCard();
    void localAssistantConfirmsNothingAndRejectsQuietly();

    void replyMarkdown_data();
    void replyMarkdown();
    void deepQuotesStayFlat_data();
    void deepQuotesStayFlat();
    void untrustedRepliesFetchNothing();
    void messageRows_data();
    void messageRows();
    void argumentLines_data();
    void argumentLines();
    void contextCardFigures_data();
    void contextCardFigures();
    void contextCardsLeadToTheirScreens();
};

void AssistantVocabularyTest::failureCodes_data()
{
    QTest::addColumn<QString>("code");
    // Tells an absent code from an empty one, which the string column alone would not make plain.
    QTest::addColumn<bool>("present");
    QTest::addColumn<AssistantFailure>("kind");
    // Several codes may share one kind: two of them lead to ModelNotFound and two to ToolError.
    // The mapping therefore cannot be turned round to get the code back from a kind.
    const std::pair<const char*, AssistantFailure> rows[] = {
        {"AI_NOT_CONFIGURED", AssistantFailure::NotConfigured},
        {"PROVIDER_UNAVAILABLE", AssistantFailure::ProviderUnavailable},
        {"AUTH_ERROR", AssistantFailure::Refused},
        {"RATE_LIMITED", AssistantFailure::RateLimited},
        {"TOOL_ERROR", AssistantFailure::ToolError},
        {"AI_TIMEOUT", AssistantFailure::TimedOut},
        {"AI_MODEL_NOT_FOUND", AssistantFailure::ModelNotFound},
        {"AI_CONTEXT_TOO_LARGE", AssistantFailure::ContextTooLarge},
        {"AI_TOOL_NOT_SUPPORTED", AssistantFailure::ModelNotFound},
        {"AI_INVALID_TOOL_ARGUMENTS", AssistantFailure::ToolError},
        // Exact and case-sensitive; anything else is unknown, and nothing maps to offline.
        {"rate_limited", AssistantFailure::Unknown},
        {" RATE_LIMITED", AssistantFailure::Unknown},
        {"OFFLINE", AssistantFailure::Unknown},
        {"", AssistantFailure::Unknown},
    };
    // The empty code gets a name of its own, so that a failure report can name the row.
    for (const auto& [code, kind] : rows)
        QTest::newRow(*code ? code : "empty") << QString::fromLatin1(code) << true << kind;
    QTest::newRow("no code") << QString() << false << AssistantFailure::Unknown;
}

void AssistantVocabularyTest::failureCodes()
{
    QFETCH(QString, code);
    QFETCH(bool, present);
    QFETCH(AssistantFailure, kind);
    // An absent code is passed as an unset optional and must end up as Unknown, like an empty one.
    QCOMPARE(assistantFailureFromCode(present ? std::optional<QString>(code) : std::nullopt), kind);
}

// A request that fails before any event arrives is sorted by its code if it has one, and by its
// kind only without one. Both a refused permission and a failed sign-in become Refused, and only a
// network failure becomes Offline.
void AssistantVocabularyTest::failuresOfATurnRequest()
{
    const QString text = QStringLiteral("x");
    const QString rateLimited = QStringLiteral("RATE_LIMITED");
    QCOMPARE(assistant_wire::failureOf(PermissionFailure(text)), AssistantFailure::Refused);
    QCOMPARE(assistant_wire::failureOf(AuthFailure(text)), AssistantFailure::Refused);
    QCOMPARE(assistant_wire::failureOf(NetworkFailure(text)), AssistantFailure::Offline);
    QCOMPARE(assistant_wire::failureOf(ServerFailure(text)), AssistantFailure::Unknown);
    QCOMPARE(assistant_wire::failureOf(ValidationFailure(text)), AssistantFailure::Unknown);
    QCOMPARE(assistant_wire::failureOf(NotFoundFailure(text)), AssistantFailure::Unknown);
    // The server's code wins over the kind, also when it is one nobody knows.
    QCOMPARE(assistant_wire::failureOf(PermissionFailure(text, rateLimited)), AssistantFailure::RateLimited);
    // By kind alone this would be Offline; the code turns it into TimedOut.
    QCOMPARE(assistant_wire::failureOf(NetworkFailure(text, QStringLiteral("AI_TIMEOUT"))), AssistantFailure::TimedOut);
    // An unfamiliar code does not lead back to the kind: the result is Unknown, although the same
    // failure without a code is Refused.
    QCOMPARE(assistant_wire::failureOf(PermissionFailure(text, QStringLiteral("NEW_CODE"))), AssistantFailure::Unknown);
}

// The decoder has three answers: an event, nothing, or a failed event. Objects of an unfamiliar
// type and deltas without usable text give nothing, so a new kind of event does not end a turn. A
// confirmation with malformed calls becomes a failure instead, because the user would otherwise be
// asked to approve something incomplete.
void AssistantVocabularyTest::eventObjects_data()
{
    QTest::addColumn<QString>("object");
    // The text that describe() makes of the decoded event.
    QTest::addColumn<QString>("event");
    // In a confirmation a missing calls key gives an empty list, and a call without id, tool or
    // arguments gets empty ones. But calls that are no list, an element that is no map, a numeric
    // id or a list as arguments each fail the whole object; no good call is kept beside a bad one.
    // The card named in a done object is not taken over, and type words are matched with their
    // case.
    const std::pair<const char*, const char*> rows[] = {
        {"{'type':'delta','turn_id':'t1','text':' world'}", "delta ' world'"},
        {"{'type':'delta','turn_id':'t1','text':''}", "nothing"},
        {"{'type':'delta','turn_id':'t1'}", "nothing"},
        {"{'type':'delta','text':5}", "nothing"},
        {"{'type':'tool','tool':'search_deals','ok':true}", "tool 'search_deals'"},
        {"{'type':'tool'}", "tool ''"},
        {"{'type':'needs_confirmation','turn_id':'t9','text':'Create it?',"
         "'calls':[{'id':'c1','tool':'create_task','arguments':{'title':'Call','due':'2026-03-05'}},"
         "{'tool':'notify'}]}",
         "confirm text='Create it?' turn='t9' calls=[c1/create_task/{\"title\":\"Call\",\"due\":\"2026-03-05\"}, "
         "/notify/{}]"},
        {"{'type':'needs_confirmation'}", "confirm text=none turn='' calls=[]"},
        {"{'type':'needs_confirmation','turn_id':'t9','calls':{'id':'c1'}}", "failed unknown"},
        {"{'type':'needs_confirmation','turn_id':'t9','calls':[{'id':'c1'},'c2']}", "failed unknown"},
        {"{'type':'needs_confirmation','turn_id':'t9','calls':[{'id':7,'tool':'x'}]}", "failed unknown"},
        {"{'type':'needs_confirmation','turn_id':'t9','calls':[{'id':'c1','arguments':[1]}]}", "failed unknown"},
        {"{'type':'done','text':'All set.'}", "done text='All set.' card=none"},
        {"{'type':'done','card':'deals'}", "done text=none card=none"},
        {"{'type':'error'}", "failed unknown"},
        {"{'type':'error','reason':'AI_TOOL_NOT_SUPPORTED'}", "failed modelNotFound"},
        {"{'type':'error','reason':'RATE_LIMITED'}", "failed rateLimited"},
        {"{'type':'error','reason':429}", "failed unknown"},
        {"{'type':'ping','text':'x'}", "nothing"},
        {"{'type':'DONE','text':'x'}", "nothing"},
        {"{'text':'x'}", "nothing"},
        {"{'type':1}", "nothing"},
        {"['delta']", "nothing"},
    };
    // The object itself is the name of the row, so a failure report shows the input at once.
    for (const auto& [object, event] : rows)
        QTest::newRow(object) << QString::fromUtf8(object) << QString::fromUtf8(event);
}

void AssistantVocabularyTest::eventObjects()
{
    QFETCH(QString, object);
    QFETCH(QString, event);
    // The bytes behind constData() belong to a temporary that lives until the whole expression is
    // evaluated, long enough for parsing and decoding.
    QCOMPARE(describe(assistant_wire::decodeEvent(j(object.toUtf8().constData()))), event);
}

void AssistantVocabularyTest::terminalTypesAndTurnIds()
{
    // A request for confirmation ends the stream just as done and error do, although the user's
    // answer is still to come. The type is passed as the message because a loop has no row names
    // to tell which one failed.
    for (const char* type : {"done", "error", "needs_confirmation"})
        QVERIFY2(assistant_wire::isTerminal(Json{{"type", type}}), type);
    // Unfamiliar words must not end a turn, and "Done" is one of them, since the case counts here
    // as it does in decodeEvent.
    for (const char* type : {"delta", "tool", "ping", "Done"})
        QVERIFY2(!assistant_wire::isTerminal(Json{{"type", type}}), type);
    QVERIFY(!assistant_wire::isTerminal(j("{'text':'x'}")));

    QCOMPARE(assistant_wire::turnIdOf(j("{'type':'delta','turn_id':'t1'}")), std::optional<QString>("t1"));
    // A numeric id is treated as absent and not turned into "41", so it cannot match a turn by
    // accident.
    QCOMPARE(assistant_wire::turnIdOf(j("{'type':'delta','turn_id':41}")), std::nullopt);
    QCOMPARE(assistant_wire::turnIdOf(j("{'type':'delta'}")), std::nullopt);
}

void AssistantVocabularyTest::historyLeavesOutBlankBodiesAndKeepsTheRestAsTheyStand()
{
    // A reply that was only a card: its body is empty, so it is left out, and neither the card nor
    // the fallback mark is sent in its place.
    ChatMessage withCard = message(ChatRole::Assistant, QString());
    withCard.card = ContextCardKind::Deals;
    withCard.fromFallback = true;
    // A reply that broke off keeps its place with the text that did arrive; the failure itself is
    // not part of what is sent.
    ChatMessage failed = message(ChatRole::Assistant, QStringLiteral("Partial"));
    failed.failure = AssistantFailure::Offline;
    const QList<ChatMessage> messages = {
        message(ChatRole::User, QStringLiteral("Show my deals")),
        withCard,
        message(ChatRole::Assistant, QStringLiteral(" \n\t ")),
        message(ChatRole::Assistant, QStringLiteral("  **Two** deals\n")),
        failed,
        message(ChatRole::User, QStringLiteral("   ")),
        message(ChatRole::User, QStringLiteral(" And leads? ")),
    };
    // Seven messages go in and four come out. Trimming only decides whether a body is blank: the
    // ones that stay keep their outer blanks and line ends, and their order.
    QCOMPARE(json::dumpText(assistant_wire::history(messages)),
             QStringLiteral("[{\"role\":\"user\",\"text\":\"Show my deals\"},"
                            "{\"role\":\"assistant\",\"text\":\"  **Two** deals\\n\"},"
                            "{\"role\":\"assistant\",\"text\":\"Partial\"},"
                            "{\"role\":\"user\",\"text\":\" And leads? \"}]"));
    // No messages give an empty list and not null, so the field keeps its type.
    QCOMPARE(json::dumpText(assistant_wire::history({})), QStringLiteral("[]"));
}

// The local assistant picks a card by looking for word stems in the message, without a server. The
// rows fix three properties that an edit of the stem table can easily break: case folding beyond
// ASCII, matches inside longer words, and which card wins when several match.
void AssistantVocabularyTest::localAnswers_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("card");
    // Matching inside words has a price that is accepted here: "border" contains "order" and so
    // leads to production. Where two stems match, the place of the card in the table counts and
    // not the place in the sentence: "sale order" gives deals, as deals comes before production.
    const std::pair<const char*, const char*> rows[] = {
        // The four suggestions of the no-answer text.
        {"What needs attention?", "attention"},
        {"What is overdue?", "tasks"},
        {"Show my deals", "deals"},
        {"What's in production?", "production"},
        // Letter case does not matter, in any of the three languages.
        {"ПОКАЖИ МОИ ЗАДАЧИ", "tasks"},
        {"Что ПРОСРОЧЕНО?", "tasks"},
        {"МӘМІЛЕЛЕРДІ КӨРСЕТ", "deals"},
        {"ӨНДІРІСТЕ не бар?", "production"},
        {"Неге НАЗАР аудару керек?", "attention"},
        {"SHOW MY DEALS", "deals"},
        // Stems inside longer words still match.
        {"leadership meeting", "deals"},
        {"across the border", "production"},
        {"Срочные дела", "attention"},
        {"Заказы на неделю", "production"},
        {"Продажи за месяц", "deals"},
        // The table's order decides: attention, tasks, deals, production.
        {"overdue deal", "tasks"},
        {"sale order", "deals"},
        {"urgent attention to the order", "attention"},
        // Greetings have no stem.
        {"Hello!", "none"},
        {"Привет", "none"},
        {"Сәлеметсіз бе", "none"},
        {"", "none"},
    };
    // The messages hold Cyrillic and Kazakh letters and must be read as UTF-8; the card words are
    // plain ASCII.
    for (const auto& [text, card] : rows)
        QTest::newRow(*text ? text : "empty") << QString::fromUtf8(text) << QString::fromLatin1(card);
}

void AssistantVocabularyTest::localAnswers()
{
    QFETCH(QString, message);
    QFETCH(QString, card);
    const std::optional<ContextCardKind> kind = LocalAssistant::cardFor(message);
    // No matching stem gives an unset kind and not some default card.
    QCOMPARE(kind ? wireOf(*kind) : QStringLiteral("none"), card);
}

void AssistantVocabularyTest::localTurnIsOneDoneWithTheCard()
{
    const auto assistant = LocalAssistant::shared();
    // Both calls must return the same object, so that callers share one assistant.
    QCOMPARE(assistant, LocalAssistant::shared());

    const QList<ChatMessage> history = {message(ChatRole::User, QStringLiteral("Какие задачи?"))};
    // The table above tests the choice of the card; this goes through send(), the way a real turn
    // does, and reads the stream to its end.
    QList<AssistantEvent> events = testing::await(collect(assistant->send(history, QStringLiteral("Какие ЗАДАЧИ?"))));
    QCOMPARE(events.size(), 1);
    // The done event has no text of its own: the card is the whole answer, and no delta comes
    // before it.
    QCOMPARE(describe(events.first()), QStringLiteral("done text=none card=tasks"));

    // Without a match the turn still ends with one done event, only without a card, so whoever
    // waits for the end of the turn is not left hanging. An empty history is accepted too.
    events = testing::await(collect(assistant->send({}, QStringLiteral("Good morning"))));
    QCOMPARE(events.size(), 1);
    QCOMPARE(describe(events.first()), QStringLiteral("done text=none card=none"));
}

void AssistantVocabularyTest::localAssistantConfirmsNothingAndRejectsQuietly()
{
    // Held as the general repository type, so the calls go through the interface that the
    // conversation would use.
    const std::shared_ptr<AssistantRepository> assistant = LocalAssistant::shared();
    // Confirming gives a stream that ends without a single event, not even done or failed; a
    // caller cannot count on a closing event here.
    const QList<AssistantEvent> events =
        testing::await(collect(assistant->confirm({QStringLiteral("c1")}, {}, QStringLiteral("x"), QStringLiteral("t1"))));
    QVERIFY(events.isEmpty());
    // Passes when the task completes without throwing; it returns nothing that could be checked.
    testing::await(assistant->reject({QStringLiteral("c1")}));
}

// Each row lists fragments that must occur in the HTML and fragments that must not, so markup
// around them may change freely. The styles are matched as exact text, down to the blank before
// the closing quote, so a new size, weight or indent has to be changed here too.
void AssistantVocabularyTest::replyMarkdown_data()
{
    QTest::addColumn<QString>("markdown");
    QTest::addColumn<QStringList>("has");
    QTest::addColumn<QStringList>("hasNot");
    // The two top levels have their own size and weight. No "#" may be left anywhere, so a colour
    // written in hex in the heading markup would fail this row too.
    QTest::newRow("headings") << "# One\n## Two\n### Three"
                              << QStringList{"font-size:22.0px; font-weight:400;\">One", "font-size:16.0px; font-weight:500;\">Two", ">Three"}
                              << QStringList{"#"};
    // Lists are written as indented paragraphs with the bullet or number as text, not as HTML
    // lists. Numbering goes on from the first number in the source, here 3.
    QTest::newRow("bullets and numbers") << "- a\n- b\n\n3. c\n4. d"
                                         << QStringList{"margin-left:24px; \">\u2022 a</p>", "\u2022 b", "3. c", "4. d"} << QStringList{"<ul", "<li"};
    // Each level adds 24 pixels, so the second one stands at 48.
    QTest::newRow("nested list") << "- a\n  - b" << QStringList{"margin-left:48px; \">\u2022 b"} << QStringList{};
    QTest::newRow("tasks") << "- [x] done\n- [ ] open" << QStringList{"\u2611 done", "\u2610 open"} << QStringList{"[x]"};
    QTest::newRow("strong, emphasis, strike") << "**a** *b* ~~c~~"
                                              << QStringList{"<span style=\"font-weight:600;\">a</span>", "<i>b</i>", "<s>c</s>"} << QStringList{"**", "~~"};
    // Angle brackets inside code are escaped, so they show as typed and do not turn into a tag.
    QTest::newRow("inline code") << "use `a<b>`" << QStringList{"font-family:monospace; font-size:14.0px;", "a&lt;b&gt;"} << QStringList{"<b>"};
    // The language word after the fence is dropped, and so is the line end after the last line:
    // "ls" is followed directly by the closing tag.
    QTest::newRow("code block") << "```sh\nrm -rf <x>\nls\n```" << QStringList{"<pre", "rm -rf &lt;x&gt;\nls</pre>"} << QStringList{"sh\n", "```"};
    // The separator row sets the alignment and is not shown itself: plain dashes give left, a
    // colon at the end gives right.
    QTest::newRow("table") << "| A | B |\n|---|--:|\n| 1 | 2 |"
                           << QStringList{"<table border=\"1\"", "<th align=\"left\">A</th>", "<td align=\"right\">2</td>"} << QStringList{"---"};
    QTest::newRow("text is escaped") << "5 < 6 & \"7\"" << QStringList{"5 &lt; 6 &amp; &quot;7&quot;"} << QStringList{"5 < 6"};
    // A link keeps its underlined label and loses its target completely, so there is nothing to
    // click or to load. A bare address stays readable as ordinary text.
    QTest::newRow("links are inert") << "[site](http://evil.example/a) and https://tavrin.kz/x"
                                     << QStringList{"text-decoration:underline;\">site</span>", "https://tavrin.kz/x"}
                                     << QStringList{"href", "evil.example", "<a"};
    QTest::newRow("an image is its alt text") << "![shelf plan](http://127.0.0.1:9/p.png \"t\")"
                                              << QStringList{"shelf plan"} << QStringList{"<img", "127.0.0.1", "src"};
    // The tag is removed and not shown in escaped form; the blanks on both sides of it stay, hence
    // the two in "a  b".
    QTest::newRow("raw image tag") << "a <img src=\"http://127.0.0.1:9/x.png\"> b"
                                   << QStringList{"a  b"} << QStringList{"img", "127.0.0.1", "&lt;"};
    // A script block goes together with its content, while for the inline tags of the next row
    // only the tags go and the words between them stay.
    QTest::newRow("script block") << "<script>fetch('http://127.0.0.1:9/')</script>\n\nafter"
                                  << QStringList{"after"} << QStringList{"script", "fetch", "&lt;"};
    QTest::newRow("inline tags dropped") << "a <b onclick=\"x()\">bold</b> c" << QStringList{"a bold c"}
                                         << QStringList{"<b", "onclick", "&lt;"};
    // Entities are passed on for the text item to resolve; escaping their ampersand again would
    // show the user the code instead of the sign.
    QTest::newRow("entities") << "&copy; &#8470;" << QStringList{"&copy; &#8470;"} << QStringList{"&amp;copy"};
}

void AssistantVocabularyTest::replyMarkdown()
{
    QFETCH(QString, markdown);
    QFETCH(QStringList, has);
    QFETCH(QStringList, hasNot);
    const QString html = AssistantMarkdown::render(markdown);
    for (const QString& part : has)
        QVERIFY2(html.contains(part), qPrintable(part + " missing from " + html));
    for (const QString& part : hasNot)
        QVERIFY2(!html.contains(part), qPrintable(part + " found in " + html));
}

// A quoted mail chain nests one quote per reply. The outermost quote is one box, never a table in a
// table (nested tables cost Qt exponential layout time); the next two levels are indented inside
// it, deeper ones go on at that indent, and every level's words stay, in order.
void AssistantVocabularyTest::deepQuotesStayFlat_data()
{
    QTest::addColumn<int>("depth");
    // In pixels. One quote alone has no indent, the third level stands at 32, and the rows for
    // four and fifty expect the same 32.
    QTest::addColumn<int>("deepestIndent");
    QTest::newRow("one") << 1 << 0;
    QTest::newRow("three") << 3 << 32;
    QTest::newRow("four") << 4 << 32;
    QTest::newRow("fifty") << 50 << 32;
}

void AssistantVocabularyTest::deepQuotesStayFlat()
{
    QFETCH(int, depth);
    QFETCH(int, deepestIndent);
    QString markdown;
    // Writes "> level 1", ">> level 2" and so on, one line for each depth, so every line opens one
    // more quote inside the one before it.
    for (int level = 1; level <= depth; ++level)
        markdown += QString(level, QLatin1Char('>')) + QStringLiteral(" level %1\n").arg(level);
    // The blank line closes all the quotes, so this word has to come out behind the box.
    markdown += QStringLiteral("\nafter");
    const QString html = AssistantMarkdown::render(markdown);
    QCOMPARE(html.count(QStringLiteral("<table")), 1);
    QCOMPARE(html.count(QStringLiteral("</table>")), 1);
    // The deepest line must carry the capped indent. The "<" after the number keeps "level 5" from
    // matching "level 50".
    QVERIFY(html.contains(QStringLiteral("margin-left:%1px; \">level %2<").arg(deepestIndent).arg(depth)));
    qsizetype at = 0;
    for (int level = 1; level <= depth; ++level) {
        const qsizetype found = html.indexOf(QStringLiteral("level %1<").arg(level), at);
        // Each level has to be found behind the one before it; a missing level gives -1 and fails
        // the same comparison.
        QVERIFY2(found > at, qPrintable(QStringLiteral("level %1 out of place").arg(level)));
        at = found;
    }
    QVERIFY(html.lastIndexOf(QStringLiteral("</table>")) < html.indexOf(QStringLiteral("after")));
}

namespace {

// Counts requests on behalf of the factory. The counter is not its own, so the requests of all
// managers that an engine creates add up in one number.
class CountingAccess final : public QNetworkAccessManager {
public:
    explicit CountingAccess(int* count, QObject* parent) : QNetworkAccessManager(parent), m_count(count) {}

protected:
    // Counts first and then hands the request on, so an attempt counts even if nothing answers at
    // the address.
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* data) override
    {
        ++*m_count;
        return QNetworkAccessManager::createRequest(op, request, data);
    }

private:
    int* m_count;
};

class CountingFactory final : public QQmlNetworkAccessManagerFactory {
public:
    QNetworkAccessManager* create(QObject* parent) override { return new CountingAccess(&requests, parent); }
    int requests = 0;
};

// Requests a rich Text item makes while it lays the text out.
int requestsOfRichText(const QString& html)
{
    // A separate engine and counter for each call, so that one measurement cannot leak into the
    // next.
    QQmlEngine engine;
    CountingFactory factory;
    engine.setNetworkAccessManagerFactory(&factory);
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nText { width: 400; textFormat: Text.RichText }", QUrl());
    std::unique_ptr<QObject> text(component.create());
    // If the item cannot be created the result is -1, which passes neither the check for more than
    // zero nor the one for exactly zero.
    if (!text)
        return -1;
    text->setProperty("text", html);
    // The item is in no window, so nothing would ask it for a layout; reading the height does. The
    // wait that follows gives late requests time to start before the count is read.
    qobject_cast<QQuickItem*>(text.get())->implicitHeight();
    testing::spin(300);
    return factory.requests;
}

}  // namespace

// Measures real requests instead of searching the HTML for tags. The reply holds a Markdown image,
// an inline image tag, an image tag as a block of its own, and a link. The raw tag is measured
// first as a control: without a count above zero there, a zero for the rendered reply would prove
// nothing.
void AssistantVocabularyTest::untrustedRepliesFetchNothing()
{
    const QString reply = "![plan](http://127.0.0.1:9/a.png) <img src=\"http://127.0.0.1:9/b.png\">\n\n"
                          "<img src=\"http://127.0.0.1:9/c.png\">\n\n[x](http://127.0.0.1:9/d)";
    // The same text given to Qt as HTML would fetch: the counter sees requests.
    QVERIFY(requestsOfRichText("<img src=\"http://127.0.0.1:9/c.png\">") > 0);
    // Here the count must be exactly zero: one request would already tell a foreign server that
    // the reply was opened.
    QCOMPARE(requestsOfRichText(AssistantMarkdown::render(reply)), 0);
    // A screen reader hears the words, without markup of either kind.
    QCOMPARE(AssistantMarkdown().plainText(reply), QStringLiteral("plan \nx"));
}

void AssistantVocabularyTest::messageRows_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("source");   // "-" for none
    QTest::addColumn<bool>("external");
    QTest::newRow("user, no source") << "user" << "-" << false;
    QTest::newRow("user, owner") << "user" << "owner" << false;
    QTest::newRow("user, whatsapp") << "user" << "whatsapp" << true;
    // A source that nobody knows counts as external, so a new channel is marked as coming from
    // outside until it is added to the known ones.
    QTest::newRow("user, unknown source") << "user" << "pigeon" << true;
    // The mark depends on the role as well: a reply of the assistant is not external, whatever its
    // source says.
    QTest::newRow("assistant with a source") << "assistant" << "customer" << false;
}

void AssistantVocabularyTest::messageRows()
{
    QFETCH(QString, role);
    QFETCH(QString, source);
    QFETCH(bool, external);
    ChatMessage m;
    m.id = "7-reply";
    m.role = chatRoleFromWire(role);
    m.body = "Hi";
    m.card = ContextCardKind::Tasks;
    m.failure = AssistantFailure::RateLimited;
    // The dash is the table's own sign for no source and must not reach the parser, which would
    // treat it as an unfamiliar word.
    m.source = source == "-" ? std::nullopt : messageSourceFromWire(source);
    // The row hands the role, card and failure on as wire words and names, not as numbers of an
    // enum.
    const QVariantMap row = chatMessageRow(m);
    QCOMPARE(row.value("external").toBool(), external);
    QCOMPARE(row.value("role").toString(), role);
    QCOMPARE(row.value("card").toString(), QStringLiteral("tasks"));
    QCOMPARE(row.value("failure").toString(), QStringLiteral("rateLimited"));
    // The label is expected to be empty for every row, with a known source too: this function
    // leaves it blank.
    QCOMPARE(row.value("sourceLabel").toString(), QString());
}

void AssistantVocabularyTest::argumentLines_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Json>("value");
    QTest::addColumn<QStringList>("lines");   // "> " marks an indented line
    QTest::newRow("text") << "warehouse" << j("'Main store'") << QStringList{"warehouse: Main store"};
    QTest::newRow("whole number") << "qty" << j("3") << QStringList{"qty: 3"};
    QTest::newRow("real") << "width" << j("2.5") << QStringList{"width: 2.5"};
    QTest::newRow("boolean") << "urgent" << j("false") << QStringList{"urgent: false"};
    QTest::newRow("null") << "due" << j("null") << QStringList{"due: null"};
    // An empty list stays on the line of its name; only a list with elements gets a heading line
    // and indented lines below it.
    QTest::newRow("empty list") << "notes" << j("[]") << QStringList{"notes: []"};
    // Each map becomes one line of its values, joined by a middle dot and without their keys.
    // Empty text and null are left out, so five entries give "EGG", "3" and "true".
    QTest::newRow("list of maps") << "items" << j("[{'code':'EGG','qty':3,'note':'','uom':null,'cut':true},{'code':'KR'}]")
                                  << QStringList{"items:", "> EGG \u00B7 3 \u00B7 true", "> KR"};
    // In a plain list null is written out, unlike inside a map, so the number of lines still
    // matches the number of elements.
    QTest::newRow("list of texts and numbers") << "tags" << j("['oak',2,null]") << QStringList{"tags:", "> oak", "> 2", "> null"};
    // A map that is not in a list stays on one line in brackets, however deep its values go.
    QTest::newRow("nested map") << "size" << j("{'w':2,'h':[1]}") << QStringList{"size: {w: 2, h: [1]}"};
}

void AssistantVocabularyTest::argumentLines()
{
    QFETCH(QString, name);
    QFETCH(Json, value);
    QFETCH(QStringList, lines);
    QStringList got;
    // The marker makes the indent part of the compared text, so a line with the right words at the
    // wrong level fails.
    for (const ArgumentLine& line : describeArgument(name, value))
        got << (line.indented ? "> " : "") + line.text;
    QCOMPARE(got, lines);
}

void AssistantVocabularyTest::contextCardFigures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("metrics");   // "-" for no summary loaded
    QTest::addColumn<QString>("figure");    // "-" for none
    // The attention figure is a sum of two metrics, and one of them is enough: the missing one
    // adds nothing.
    QTest::newRow("attention, one present") << "attention" << "{'overdue_tasks':2}" << "2";
    // Numbers sent as text count as well: 2 and "3" give 5.
    QTest::newRow("attention, both") << "attention" << "{'overdue_tasks':2,'pending_actions':'3'}" << "5";
    // With neither metric usable there is no figure. A 0 would claim that nothing needs attention,
    // which is not known here.
    QTest::newRow("attention, null and missing") << "attention" << "{'overdue_tasks':null}" << "-";
    QTest::newRow("deals, numeric text") << "deals" << "{'open_deals':' 14 '}" << "14";
    // Each card reads its own metric; a different one being present does not stand in for it.
    QTest::newRow("deals, missing") << "deals" << "{'my_open_tasks':4}" << "-";
    // Zero that was really sent is a figure and is shown, in contrast to a missing metric.
    QTest::newRow("tasks, zero") << "tasks" << "{'my_open_tasks':0}" << "0";
    QTest::newRow("production") << "production" << "{'work_orders_in_progress':6}" << "6";
    QTest::newRow("production, not a number") << "production" << "{'work_orders_in_progress':'many'}" << "-";
    QTest::newRow("no summary") << "deals" << "-" << "-";
}

void AssistantVocabularyTest::contextCardFigures()
{
    QFETCH(QString, kind);
    QFETCH(QString, metrics);
    QFETCH(QString, figure);
    std::optional<DashboardSummary> summary;
    // Goes through the dashboard's own parser, so the table also covers how metrics are read from
    // the server's shape.
    if (metrics != "-")
        summary = DashboardRepository::parse(Json{{"metrics", j(metrics.toUtf8().constData())}});
    // A null pointer says that no summary has been loaded. The kind is dereferenced without a
    // check, so the table may only use known card words.
    const auto count = contextCardCount(*contextCardKindFromWire(kind), summary ? &*summary : nullptr);
    QCOMPARE(count ? QString::number(*count) : "-", figure);
}

void AssistantVocabularyTest::contextCardsLeadToTheirScreens()
{
    auto router = std::make_shared<Router>();
    router->setAuthState(AuthState{false, true});
    di::Container container;
    // Puts the test's own router in place of the provided one, so that the screen the card leads
    // to can be read from it. This has to be done before the card is attached to the container.
    container.overrideWithValue(routerProvider, router);
    ContextCardViewModel card;
    card.setPreview({{"metrics", QVariantMap{}}});
    card.attach(&container);

    card.setKind("attention");
    card.open();
    QCOMPARE(router->location(), QStringLiteral("/dashboard/approvals"));
    card.setKind("production");
    // Goes back to the chat first, so the next open() has a way to go and the check cannot pass on
    // an old location.
    router->go("/chat");
    card.open();
    QCOMPARE(router->location(), QStringLiteral("/dashboard/production"));
    // Deals and tasks show their branch as the user left it.
    router->go("/sales/deal/D-7");
    // Leaves the sales branch with a deal open. Opening the card must return to that deal and not
    // to the start of the branch.
    router->go("/chat");
    card.setKind("deals");
    card.open();
    QCOMPARE(router->location(), QStringLiteral("/sales/deal/D-7"));
    card.setKind("tasks");
    card.open();
    // The tasks branch has not been visited in this test, so there is no place to return to and
    // its first screen is shown.
    QCOMPARE(router->location(), QStringLiteral("/tasks"));
    QVERIFY(router->shellOnTop());
}

// The Text items created above need a GUI application for their fonts, so the main without a GUI
// would not do here.
TAVRIN_TEST_MAIN(AssistantVocabularyTest)

}  // namespace assistant_vocabulary_test

#include "assistant_vocabulary_test.moc"
