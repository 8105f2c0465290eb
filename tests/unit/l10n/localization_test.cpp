/*
 * Checks the translated texts from their source files up to the sentence a user reads. The
 * catalogue files must be free of problems and agree with the tables built from them, and small
 * broken catalogues written to a temporary folder show that each kind of mistake is reported.
 * Further tests format plurals in English, Kazakh and Russian, exercise the message syntax on
 * patterns of their own, and settle which language a locale name or a user's choice leads to. The
 * tests share no state, so each can run alone. Those on real texts quote the wording, so rewording
 * such a text means changing its row too.
 */
#include "core/config/app_config.h"
#include "l10n/app_localizations.h"
#include "l10n/catalogue.h"
#include "l10n/compiled_texts.h"
#include "l10n/localized_texts.h"
#include "l10n/message_format.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace localization_test {

using l10n::Catalogue;

namespace {
// Fixtures are written with ' for " to stay readable.
QString jsonText(const char* text) { return QString::fromUtf8(text).replace(u'\'', u'"'); }
}  // namespace

using l10n::Message;

class LocalizationTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Checks the real catalogue. The file list is tested first, because a catalogue built from no
    // files would have no problems and no keys, and the remaining checks would pass without
    // looking at anything.
    void compiledCatalogueIsSound()
    {
        const Catalogue& c = Catalogue::compiledIn();
        QVERIFY(!Catalogue::compiledInFiles().isEmpty());
        QVERIFY2(c.problems.isEmpty(), qPrintable(c.problems.join(u'\n')));
        // Keys become QML properties of L: lower camel case, never a helper's name.
        static const QRegularExpression keyShape(QStringLiteral("^[a-z][A-Za-z0-9]*$"));
        // `origin` holds each key once, with the area it came from. A key like outboxPending fits
        // the shape; one that starts with a capital or a digit, or holds an underscore, does not.
        for (const auto& [key, area] : c.origin) {
            QVERIFY2(keyShape.match(key).hasMatch(), qPrintable(key));
            QVERIFY2(!LocalizedTexts::reservedNames.contains(key), qPrintable(key));
        }
        // With as many texts as there are keys, no language falls short of the others. at() throws
        // if a supported language has no table at all.
        for (const QString& language : l10n::supportedLanguages())
            QCOMPARE(c.patterns.at(language).size(), c.origin.size());
    }

    // The application reads tables made from the same files at build time: same keys, same texts.
    void compiledTablesMatchTheCatalogue()
    {
        namespace compiled = l10n::compiled;
        const Catalogue& c = Catalogue::compiledIn();
        QStringList keys;
        for (int i = 0; i < compiled::keyCount; ++i) {
            keys << compiled::keys[i].view().toString();
            // Looks each key up again by its text, so the search must lead back to the very
            // position the key was read from.
            QCOMPARE(compiled::indexOf(keys.last()), i);
        }
        QStringList expected;
        for (const auto& [key, area] : c.origin)
            expected << key;
        // Compares the order as well as the contents: the tables must list the keys in the order
        // in which the catalogue's map yields them.
        QCOMPARE(keys, expected);
        // Unknown and empty keys must give -1, never a neighbour's position, since the result
        // serves as an index into the tables.
        QCOMPARE(compiled::indexOf(u"noSuchKey"), -1);
        QCOMPARE(compiled::indexOf(u""), -1);
        for (int language = 0; language < l10n::supportedLanguages().size(); ++language) {
            // The first index of compiled::patterns is the language's place in
            // supportedLanguages(), so reordering that list without rebuilding the tables would
            // pair texts with the wrong language.
            const auto& texts = c.patterns.at(l10n::supportedLanguages()[language]);
            for (int i = 0; i < compiled::keyCount; ++i) {
                const compiled::Text& text = compiled::patterns[language][i];
                const auto found = texts.find(keys[i]);
                // Presence is compared before the text is read. A failed QCOMPARE leaves the test,
                // so `found` is not dereferenced below when the catalogue lacks the key.
                QCOMPARE(text.present(), found != texts.end());
                if (text.present())
                    QCOMPARE(text.view().toString(), found->second);
            }
        }
    }

    // Each row gives the contents of one or more files and a part of the problem expected from
    // them. An empty problem means that the files must load without any.
    void catalogueProblemsAreFound_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("problem");
        const QString ok = jsonText("{'a': {'en': 'A', 'kk': 'А', 'ru': 'А'}}");
        QTest::newRow("sound") << QStringList{ok} << QString();
        // The same content is written twice, as area0.json and area1.json. The message must name
        // the file that defined the key first, hence "area0".
        QTest::newRow("key in two files") << QStringList{ok, ok} << QStringLiteral("is already defined in area0");
        // A plain JSON reader tends to keep one of two equal keys and say nothing, so the
        // repetition has to be noticed while the text is being read.
        QTest::newRow("key twice in one file")
            << QStringList{jsonText("{'a': {'en': 'A', 'kk': 'А', 'ru': 'А'}, 'a': {'en': 'B', 'kk': 'Б', 'ru': 'Б'}}")}
            << QStringLiteral("appears twice");
        QTest::newRow("missing language") << QStringList{jsonText("{'a': {'en': 'A', 'ru': 'А'}}")}
                                          << QStringLiteral("has no kk text");
        // An empty text counts as a missing one and is reported in the same words.
        QTest::newRow("empty text") << QStringList{jsonText("{'a': {'en': 'A', 'kk': '', 'ru': 'А'}}")}
                                    << QStringLiteral("has no kk text");
        QTest::newRow("other language") << QStringList{jsonText("{'a': {'en': 'A', 'kk': 'А', 'ru': 'А', 'de': 'A'}}")}
                                        << QStringLiteral("unsupported language \"de\"");
        // Placeholders are compared by name and kind with the English text: {nam} in the Russian
        // text gives [nam:text] against [name:text], while the Kazakh text agrees and is not the
        // one named.
        QTest::newRow("placeholder renamed")
            << QStringList{jsonText("{'a': {'en': 'Hi {name}', 'kk': 'Сәлем {name}', 'ru': 'Привет {nam}'}}")}
            << QStringLiteral("(ru) has placeholders [nam:text], English has [name:text]");
        QTest::newRow("placeholder dropped")
            << QStringList{jsonText("{'a': {'en': '{n, plural, other {# x}}', 'kk': 'x', 'ru': '{n, plural, other {# x}}'}}")}
            << QStringLiteral("(kk) has placeholders []");
        // All three languages carry the same pattern, so their placeholders agree and the missing
        // "other" branch is what remains to be reported.
        QTest::newRow("plural without other")
            << QStringList{jsonText("{'a': {'en': '{n, plural, one {# x}}', 'kk': '{n, plural, one {# x}}', 'ru': '{n, plural, one {# x}}'}}")}
            << QStringLiteral("{n} has no \"other\" branch");
        // The inner brace is closed but the outer one is not, so the pattern ends inside the
        // plural.
        QTest::newRow("broken message") << QStringList{jsonText("{'a': {'en': '{n, plural, other {x}', 'kk': 'x', 'ru': 'x'}}")}
                                        << QStringLiteral("does not parse");
        QTest::newRow("not JSON") << QStringList{QStringLiteral("{\"a\": ")} << QStringLiteral("not valid JSON");
        QTest::newRow("entry not an object") << QStringList{jsonText("{'a': 'A'}")}
                                             << QStringLiteral("is not an object of languages");
    }
    void catalogueProblemsAreFound()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, problem);
        // Removes itself and the files in it when the test function ends, on a failed check too.
        QTemporaryDir dir;
        QStringList paths;
        for (int i = 0; i < files.size(); ++i) {
            const QString path = dir.filePath(QStringLiteral("area%1.json").arg(i));
            // Lives for one turn of the loop: its destructor closes the file and writes out what
            // is buffered, so the contents are on disk before load() opens the paths.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(files[i].toUtf8());
            paths << path;
        }
        const Catalogue c = Catalogue::load(paths);
        if (problem.isEmpty()) {
            QVERIFY2(c.problems.isEmpty(), qPrintable(c.problems.join(u'\n')));
        } else {
            // Looks for the expected words anywhere in the joined list, because one mistake may
            // cause further messages. The whole list is printed on failure.
            QVERIFY2(c.problems.join(u'\n').contains(problem), qPrintable(c.problems.join(u'\n')));
        }
    }

    // The rows use real catalogue keys, so they check the wording and the choice of the plural
    // form together. The counts sit at the edges of each language's rules.
    void pluralForms_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("expected");
        const QString pending = QStringLiteral("outboxPending");
        const QString ops = QStringLiteral("workstationWaitingCount");
        const QString positions = QStringLiteral("warehousesPositionsCount");
        const QString photos = QStringLiteral("enquiryZuriPhotosCount");
        auto row = [](const char* name, const char* language, const QString& key, int count, const char* expected) {
            QTest::newRow(name) << QString::fromLatin1(language) << key << count << QString::fromUtf8(expected);
        };
        row("en 1", "en", pending, 1, "1 command waiting to send");
        row("en 0", "en", pending, 0, "0 commands waiting to send");
        row("en 2", "en", pending, 2, "2 commands waiting to send");
        // English looks at the whole number: 21 takes the plural, although the same count takes
        // the singular form in Russian below.
        row("en 21", "en", pending, 21, "21 commands waiting to send");
        row("en no grouping", "en", pending, 12345, "12345 commands waiting to send");
        row("en ops 1", "en", ops, 1, "1 operation");
        row("en ops 3", "en", ops, 3, "3 operations");
        row("en photos", "en", photos, 1, "1 photo attached");
        row("en positions", "en", positions, 7, "7 item positions");
        // Kazakh uses one wording for all these counts, so the expected text is built from the
        // number. 21 and 111 are there because they would be treated specially if the Russian
        // rules were applied by mistake.
        for (int n : {0, 1, 2, 5, 21, 111})
            row(qPrintable(QStringLiteral("kk %1").arg(n)), "kk", pending, n,
                qPrintable(QStringLiteral("%1 команда жіберуді күтіп тұр").arg(n)));
        row("kk ops", "kk", ops, 4, "4 операция");
        row("kk positions", "kk", positions, 1, "1 позиция");
        // Russian: one for 1, 21, 101; few for 2-4, 22; many for 0, 5-9, 11-14, 25, 111.
        for (int n : {1, 21, 101})
            row(qPrintable(QStringLiteral("ru one %1").arg(n)), "ru", pending, n,
                qPrintable(QStringLiteral("%1 команда ожидает отправки").arg(n)));
        // The few form goes by the last digit, 2 to 4, which is why 22 is here and 12 is in the
        // next group: 11 to 14 take the many form whatever their last digit.
        for (int n : {2, 3, 4, 22})
            row(qPrintable(QStringLiteral("ru few %1").arg(n)), "ru", pending, n,
                qPrintable(QStringLiteral("%1 команды ожидают отправки").arg(n)));
        for (int n : {0, 5, 11, 12, 14, 25, 111})
            row(qPrintable(QStringLiteral("ru many %1").arg(n)), "ru", pending, n,
                qPrintable(QStringLiteral("%1 команд ожидают отправки").arg(n)));
        // Messages without a many wording fall back to other.
        row("ru ops one", "ru", ops, 21, "21 операция");
        row("ru ops few", "ru", ops, 3, "3 операции");
        row("ru ops many", "ru", ops, 11, "11 операций");
        row("ru positions many", "ru", positions, 25, "25 позиций");
        row("ru positions few", "ru", positions, 22, "22 позиции");
        // The count leads in every form, as in English.
        row("ru photos", "ru", photos, 5, "5 фото приложено");
        row("ru photos one", "ru", photos, 21, "21 фото приложено");
        row("ru photos few", "ru", photos, 3, "3 фото приложено");
        row("kk photos", "kk", photos, 1, "1 фото тіркелді");
        row("kk photos 12", "kk", photos, 12, "12 фото тіркелді");
    }
    void pluralForms()
    {
        QFETCH(QString, language);
        QFETCH(QString, key);
        QFETCH(int, count);
        QFETCH(QString, expected);
        const auto texts = lookupAppLocalizations(language);
        // The argument has to be called "count", the name the plural patterns of these keys refer
        // to. An argument under another name would not reach the plural.
        QCOMPARE(texts->format(key, {{QStringLiteral("count"), count}}), expected);
    }

    // The named methods take the count directly and must give the same sentence as format() with
    // the key: 2 in Russian is the few form, "2 позиции".
    void namedPluralMethods()
    {
        QCOMPARE(lookupAppLocalizations(QStringLiteral("en"))->outboxPending(1), QStringLiteral("1 command waiting to send"));
        QCOMPARE(lookupAppLocalizations(QStringLiteral("ru"))->warehousesPositionsCount(2),
                 QStringLiteral("2 позиции"));
        QCOMPARE(lookupAppLocalizations(QStringLiteral("kk"))->appTitle(), QStringLiteral("TAVRIN Zazi"));
    }

    void messageSyntax_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QVariantMap>("args");
        QTest::addColumn<QString>("expected");
        QTest::newRow("apostrophe stays") << QStringLiteral("You don't have access to this.") << QVariantMap()
                                          << QStringLiteral("You don't have access to this.");
        QTest::newRow("doubled apostrophe") << QStringLiteral("it''s") << QVariantMap() << QStringLiteral("it's");
        // An apostrophe before a brace opens a quotation, so the first {name} is printed as it
        // stands and the second is replaced. In the first row the apostrophe in "don't" stands
        // before a letter and is plain text.
        QTest::newRow("quoted braces") << QStringLiteral("'{name}' is {name}") << QVariantMap{{"name", "Aigerim"}}
                                       << QStringLiteral("{name} is Aigerim");
        QTest::newRow("missing argument shows its name") << QStringLiteral("Hello {name}") << QVariantMap()
                                                         << QStringLiteral("Hello {name}");
        // 0 belongs to "other" in English, so without the precedence of =0 the result would be "0
        // more".
        QTest::newRow("exact match first") << QStringLiteral("{n, plural, =0 {none} one {one} other {# many}}")
                                           << QVariantMap{{"n", 0}} << QStringLiteral("none");
        // The offset is taken off before the form is chosen and # is printed: 3 - 1 = 2, which is
        // "other", so the text reads "you and 2 more".
        QTest::newRow("offset") << QStringLiteral("{n, plural, offset:1 =1 {just you} other {you and # more}}")
                                << QVariantMap{{"n", 3}} << QStringLiteral("you and 2 more");
        // A count given as text is still read as a number: "1" selects "one" and is not sent to
        // "other".
        QTest::newRow("count as text") << QStringLiteral("{n, plural, one {# x} other {# xs}}") << QVariantMap{{"n", "1"}}
                                       << QStringLiteral("1 x");
        QTest::newRow("select") << QStringLiteral("{kind, select, lead {Lead {name}} other {Deal {name}}}")
                                << QVariantMap{{"kind", "lead"}, {"name", "N"}} << QStringLiteral("Lead N");
        QTest::newRow("select falls back to other") << QStringLiteral("{kind, select, lead {L} other {O}}")
                                                    << QVariantMap{{"kind", "x"}} << QStringLiteral("O");
        // # keeps the value of the enclosing plural even inside a select nested in it: `g` picks
        // the branch, but the number printed is 5.
        QTest::newRow("pound inside select inside plural")
            << QStringLiteral("{n, plural, other {{g, select, f {# женщин} other {# человек}}}}")
            << QVariantMap{{"n", 5}, {"g", "f"}} << QStringLiteral("5 женщин");
        // Digits are grouped when the pattern asks for a number, as here. The next row's bare {x}
        // prints 12345 without a separator, and its # stays a plain character because no plural
        // surrounds it.
        QTest::newRow("number argument grouped") << QStringLiteral("Total {x, number}") << QVariantMap{{"x", 12345.5}}
                                                 << QStringLiteral("Total 12,345.5");
        QTest::newRow("plain number argument") << QStringLiteral("#{x}") << QVariantMap{{"x", 12345}}
                                               << QStringLiteral("#12345");
        // A pattern that does not parse is shown unchanged, even though a value for `name` was
        // supplied; no part of it is filled in.
        QTest::newRow("broken pattern shows as is") << QStringLiteral("Hi {name") << QVariantMap{{"name", "x"}}
                                                    << QStringLiteral("Hi {name");
    }
    void messageSyntax()
    {
        QFETCH(QString, pattern);
        QFETCH(QVariantMap, args);
        QFETCH(QString, expected);
        QCOMPARE(Message::parse(pattern).format(args, QStringLiteral("en")), expected);
    }

    void lookup_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("expected");   // empty: unsupported
        QTest::newRow("en") << "en" << "en";
        QTest::newRow("en_US") << "en_US" << "en";
        QTest::newRow("en-GB") << "en-GB" << "en";
        QTest::newRow("ru_RU") << "ru_RU" << "ru";
        // What follows the language code is ignored, whether it is a region, an encoding or, as in
        // the next row, a script. Upper case makes no difference either.
        QTest::newRow("ru_KZ.UTF-8") << "ru_KZ.UTF-8" << "ru";
        QTest::newRow("kk_Cyrl_KZ") << "kk_Cyrl_KZ" << "kk";
        QTest::newRow("KK upper") << "KK" << "kk";
        QTest::newRow("de_DE") << "de_DE" << "";
        QTest::newRow("C") << "C" << "";
        QTest::newRow("empty") << "" << "";
    }
    void lookup()
    {
        QFETCH(QString, locale);
        QFETCH(QString, expected);
        // The question and the lookup must agree: a locale reported as unsupported is one for
        // which the lookup throws.
        QCOMPARE(isSupportedLocale(locale), !expected.isEmpty());
        if (expected.isEmpty()) {
            try {
                lookupAppLocalizations(locale);
                // Reached just when the lookup returned instead of throwing. An exception of
                // another type is not caught here and fails the test as well.
                QFAIL("unsupported locale accepted");
            } catch (const StateError& e) {
                // The message must quote the locale exactly as it was passed, "de_DE" and not the
                // shortened "de"; for the empty name it holds a pair of quotes with nothing
                // between them.
                QVERIFY(e.message().contains(u'"' + locale + u'"'));
            }
        } else {
            QCOMPARE(lookupAppLocalizations(locale)->localeName(), expected);
        }
    }

    void deprecatedCodesAreReplaced()
    {
        // The old code is replaced and the region dropped in one step: iw_IL gives "he".
        QCOMPARE(canonicalLanguage(QStringLiteral("iw_IL")), QStringLiteral("he"));
        QCOMPARE(canonicalLanguage(QStringLiteral("in")), QStringLiteral("id"));
    }

    void resolvesLanguage_data()
    {
        // "-" stands for no choice at all, which the test turns into std::nullopt, so that an
        // absent choice is not confused with a language text.
        QTest::addColumn<QString>("chosen");   // "-" for none
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("expected");
        QTest::newRow("device Russian") << "-" << "ru_RU" << "ru";
        QTest::newRow("device German") << "-" << "de_DE" << "en";
        QTest::newRow("device Kazakh") << "-" << "kk_KZ" << "kk";
        QTest::newRow("device C") << "-" << "C" << "en";
        QTest::newRow("chosen wins over device") << "kk" << "ru_RU" << "kk";
        // An unsupported choice does not fall back to the device: with "de" chosen on a Russian
        // device the result is "en", not "ru".
        QTest::newRow("chosen unsupported falls back to English") << "de" << "ru_RU" << "en";
    }
    void resolvesLanguage()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, device);
        QFETCH(QString, expected);
        const std::optional<QString> c = chosen == QLatin1String("-") ? std::nullopt : std::optional<QString>(chosen);
        QCOMPARE(resolveLanguage(c, device), expected);
    }
};

TAVRIN_TEST_GUILESS_MAIN(LocalizationTest)

}  // namespace localization_test

#include "localization_test.moc"
