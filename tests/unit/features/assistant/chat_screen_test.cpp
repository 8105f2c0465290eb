/*
 * Drives the assistant's chat and dictation view models through a real provider container, with
 * the clock, preferences, speech recogniser and, in one test, the assistant itself replaced. A
 * test changes state through the container's notifiers or by calling the view model, then checks
 * the rows, flags and signals that come out. The recogniser double leaves each initialisation
 * waiting until the test emits its signal, so a press can be placed before, during or after the
 * answer. Because the work runs in coroutines, results that need the event loop are awaited with
 * QTRY_COMPARE, while plain QCOMPARE marks what must already hold when the call returns.
 */
#include "core/config/config_providers.h"
#include "core/speech/speech_recognizer.h"
#include "core/time/clock.h"
#include "features/assistant/application/assistant_turns.h"
#include "features/assistant/application/threads_controller.h"
#include "features/assistant/data/assistant_channel.h"
#include "features/assistant/data/assistant_info.h"
#include "features/assistant/presentation/chat_view_model.h"
#include "features/assistant/presentation/speech_dictation.h"
#include "features/assistant/presentation/thread_list_view_model.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QSignalSpy>
#include <QTest>
#include <qcoro/qcorosignal.h>

namespace chat_screen_test {

namespace {

// The texts carry no offset, so they are read as local time. A text that can't be parsed gives an
// invalid QDateTime rather than an error.
QDateTime at(const char* text) { return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODateWithMs); }

// A recogniser whose answers the test gives: initialisation waits for `answer` (or throws), and the
// handlers it was given are kept for the test to call.
class ScriptedRecognizer : public QObject, public SpeechRecognizer {
    Q_OBJECT
public:
    int initialisations = 0;
    int stops = 0;
    int cancels = 0;
    // One handler per call of listen(), never removed, so the size tells how many sessions were
    // started and an old session's handler can still be called after it has ended.
    QList<ResultHandler> listens;
    ErrorHandler onError;
    StatusHandler onStatus;
    bool throwOnInit = false;

    // The count and both handlers are stored before the coroutine suspends, so a test can see that
    // initialisation has begun while its answer is still open.
    QCoro::Task<bool> initialize(ErrorHandler e, StatusHandler s) override
    {
        ++initialisations;
        onError = std::move(e);
        onStatus = std::move(s);
        // The awaited value is the signal's own argument. An emission made before the coroutine
        // waits here is lost, so a test must first know that initialisation has been called.
        const bool answer = co_await qCoro(this, &ScriptedRecognizer::answered);
        // Checked after the wait, so with the flag set the emitted value doesn't matter: even
        // answered(true) ends in the exception.
        if (throwOnInit)
            throw std::runtime_error("no audio service");
        co_return answer;
    }
    void listen(ResultHandler r) override { listens << std::move(r); }
    void stop() override { ++stops; }
    void cancel() override { ++cancels; }

signals:
    void answered(bool available);
};

// Answers every message with one done event.
class OneLineAssistant final : public AssistantRepository {
public:
    QCoro::AsyncGenerator<AssistantEvent> send(QList<ChatMessage>, QString) override
    {
        AssistantEvent done = AssistantDone{QStringLiteral("Two tasks are overdue."), std::nullopt};
        co_yield done;
    }
};

// Member order matters: the preferences file lies in `home`, and the container, declared after
// both, is destroyed before them. The clock override keeps `this`, so a Fixture must stay where it
// was built.
struct Fixture {
    testing::TempConfigHome home;
    std::shared_ptr<Preferences> preferences = Preferences::open(home.path() + "/prefs.ini");
    std::shared_ptr<ScriptedRecognizer> recognizer = std::make_shared<ScriptedRecognizer>();
    di::Container container;
    QDateTime now = at("2026-03-02T09:30:00.000");

    Fixture()
    {
        container.overrideWithValue(sharedPreferencesProvider, preferences);
        // The clock looks up `now` at each reading, so a test moves time by assigning to it,
        // without a new override.
        container.overrideWith(clockProvider, [this](di::Ref) { return Clock([this] { return now; }); });
        container.overrideWithValue(speechRecognizerProvider, std::shared_ptr<SpeechRecognizer>(recognizer));
    }
};

ChatMessage message(const QString& id, ChatRole role, const QString& body)
{
    ChatMessage m;
    m.id = id;
    m.role = role;
    m.body = body;
    // Half an hour before the fixture's `now`, on the same day.
    m.sentAt = at("2026-03-02T09:00:00.000");
    return m;
}

// Reduces the rows to their kinds in display order, so one comparison checks both which rows exist
// and how they are ordered.
QStringList kinds(const RowListModel* rows)
{
    QStringList out;
    for (int i = 0; i < rows->count(); ++i)
        out << rows->row(i).value(QStringLiteral("kind")).toString();
    return out;
}

}  // namespace

// Qt Test runs the private slots as tests, and a slot named with `_data` supplies the rows for the
// test of the same name. Each test builds its own Fixture, so no state passes from one to the
// next.
class ChatScreenTest : public QObject {
    Q_OBJECT
private slots:
    void conversationRowsEndWithProposalThenTypingLine()
    {
        // Declared before the view model, so the view model goes first and its container is still
        // there when it does.
        Fixture f;
        ChatViewModel chat;
        chat.attach(&f.container);
        QCOMPARE(chat.hasMessages(), false);
        QCOMPARE(chat.remote(), false);

        // With no messages nothing else is listed, not even while a turn runs.
        f.container.notifier(assistantBusyProvider)->start();
        QCOMPARE(chat.rows()->count(), 0);
        QCOMPARE(chat.busy(), true);

        f.container.notifier(activeThreadProvider)->append(message("1", ChatRole::User, "Show my deals"));
        // The turn was started before there was a message; its typing line appears as soon as the
        // conversation has one.
        QCOMPARE(kinds(chat.rows()), (QStringList{"message", "typing"}));
        QCOMPARE(chat.rows()->row(1).value("hasActivity").toBool(), false);

        AssistantNeedsConfirmation proposal;
        proposal.text = QStringLiteral("Create the purchase request?");
        proposal.turnId = QStringLiteral("t1");
        f.container.notifier(pendingConfirmationProvider)->set(proposal, QStringLiteral("1"));
        f.container.notifier(assistantActivityProvider)->set(QStringLiteral("crm.get_deal"));
        QCOMPARE(kinds(chat.rows()), (QStringList{"message", "confirmation", "typing"}));
        QCOMPARE(chat.rows()->row(1).value("body").toString(), QStringLiteral("Create the purchase request?"));
        QCOMPARE(chat.rows()->row(2).value("activity").toString(), QStringLiteral("crm.get_deal"));

        // A streamed reply grows in place in one row.
        auto reply = message("2-reply", ChatRole::Assistant, "You have");
        // The same message id is used for the append and the replacement, which is how the second
        // call finds the row to change instead of adding one.
        f.container.notifier(activeThreadProvider)->append(reply);
        reply.body = QStringLiteral("You have 3 deals");
        f.container.notifier(activeThreadProvider)->replaceMessage(reply);
        f.container.notifier(assistantBusyProvider)->finish();
        // The typing line goes with the busy state, although the activity set above was not
        // cleared. The proposal stays last, even after a reply that was appended later than it.
        QCOMPARE(kinds(chat.rows()), (QStringList{"message", "message", "confirmation"}));
        QCOMPARE(chat.rows()->row(1).value("body").toString(), QStringLiteral("You have 3 deals"));
        QCOMPARE(chat.rows()->row(1).value("role").toString(), QStringLiteral("assistant"));
        QCOMPARE(chat.busy(), false);

        // "New chat": back to the suggestions.
        f.container.notifier(threadsControllerProvider)->startNew();
        QCOMPARE(chat.hasMessages(), false);
        // The proposal was still pending before this call, so an empty list shows that its row
        // goes too.
        QCOMPARE(chat.rows()->count(), 0);
    }

    void sendingReportsTheEndOfTheTurn()
    {
        Fixture f;
        // Readings a millisecond apart: the message and its reply need ids of their own.
        f.container.overrideWith(clockProvider, [&f](di::Ref) {
            return Clock([&f] {
                f.now = f.now.addMSecs(1);
                return f.now;
            });
        });
        f.container.overrideWith(assistantInfoProvider,
                                 [](di::Ref) -> QCoro::Task<std::optional<AssistantInfo>> { co_return std::nullopt; });
        // With no channel and no assistant info there is no server to reach; the repository below
        // supplies the whole turn.
        f.container.overrideWithValue(assistantChannelProvider, nullptr);
        f.container.overrideWithValue(assistantRepositoryProvider,
                                      std::shared_ptr<AssistantRepository>(std::make_shared<OneLineAssistant>()));
        f.container.overrideWith(assistantIsRemoteProvider, [](di::Ref) { return true; });
        ChatViewModel chat;
        chat.attach(&f.container);
        QCOMPARE(chat.remote(), true);
        // Created before the message is sent, since a spy misses signals emitted earlier.
        QSignalSpy ended(&chat, &ChatViewModel::turnEnded);
        chat.send(QStringLiteral("  What is overdue?  "));
        QTRY_COMPARE(ended.size(), 1);
        // By the time turnEnded is seen the busy state is already off, so a listener may send
        // again at once.
        QCOMPARE(chat.busy(), false);
        QCOMPARE(kinds(chat.rows()), (QStringList{"message", "message"}));
        // The blanks around the sent text are gone from the stored message.
        QCOMPARE(chat.rows()->row(0).value("body").toString(), QStringLiteral("What is overdue?"));
        QCOMPARE(chat.rows()->row(1).value("body").toString(), QStringLiteral("Two tasks are overdue."));
        QCOMPARE(f.container.read(threadsControllerProvider).size(), 1);
    }

    void threadTimeLabels_data()
    {
        QTest::addColumn<QDateTime>("updated");
        QTest::addColumn<QString>("skeleton");
        // Midnight itself already belongs to today.
        QTest::newRow("earlier today") << at("2026-03-02T00:00:00.000") << "Hm";
        // Nine and a half hours before the reading, yet another calendar day: the date decides,
        // not the time elapsed.
        QTest::newRow("yesterday late") << at("2026-03-01T23:59:59.999") << "MMMd";
        QTest::newRow("first day of the year") << at("2026-01-01T08:00:00.000") << "MMMd";
        // Day and month equal today's, so the year is the one thing that can select the longer
        // form.
        QTest::newRow("last year, same day") << at("2025-03-02T09:30:00.000") << "yMMMd";
    }
    void threadTimeLabels()
    {
        QFETCH(QDateTime, updated);
        QFETCH(QString, skeleton);
        QCOMPARE(threadTimeSkeleton(updated, at("2026-03-02T09:30:00.000")), skeleton);
    }

    // A refusal is not kept for the screen's life: a microphone plugged in later is found at the
    // next press.
    void refusedDictationIsAskedAgainAtTheNextPress()
    {
        Fixture f;
        SpeechDictation dictation;
        QSignalSpy unavailable(&dictation, &SpeechDictation::unavailable);
        dictation.attach(&f.container);   // the screen opens: initialisation starts
        // Checked without waiting: attach() reaches the recogniser before it returns.
        QCOMPARE(f.recognizer->initialisations, 1);
        // True while the answer is still open, so it says that initialisation was begun, not that
        // it succeeded.
        QCOMPARE(dictation.initialised(), true);

        // A press while initialisation runs waits for its answer.
        dictation.toggle();
        QCOMPARE(unavailable.size(), 0);
        Q_EMIT f.recognizer->answered(false);
        // The refusal is reported once, for the press; attach() alone waited for the same answer
        // and adds no signal.
        QTRY_COMPARE(unavailable.size(), 1);
        QVERIFY(f.recognizer->listens.isEmpty());
        QCOMPARE(dictation.available(), false);

        // The next press asks again; this time the microphone is there.
        dictation.toggle();
        // The second initialisation must have been reached before the answer is emitted, or nobody
        // would be waiting for it.
        QTRY_COMPARE(f.recognizer->initialisations, 2);
        Q_EMIT f.recognizer->answered(true);
        QTRY_COMPARE(f.recognizer->listens.size(), 1);
        // Still the one signal from the first refusal.
        QCOMPARE(unavailable.size(), 1);
        QCOMPARE(dictation.available(), true);

        // A yes is kept: stopping and starting again asks nothing more.
        dictation.toggle();
        QTRY_COMPARE(dictation.listening(), false);
        dictation.toggle();
        QTRY_COMPARE(f.recognizer->listens.size(), 2);
        QCOMPARE(f.recognizer->initialisations, 2);
    }

    void failingInitialisationCountsAsUnavailable()
    {
        Fixture f;
        f.recognizer->throwOnInit = true;
        SpeechDictation dictation;
        QSignalSpy ready(&dictation, &SpeechDictation::ready);
        dictation.attach(&f.container);
        Q_EMIT f.recognizer->answered(true);
        // ready is emitted after a failure too, so it means the answer is known; available() tells
        // which answer it was.
        QTRY_COMPARE(ready.size(), 1);
        QCOMPARE(dictation.available(), false);
        // Asked again, and failing again, it still counts as unavailable.
        auto again = dictation.ensureReady();
        QTRY_COMPARE(f.recognizer->initialisations, 2);
        Q_EMIT f.recognizer->answered(true);
        // The recogniser's exception ends inside ensureReady(): its caller gets false and has
        // nothing to catch.
        QCOMPARE(testing::await(std::move(again)), false);
    }

    void dictationReplacesTheTextAndStops()
    {
        Fixture f;
        SpeechDictation dictation;
        QSignalSpy words(&dictation, &SpeechDictation::wordsRecognised);
        dictation.attach(&f.container);
        Q_EMIT f.recognizer->answered(true);
        QTRY_COMPARE(dictation.available(), true);

        dictation.toggle();
        QTRY_COMPARE(f.recognizer->listens.size(), 1);
        QCOMPARE(dictation.listening(), true);
        f.recognizer->listens.first()(QStringLiteral("show"), false);
        f.recognizer->listens.first()(QStringLiteral("show my deals"), false);
        QCOMPARE(words.size(), 2);
        // Each report carries the whole text so far, not the words added since the last one, so a
        // receiver replaces its text.
        QCOMPARE(words.last().first().toString(), QStringLiteral("show my deals"));

        // The button again stops; a final result after that still arrives.
        dictation.toggle();
        // The button calls stop(), not cancel(), which leaves room for the final result checked
        // below.
        QTRY_COMPARE(f.recognizer->stops, 1);
        QCOMPARE(dictation.listening(), false);
        f.recognizer->listens.first()(QStringLiteral("show my deals"), true);
        QCOMPARE(words.size(), 3);

        // The recogniser's own status and errors move the button too.
        dictation.toggle();
        QTRY_COMPARE(f.recognizer->listens.size(), 2);
        f.recognizer->onStatus(speech::kNotListening);
        QCOMPARE(dictation.listening(), false);
        // The status alone turns listening back on, with no press and no new listen() call.
        f.recognizer->onStatus(speech::kListening);
        QCOMPARE(dictation.listening(), true);
        f.recognizer->onError(QStringLiteral("audio device lost"));
        QCOMPARE(dictation.listening(), false);
    }

    void leavingTheScreenCancelsListening()
    {
        Fixture f;
        {
            SpeechDictation dictation;
            dictation.attach(&f.container);
            Q_EMIT f.recognizer->answered(true);
            QTRY_COMPARE(dictation.available(), true);
            dictation.toggle();
            QTRY_COMPARE(f.recognizer->listens.size(), 1);
        }
        // Leaving the inner scope destroys the dictation in mid-session, while the recogniser
        // lives on in the fixture and can count the cancel.
        QCOMPARE(f.recognizer->cancels, 1);
        // A late result of that session reaches nothing.
        f.recognizer->listens.first()(QStringLiteral("late"), true);
    }
};

TAVRIN_TEST_MAIN(ChatScreenTest)

}  // namespace chat_screen_test

#include "chat_screen_test.moc"
