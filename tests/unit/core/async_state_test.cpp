// The one rule by which a screen or a block picks the state its StateView shows.

#include "core/api/frappe_exception.h"
#include "core/presentation/async_state.h"
#include "support/test_main.h"

#include <QTest>

// Qt needs the type registered before it can be a test column, and the macro has to stand at
// global scope, outside the test namespace.
Q_DECLARE_METATYPE(AsyncState::Facts)

namespace async_state_test {

using Facts = AsyncState::Facts;

// Pins the order in which facts outrank each other when a phase is chosen, then checks that a
// mirrored state and a container value lead to the same phase. Rows name only the facts that
// matter, and the others keep the defaults of Facts; asked must default to true, or the rows that
// omit it would all give "start".
class AsyncStateTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void decide_data()
    {
        QTest::addColumn<Facts>("facts");
        QTest::addColumn<QString>("phase");
        const auto row = [](const char* name, Facts facts, const char* phase) {
            QTest::newRow(name) << facts << QString::fromLatin1(phase);
        };
        row("nothing asked yet", {.asked = false}, "start");
        // Not having asked outranks everything else, including a value and an error left by an
        // earlier read.
        row("nothing asked, whatever a read left", {.asked = false, .hasValue = true, .hasError = true}, "start");
        row("the first read", {.loading = true}, "loading");
        row("a value", {.hasValue = true}, "content");
        row("a value that shows nothing", {.hasValue = true, .empty = true}, "empty");
        row("a failed read", {.hasError = true}, "error");
        // By default an error hides the value beneath it; the keepsShownData rows below turn this
        // round.
        row("a failed read over a value", {.hasValue = true, .hasError = true}, "error");
        row("read again with the value kept", {.loading = true, .hasValue = true}, "content");
        row("read again, nothing on hand", {.loading = true, .hasValue = false}, "loading");
        row("kept data: a failed reload", {.hasValue = true, .hasError = true, .keepsShownData = true}, "content");
        // Keeping shown data needs data to keep: without hasValue the error is shown after all.
        row("kept data: a first read that failed", {.hasError = true, .keepsShownData = true}, "error");
        // Keeping data only sets the error aside. The value then goes through the usual choice
        // between content and empty.
        row("kept data, empty: a failed reload",
            {.hasValue = true, .hasError = true, .empty = true, .keepsShownData = true}, "empty");
        // Three facts together hold the error on screen: a read is running, it is a retry, and the
        // error is what is shown now. This avoids a flicker from error to loading and back.
        row("the error stays until the retry answers",
            {.loading = true, .retrying = true, .showsError = true}, "error");
        row("the error stays over data from before the failure",
            {.loading = true, .hasValue = true, .retrying = true, .showsError = true}, "error");
        // Once loading is over, retrying and showsError no longer count and the new answer
        // decides.
        row("a retry that answered with data", {.hasValue = true, .retrying = true, .showsError = true}, "content");
        row("a retry that failed again", {.hasError = true, .retrying = true, .showsError = true}, "error");
        row("a read that is no retry replaces the error",
            {.loading = true, .retrying = false, .showsError = true}, "loading");
        // With showsError unset there is no error to hold, so retrying changes nothing and the
        // kept value wins over loading.
        row("a retry over content keeps the content", {.loading = true, .hasValue = true, .retrying = true}, "content");
        row("a retry over the placeholder", {.loading = true, .retrying = true}, "loading");
    }
    void decide()
    {
        QFETCH(Facts, facts);
        QFETCH(QString, phase);
        QCOMPARE(AsyncState::decide(facts), phase);
    }

    // A state mirrored from a read gives the same phase as its facts.
    void phaseOfAState_data()
    {
        QTest::addColumn<bool>("loading");
        QTest::addColumn<bool>("hasValue");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<QString>("phase");
        QTest::newRow("loading") << true << false << false << false << "loading";
        QTest::newRow("reloading") << true << true << false << false << "content";
        QTest::newRow("empty") << false << true << false << true << "empty";
        QTest::newRow("failed over a value") << false << true << true << false << "error";
    }
    void phaseOfAState()
    {
        QFETCH(bool, loading);
        QFETCH(bool, hasValue);
        QFETCH(bool, fails);
        QFETCH(bool, empty);
        QFETCH(QString, phase);
        AsyncState state;
        // A null exception pointer stands for no failure, so the three arguments cover every row.
        state.apply(loading, hasValue, fails ? std::make_exception_ptr(NetworkFailure()) : nullptr);
        QCOMPARE(state.phase(empty), phase);
        // Builds the same situation as a container value. Failure is tested first, then loading; a
        // row with neither becomes data, so such a row must have hasValue set to be consistent
        // with the state above.
        const di::AsyncValue<int> value = fails      ? di::AsyncValue<int>::error(std::make_exception_ptr(NetworkFailure()),
                                                                                 hasValue ? std::optional<int>(1) : std::nullopt)
                                          : loading ? di::AsyncValue<int>::loading(hasValue ? std::optional<int>(1) : std::nullopt)
                                                    : di::AsyncValue<int>::data(1);
        QCOMPARE(AsyncState::decide(AsyncState::factsOf(value, empty)), phase);
    }
};

TAVRIN_TEST_GUILESS_MAIN(AsyncStateTest)

}  // namespace async_state_test

#include "async_state_test.moc"
