// The search field's history, the pause before it reports, and the flying title's rules.
#include "core/config/config_providers.h"
#include "core/design/motion_singleton.h"
#include "core/design/widgets/debouncer.h"
#include "core/design/widgets/hero_titles.h"
#include "core/di/container.h"
#include "core/di/qml_bridge.h"
#include "core/search/recent_searches.h"
#include "support/test_support.h"
#include "support/test_main.h"
#include "support/test_metatypes.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>
#include <optional>

namespace search_field_test {

namespace {

// A search field with history "leads" in a window, over a private preferences file.
struct FieldFixture {
    // Declared first because the preferences below are opened from the default path as the next
    // member is built. Members are destroyed in reverse order, so this one outlives everything
    // that may still use the file.
    testing::TempConfigHome home;
    std::shared_ptr<Preferences> preferences = Preferences::open(Preferences::defaultPath());
    // The engine is given a pointer to this container, so the container stands above it and is
    // destroyed after it.
    di::Container container;
    QQmlEngine engine;
    QQuickWindow window;
    // Time moves only through advance(), so a pause passes at once and on demand, with no real
    // waiting.
    ManualClock clock;
    // Owned by the fixture and deleted in its destructor, before the clock, window and engine that
    // it refers to are destroyed. The window's content item is only its visual parent and doesn't
    // own it.
    QQuickItem* field = nullptr;
    std::unique_ptr<QSignalSpy> reports;

    // An empty key makes a field without history. The key reaches only the field: history() and
    // record() below stay with "leads" whatever is passed here.
    explicit FieldFixture(const QString& historyKey = QStringLiteral("leads"))
    {
        container.overrideWithValue(sharedPreferencesProvider, preferences);
        engine.addImportPath(QStringLiteral("qrc:/"));
        di::attachContainer(&engine, &container);
        QQmlComponent component(&engine);
        // The URL gives the inline source a name ending in .qml, so its warnings carry a file and
        // line that the pattern set in init() can match.
        component.setData("import Tavrin\nAppSearchField { width: 360 }", QUrl(QStringLiteral("qrc:/test/F.qml")));
        // Creation is split in two so that the key and the clock are set before completeCreate()
        // runs the completion handlers. A field completed first would start without either.
        field = qobject_cast<QQuickItem*>(component.beginCreate(engine.rootContext()));
        if (!field)
            qWarning() << component.errorString();
        field->setProperty("historyKey", historyKey);
        field->setProperty("clock", QVariant::fromValue(&clock));
        component.completeCreate();
        // Made only after creation is complete, so a signal sent while the field is being set up
        // isn't counted as a report.
        reports = std::make_unique<QSignalSpy>(field, SIGNAL(changed(QString)));
        window.resize(480, 400);
        // Without a place in the window's item tree the field would get no focus, key events or
        // clicks.
        field->setParentItem(window.contentItem());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    ~FieldFixture() { delete field; }

    // The inner item that takes the keyboard focus and holds the text and cursor, as opposed to
    // the search field around it.
    QQuickItem* input() const { return field->property("field").value<QQuickItem*>(); }
    bool stripShown() const { return field->property("stripShown").toBool(); }
    QStringList history() { return container.read(recentSearchesProvider(QStringLiteral("leads"))); }
    // Writes straight to the provider, past the field, so a test can fill the history without
    // typing.
    void record(const QString& text) { container.notifier(recentSearchesProvider(QStringLiteral("leads")))->record(text); }
    void focus() { input()->forceActiveFocus(); }
    // Sends one key click for each character, carrying the text itself with an unknown key code,
    // so Cyrillic works as well as Latin. The events go to the window's focus item, so focus() has
    // to come first.
    void type(const QString& text)
    {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, &window, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    // Walks the tree depth first and returns matches in child order, which lets tests index the
    // chips. isVisible() is false under a hidden parent too, so the chips of a hidden strip aren't
    // found.
    QList<QQuickItem*> named(const QString& name, QQuickItem* root = nullptr) const
    {
        QList<QQuickItem*> out;
        root = root ? root : field;
        if (root->objectName() == name && root->isVisible())
            out << root;
        for (QQuickItem* child : root->childItems())
            out << named(name, child);
        return out;
    }
    // Aims at the centre in scene coordinates. An item that has no size or place yet would send
    // the click to the wrong spot, so callers wait for the layout first.
    void click(QQuickItem* item)
    {
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&window, Qt::LeftButton, {}, centre.toPoint());
    }
};

}  // namespace

class SearchFieldTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        MotionSingleton::instance()->setReducedMotion(true);
        // Qt clears these patterns after each test function, so the call belongs here and not in a
        // one-time setup. With it a QML warning that names a file and line fails the test.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("\\.qml:\\d+")));
    }
    void cleanup() { MotionSingleton::instance()->setReducedMotion(false); }

    void focusInAnEmptyFieldShowsTheHistory()
    {
        FieldFixture f;
        f.record(QStringLiteral("Asel"));
        f.record(QStringLiteral("шкаф"));
        // The history has entries by now, but they alone don't open the strip: focus is needed
        // too.
        QVERIFY(!f.stripShown());
        f.focus();
        QVERIFY(f.stripShown());
        const auto chips = f.named(QStringLiteral("recentChip"));
        QCOMPARE(chips.size(), 2);
        // Newest first: "шкаф" was recorded after "Asel".
        QCOMPARE(chips[0]->property("text").toString(), QStringLiteral("шкаф"));
        QCOMPARE(chips[1]->property("text").toString(), QStringLiteral("Asel"));
        QCOMPARE(f.named(QStringLiteral("clearHistoryButton")).size(), 1);

        // One character hides the strip; emptying the field brings it back.
        f.type(QStringLiteral("a"));
        QVERIFY(!f.stripShown());
        QTest::keyClick(&f.window, Qt::Key_Backspace);
        QVERIFY(f.stripShown());
    }

    void aChipFillsTheFieldReportsAtOnceAndMovesToTheFront()
    {
        FieldFixture f;
        f.record(QStringLiteral("Asel"));
        f.record(QStringLiteral("шкаф"));
        f.focus();
        QTRY_COMPARE(f.named(QStringLiteral("recentChip")).size(), 2);
        // The flow places the chips on its next polish.
        QTRY_VERIFY(f.named(QStringLiteral("recentChip"))[1]->x() > 0);
        // The second chip is the older entry, "Asel". Until it has moved right of x = 0 it may lie
        // under the first, and a click would land on the wrong one.
        auto* chip = f.named(QStringLiteral("recentChip"))[1];
        f.click(chip);
        QCOMPARE(f.reports->size(), 1);
        QCOMPARE(f.reports->at(0).at(0).toString(), QStringLiteral("Asel"));
        QCOMPARE(f.field->property("text").toString(), QStringLiteral("Asel"));
        // The cursor stands behind the last of the four letters.
        QCOMPARE(f.input()->property("cursorPosition").toInt(), 4);
        QCOMPARE(f.history(), (QStringList{"Asel", "шкаф"}));
        QVERIFY(!f.input()->hasActiveFocus());
        QVERIFY(!f.stripShown());
        // Goes well past the pause, to show that the immediate report left no delayed one behind.
        f.clock.advance(1000);
        QCOMPARE(f.reports->size(), 1);
    }

    void clearHistoryEmptiesTheScope()
    {
        FieldFixture f;
        f.record(QStringLiteral("Asel"));
        f.focus();
        QTRY_VERIFY(!f.named(QStringLiteral("clearHistoryButton")).isEmpty());
        QTRY_VERIFY(f.named(QStringLiteral("clearHistoryButton"))[0]->height() > 0);
        f.click(f.named(QStringLiteral("clearHistoryButton"))[0]);
        QVERIFY(f.history().isEmpty());
        QVERIFY(!f.stripShown());
    }

    // Both ways of finishing keep a text of four letters. A single character or three blanks leave
    // the history empty.
    void submitAndFocusLossRecord_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("submit");
        QTest::addColumn<QStringList>("history");
        QTest::newRow("submit") << "Стол" << true << QStringList{"Стол"};
        QTest::newRow("focus loss") << "Стол" << false << QStringList{"Стол"};
        QTest::newRow("one character submitted") << "a" << true << QStringList{};
        QTest::newRow("one character, focus loss") << "a" << false << QStringList{};
        QTest::newRow("blank") << "   " << true << QStringList{};
    }
    void submitAndFocusLossRecord()
    {
        QFETCH(QString, typed);
        QFETCH(bool, submit);
        QFETCH(QStringList, history);
        FieldFixture f;
        f.focus();
        f.input()->setProperty("text", typed);
        if (submit)
            QTest::keyClick(&f.window, Qt::Key_Return);
        else
            f.input()->setFocus(false);
        QCOMPARE(f.history(), history);
    }

    void withoutHistoryKeyNothingIsKeptOrShown()
    {
        FieldFixture f{QString()};
        // Puts an entry in the "leads" scope, so the strip would have something to show if the
        // field fell back to that scope.
        f.record(QStringLiteral("Asel"));
        f.focus();
        QVERIFY(!f.stripShown());
        f.type(QStringLiteral("Стол"));
        QTest::keyClick(&f.window, Qt::Key_Return);
        f.input()->setFocus(false);
        QCOMPARE(f.history(), QStringList{"Asel"});
        // By now four letters, Return and the loss of focus have passed. Together they give one
        // report: a missing history key doesn't stop reporting.
        f.clock.advance(300);
        QCOMPARE(f.reports->size(), 1);
    }

    void manualClockRunsDueCallbacksInOrder()
    {
        ManualClock clock;
        QStringList ran;
        clock.schedule(30, [&] { ran << "b"; });
        const int dropped = clock.schedule(10, [&] { ran << "x"; });
        // "a" runs at 10 and schedules "a2" five later, at 15. That is still inside the same
        // advance(15), so both run in it, while "b" waits for 30. A callback's delay therefore
        // counts from its own due time, not from the end of the advance.
        clock.schedule(10, [&] { ran << "a"; clock.schedule(5, [&] { ran << "a2"; }); });
        clock.cancel(dropped);
        clock.advance(15);
        QCOMPARE(ran, (QStringList{"a", "a2"}));
        QCOMPARE(clock.now(), 15);
        clock.advance(15);
        QCOMPARE(ran, (QStringList{"a", "a2", "b"}));
        QCOMPARE(clock.pendingCount(), 0);
    }

    void debouncerWithoutClockUsesTheEventLoop()
    {
        Debouncer d;
        d.setInterval(20);
        QSignalSpy fired(&d, &Debouncer::fired);
        d.push(QStringLiteral("a"));
        // Replaces the waiting "a", so only one signal comes, with the latest text.
        d.push(QStringLiteral("ab"));
        QVERIFY(d.pending());
        QTRY_COMPARE_WITH_TIMEOUT(fired.size(), 1, 5000);
        QCOMPARE(fired.at(0).at(0).toString(), QStringLiteral("ab"));
        QVERIFY(!d.pending());
        d.push(QStringLiteral("abc"));
        d.cancel();
        // Five times the interval, enough for a push that survived cancel() to show itself.
        testing::spin(100);
        QCOMPARE(fired.size(), 1);
    }

    // The rows fit one rule: a missing limit counts as 1 in the comparison, the larger side wins,
    // and a tie goes to the upper title. Lower 1 against upper none is 1 against 1, so the result
    // is the upper's none. Lower 2 against none is 2 against 1, so 2 wins.
    void flightLineLimit_data()
    {
        QTest::addColumn<std::optional<int>>("lower");
        QTest::addColumn<std::optional<int>>("upper");
        QTest::addColumn<std::optional<int>>("flying");
        const std::optional<int> none;
        QTest::newRow("card 2, header none") << std::optional<int>(2) << none << std::optional<int>(2);
        QTest::newRow("both none") << none << none << none;
        QTest::newRow("card 1, header none: equal, the upper's") << std::optional<int>(1) << none << none;
        QTest::newRow("card none, header 1: equal, the upper's") << none << std::optional<int>(1) << std::optional<int>(1);
        QTest::newRow("upper larger") << std::optional<int>(2) << std::optional<int>(3) << std::optional<int>(3);
        QTest::newRow("equal") << std::optional<int>(2) << std::optional<int>(2) << std::optional<int>(2);
    }
    void flightLineLimit()
    {
        QFETCH(std::optional<int>, lower);
        QFETCH(std::optional<int>, upper);
        QFETCH(std::optional<int>, flying);
        QCOMPARE(hero::flightLineLimit(lower, upper), flying);
    }

    void flightStyleRunsFromTheLowerToTheUpperTitle()
    {
        TextStyle card;
        card.size = 16;
        card.weight = 500;
        card.lineHeight = 24;
        card.rgba = 0xFF000000;
        TextStyle header;
        header.size = 28;
        header.weight = 400;
        header.lineHeight = 36;
        header.rgba = 0xFFFFFFFF;
        QCOMPARE(hero::lerpStyle(card, header, 0).size, 16.0);
        QCOMPARE(hero::lerpStyle(card, header, 1).size, 28.0);
        const TextStyle mid = hero::lerpStyle(card, header, 0.5);
        QCOMPARE(mid.size, 22.0);
        QCOMPARE(mid.weight, 450);
        QCOMPARE(mid.lineHeight, 30.0);
        QCOMPARE(qAlpha(mid.rgba), 255);
        // Halfway from 0 to 255 is 127.5, which rounds up to 128.
        QCOMPARE(qRed(mid.rgba), 128);
        // A position beyond 1 is held at the upper title's style: going on in a line would give 16
        // + 2 * 12 = 40.
        QCOMPARE(hero::lerpStyle(card, header, 2).size, 28.0);
    }
};

TAVRIN_TEST_MAIN(SearchFieldTest)

}  // namespace search_field_test

#include "search_field_test.moc"
