// The decisions of the screen frame, cards and state views.

#include "core/design/icons.h"
#include "core/design/widgets/kit_rules.h"
#include "core/design/widgets/list_selection.h"
#include "core/design/widgets/load_more_trigger.h"
#include "core/presentation/failure_text.h"
#include "l10n/app_localizations.h"
#include "l10n/catalogue.h"
#include "support/test_main.h"

#include <QSignalSpy>
#include <QTest>

namespace kit_rules_test {

class KitRulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initialTab_data()
    {
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("expected");
        QTest::newRow("within") << 1 << 3 << 1;
        QTest::newRow("beyond the end") << 9 << 3 << 2;
        QTest::newRow("negative") << -1 << 3 << 0;
        QTest::newRow("no tabs") << 2 << 0 << 0;
    }
    void initialTab()
    {
        QFETCH(int, asked);
        QFETCH(int, count);
        QFETCH(int, expected);
        QCOMPARE(kit::initialTabIndex(asked, count), expected);
    }

    void statusChip_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QVariant>("intent");
        QTest::addColumn<bool>("shown");
        QTest::newRow("both") << "Open" << QVariant(QStringLiteral("info")) << true;
        QTest::newRow("by index") << "Open" << QVariant(2) << true;
        QTest::newRow("no intent") << "Open" << QVariant() << false;
        QTest::newRow("unknown intent") << "Open" << QVariant(QStringLiteral("purple")) << false;
        QTest::newRow("no label") << "" << QVariant(QStringLiteral("info")) << false;
    }
    void statusChip()
    {
        QFETCH(QString, label);
        QFETCH(QVariant, intent);
        QFETCH(bool, shown);
        QCOMPARE(kit::showsStatusChip(label, intent), shown);
    }

    void statusGlyphs()
    {
        QCOMPARE(kit::statusGlyph(QStringLiteral("success")), 0xF0BE);
        QCOMPARE(kit::statusGlyph(QStringLiteral("warning")), 0xEFD6);
        QCOMPARE(kit::statusGlyph(QStringLiteral("danger")), 0xF8B6);
        QCOMPARE(kit::statusGlyph(QStringLiteral("info")), 0xE88E);
        QCOMPARE(kit::statusGlyph(QStringLiteral("neutral")), 0xE1A1);
    }

    void kpiTileHeight_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("height");
        QTest::newRow("1.0") << 1.0 << 104.0;
        QTest::newRow("1.6") << 1.6 << 136.0;
    }
    void kpiTileHeight()
    {
        QFETCH(double, scale);
        QFETCH(double, height);
        QVERIFY(qFuzzyCompare(kit::kpiTileHeightFor(scale), height));
    }

    void errorView_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("glyph");
        QTest::addColumn<QString>("titleKey");
        QTest::addColumn<QString>("detail");
        const QString generic = QStringLiteral("Something went wrong.");
        QTest::newRow("network, default text") << "network" << "No connection to the server."
                                               << "No connection to the server." << 0xE648 << "errorViewNetwork" << "";
        QTest::newRow("network in Russian, English default text")
            << "network" << "No connection to the server." << QStringLiteral("Нет связи с сервером.") << 0xE648
            << "errorViewNetwork" << "";
        QTest::newRow("server with its own text") << "server" << "x" << generic << 0xF8B6 << "somethingWentWrong" << "x";
        QTest::newRow("server, default text") << "server" << generic << generic << 0xF8B6 << "somethingWentWrong" << "";
        QTest::newRow("not found, default") << "notFound" << "Not found." << "Not found." << 0xEA76 << "errorViewNotFound"
                                            << "";
        QTest::newRow("permission") << "permission" << "No access to Sales Order" << "You don't have access to this."
                                    << 0xE899 << "errorViewPermission" << "No access to Sales Order";
        QTest::newRow("validation keeps its text") << "validation" << "Qty must be positive" << generic << 0xF8B6
                                                   << "somethingWentWrong" << "Qty must be positive";
        QTest::newRow("not a server failure") << "other" << "std::bad_alloc" << generic << 0xF8B6 << "somethingWentWrong"
                                              << "";
    }
    void errorView()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(int, glyph);
        QFETCH(QString, titleKey);
        QFETCH(QString, detail);
        QCOMPARE(kit::errorContent(kind).glyph, glyph);
        QCOMPARE(kit::errorContent(kind).titleKey, titleKey);
        QCOMPARE(kit::errorDetail(kind, message, title), detail);
    }

    // The kit's fixed texts in each language, worded as the product fixes them: the error view's
    // titles, and the general failure text that notices and screens share with it.
    void kitTexts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::newRow("permission") << "permission" << "en" << "You don't have access to this.";
        QTest::newRow("permission, Russian") << "permission" << "ru" << QStringLiteral("У вас нет доступа к этому разделу.");
        QTest::newRow("permission, Kazakh") << "permission" << "kk" << QStringLiteral("Бұл бөлімге қолжетімділік жоқ.");
        QTest::newRow("anything else") << "server" << "en" << "Something went wrong.";
        QTest::newRow("anything else, Russian") << "server" << "ru" << QStringLiteral("Что-то пошло не так.");
        QTest::newRow("anything else, Kazakh") << "server" << "kk" << QStringLiteral("Бір нәрсе дұрыс болмады.");
        QTest::newRow("no connection") << "network" << "en" << "No connection to the server.";
        QTest::newRow("not found") << "notFound" << "en" << "Not found.";
    }
    void kitTexts()
    {
        QFETCH(QString, kind);
        QFETCH(QString, language);
        QFETCH(QString, title);
        const auto l10n = lookupAppLocalizations(language);
        QCOMPARE(l10n->text(kit::errorContent(kind).titleKey), title);
        // A notice of the same failure, or of an error that is no server failure, uses the same words.
        QCOMPARE(errorMessageOf(QString(), kind, *l10n), title);
        if (kind == QLatin1String("server"))
            QCOMPARE(errorMessageOf(QStringLiteral("std::bad_alloc"), QStringLiteral("other"), *l10n), title);
    }

    // One key per fixed text: a second key with the same English words drifts apart in the other
    // languages (Kazakh had two wordings of "Something went wrong.").
    void eachKitTextHasOneKey()
    {
        const auto& english = l10n::Catalogue::compiledIn().patterns.at(QStringLiteral("en"));
        for (const char* kind : {"network", "permission", "notFound", "server"}) {
            const QString key = kit::errorContent(QString::fromLatin1(kind)).titleKey;
            const QString text = english.at(key);
            QStringList keys;
            for (const auto& [other, pattern] : english)
                if (pattern == text)
                    keys << other;
            QVERIFY2(keys == QStringList{key}, qPrintable(text + QStringLiteral(": ") + keys.join(QStringLiteral(", "))));
        }
    }

    void nextPageIsAskedForOncePerPage()
    {
        LoadMoreTrigger trigger;
        // Far from the end: nothing.
        QVERIFY(!trigger.shouldLoadMore(100, 1500, 20, true, false));
        // Within 400 of the end: once.
        QVERIFY(trigger.shouldLoadMore(1100, 1500, 20, true, false));
        QVERIFY(!trigger.shouldLoadMore(1200, 1500, 20, true, false));
        QVERIFY(!trigger.shouldLoadMore(1500, 1500, 20, true, true));
        // The page arrived: the next one is asked for when the reader comes near the end again.
        QVERIFY(!trigger.shouldLoadMore(1300, 3000, 40, true, false));
        QVERIFY(trigger.shouldLoadMore(2700, 3000, 40, true, false));
        // A page that failed ended the list.
        QVERIFY(!trigger.shouldLoadMore(3000, 3000, 40, false, false));
        // A refresh that brings back the same number of rows starts over.
        trigger.reset();
        QVERIFY(trigger.shouldLoadMore(1100, 1500, 20, true, false));
        // A list that fits on the screen asks when it is scrolled (the view calls only then).
        LoadMoreTrigger small;
        QVERIFY(small.shouldLoadMore(0, 0, 3, true, false));
    }

    // A list beside its detail, step by step: "size WxH" (the window), "first KEY" (the list's
    // first row, "" when it has none), "tap KEY", "hide" and "show" (a page pushed over the list and
    // taken off again). After each step the selection, followed by
    // " push" when a tap asks for the row's own page.
    void listBesideDetail_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("wide: the first row once the first page arrives")
            << QStringList{"size 1024x600", "first ", "first SO-1", "first SO-9"}
            << QStringList{"", "", "SO-1", "SO-1"};
        QTest::newRow("wide: a tap selects without pushing")
            << QStringList{"size 1280x800", "first SO-1", "tap SO-2", "tap SO-2"}
            << QStringList{"", "SO-1", "SO-2", "SO-2"};
        QTest::newRow("1024x599 is narrow: nothing selected, a tap pushes")
            << QStringList{"size 1024x599", "first SO-1", "tap SO-2"} << QStringList{"", "", " push"};
        QTest::newRow("1023x600 is narrow") << QStringList{"size 1023x600", "first SO-1"} << QStringList{"", ""};
        QTest::newRow("wide and empty: nothing selected") << QStringList{"size 1280x800", "first "}
                                                          << QStringList{"", ""};
        QTest::newRow("kept through new filters, a narrow window and back")
            << QStringList{"size 1280x800", "first SO-1", "tap SO-2", "first ", "first SO-7", "size 400x800",
                           "tap SO-3", "size 1280x800"}
            << QStringList{"", "SO-1", "SO-2", "SO-2", "SO-2", "SO-2", "SO-2 push", "SO-2"};
        QTest::newRow("narrow, then wide: the first row") << QStringList{"size 400x800", "first SO-1", "size 1024x600"}
                                                          << QStringList{"", "", "SO-1"};
        QTest::newRow("covered: nothing by itself until shown")
            << QStringList{"hide", "size 1280x800", "first SO-1", "show"} << QStringList{"", "", "", "SO-1"};
        QTest::newRow("covered: a chosen row stays") << QStringList{"size 1280x800", "first SO-1", "tap SO-2", "hide", "show"}
                                                     << QStringList{"", "SO-1", "SO-2", "SO-2", "SO-2"};
    }
    void listBesideDetail()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, expected);
        ListSelection selection;
        QStringList seen;
        for (const QString& step : steps) {
            const QString verb = step.section(QLatin1Char(' '), 0, 0);
            const QString arg = step.section(QLatin1Char(' '), 1);
            bool pushed = false;
            if (verb == QLatin1String("size"))
                selection.setWindowSize(QSizeF(arg.section(QLatin1Char('x'), 0, 0).toDouble(),
                                               arg.section(QLatin1Char('x'), 1, 1).toDouble()));
            else if (verb == QLatin1String("hide") || verb == QLatin1String("show"))
                selection.setShown(verb == QLatin1String("show"));
            else if (verb == QLatin1String("first"))
                selection.setFirstKey(arg);
            else
                pushed = selection.open(arg);
            seen << selection.selection() + (pushed ? QStringLiteral(" push") : QString());
        }
        QCOMPARE(seen, expected);
    }

    void wideChangesOnlyAcrossTheLine()
    {
        ListSelection selection;
        QSignalSpy wide(&selection, &ListSelection::wideChanged);
        selection.setWindowSize(QSizeF(1280, 800));
        selection.setWindowSize(QSizeF(1300, 820));  // a resize that stays wide rebuilds nothing
        selection.setWindowSize(QSizeF(1024, 599));
        QCOMPARE(wide.count(), 2);
        QVERIFY(!selection.wide());
    }
};

TAVRIN_TEST_GUILESS_MAIN(KitRulesTest)

}  // namespace kit_rules_test

#include "kit_rules_test.moc"
