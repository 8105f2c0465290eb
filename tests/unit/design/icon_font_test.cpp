#include "core/design/app_fonts.h"
#include "core/design/app_typography.h"
#include "core/design/icons.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QFontDatabase>
#include <QDirIterator>
#include <QMetaEnum>
#include <QPainterPath>
#include <QRawFont>
#include <QRegularExpression>
#include <QTest>

namespace icon_font_test {

class IconFontTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bundledFontsLoad()
    {
        QVERIFY(registerAppFonts());
        const auto families = QFontDatabase::families();
        QVERIFY(families.contains(QStringLiteral("Inter")));
        QVERIFY(families.contains(iconFontFamily(false)));
        QVERIFY(families.contains(iconFontFamily(true)));
        const auto styles = QFontDatabase::styles(QStringLiteral("Inter"));
        QVERIFY(styles.contains(QStringLiteral("Regular")));
        QVERIFY(styles.contains(QStringLiteral("Medium")));
        QVERIFY(styles.contains(QStringLiteral("Semi Bold")) || styles.contains(QStringLiteral("SemiBold")));
    }

    // Figures that stand in columns are drawn in the tabular copy of Inter: every figure as wide as
    // the others, where plain Inter's "1" is narrower than its "0".
    void tabularStylesDrawEvenFigures_data()
    {
        QTest::addColumn<QString>("style");
        for (const char* name : {"bodyMedium", "labelMedium", "titleSmall", "displaySmall"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void tabularStylesDrawEvenFigures()
    {
        QFETCH(QString, style);
        QVERIFY(registerAppFonts());
        const TextStyle plain = AppTypography::style(style, false);
        TextStyle figures = AppTypography::tabular(plain);
        QCOMPARE(QFontInfo(figures.font()).family(), AppTypography::tabularFontFamily);
        const QFontMetricsF even(figures.font());
        for (const QChar digit : QStringLiteral("123456789"))
            QVERIFY2(qAbs(even.horizontalAdvance(digit) - even.horizontalAdvance(QLatin1Char('0'))) < 0.05,
                     qPrintable(QString(digit)));
        if (!plain.tabular) {
            QCOMPARE(QFontInfo(plain.font()).family(), AppTypography::fontFamily);
            const QFontMetricsF proportional(plain.font());
            QVERIFY(proportional.horizontalAdvance(QLatin1Char('1')) < proportional.horizontalAdvance(QLatin1Char('0')));
        }
        QCOMPARE(QFontInfo(figures.font()).weight(), QFontInfo(plain.font()).weight());
    }

    // A run of figures between Latin or Cyrillic words keeps the tabular family: the font database
    // picks a family per script, so a copy the run's script is missing from would be passed over.
    void tabularFiguresKeepTheirWidthInsideWords_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("text");
        const QString latin = QStringLiteral("Qty %1 pcs"), russian = QStringLiteral("Кол-во %1 шт"),
                      kazakh = QStringLiteral("Саны %1 дана, қойма");
        for (const char* name : {"bodySmall", "labelMedium", "titleSmall"}) {
            QTest::addRow("%s latin", name) << QString::fromLatin1(name) << latin;
            QTest::addRow("%s russian", name) << QString::fromLatin1(name) << russian;
            QTest::addRow("%s kazakh", name) << QString::fromLatin1(name) << kazakh;
        }
    }
    void tabularFiguresKeepTheirWidthInsideWords()
    {
        QFETCH(QString, style);
        QFETCH(QString, text);
        QVERIFY(registerAppFonts());
        const TextStyle plain = AppTypography::style(style, false);
        const QFontMetricsF proportional(plain.font()), even(AppTypography::tabular(plain).font());
        const QString ones = text.arg(QStringLiteral("1111")), eights = text.arg(QStringLiteral("8888"));
        QVERIFY(proportional.horizontalAdvance(ones) < proportional.horizontalAdvance(eights) - 1);
        QVERIFY2(qAbs(even.horizontalAdvance(ones) - even.horizontalAdvance(eights)) < 0.05,
                 qPrintable(QStringLiteral("%1 against %2").arg(even.horizontalAdvance(ones)).arg(even.horizontalAdvance(eights))));
    }

    // Inter is drawn from the very files the application carries, whether the system offers the same
    // files (then they are not registered twice) or not (then the carried ones serve).
    void interIsDrawnFromTheCarriedFaces_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("weight");
        QTest::newRow("regular") << QStringLiteral(":/fonts/Inter-Regular.otf") << 400;
        QTest::newRow("medium") << QStringLiteral(":/fonts/Inter-Medium.otf") << 500;
        QTest::newRow("semibold") << QStringLiteral(":/fonts/Inter-SemiBold.otf") << 600;
    }
    void interIsDrawnFromTheCarriedFaces()
    {
        QFETCH(QString, file);
        QFETCH(int, weight);
        QVERIFY(registerAppFonts());
        QFile carried(file);
        QVERIFY(carried.open(QIODevice::ReadOnly));
        const QByteArray carriedHead = AppFonts::sfntTable(carried.readAll(), "head");
        QCOMPARE(carriedHead.size(), 54);
        QFont request;
        request.setFamilies({AppTypography::fontFamily});
        request.setWeight(QFont::Weight(weight));
        request.setStyleStrategy(QFont::NoFontMerging);
        const QRawFont drawn = QRawFont::fromFont(request);
        QCOMPARE(drawn.familyName(), AppTypography::fontFamily);
        QCOMPARE(drawn.fontTable("head"), carriedHead);
    }

    // The table directory is read from outside bytes (files on disk): a short or damaged file gives
    // no table rather than a read past its end.
    void sfntTablesAreFoundOnlyInsideTheFile_data()
    {
        QFile file(QStringLiteral(":/fonts/Inter-Regular.otf"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray font = file.readAll();
        const auto [offset, length] = AppFonts::sfntTableRange(font, "head");
        QVERIFY(length > 0);
        QByteArray pastTheEnd = font.left(offset + length - 1);
        QByteArray hugeLength = font;
        for (qsizetype i = 12; i + 16 <= 12 + 16 * 20; i += 16)
            if (hugeLength.mid(i, 4) == "head")
                hugeLength.replace(i + 12, 4, QByteArray("\xff\xff\xff\xf0", 4));

        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("tag");
        QTest::addColumn<int>("size");
        QTest::newRow("head of a whole file") << font << QByteArray("head") << 54;
        QTest::newRow("a tag the file lacks") << font << QByteArray("glyf") << 0;
        QTest::newRow("not a tag") << font << QByteArray("hea") << 0;
        QTest::newRow("directory cut short") << font.left(40) << QByteArray("head") << 0;
        QTest::newRow("table past the end") << pastTheEnd << QByteArray("head") << 0;
        QTest::newRow("length past the end") << hugeLength << QByteArray("head") << 0;
        QTest::newRow("not a font") << QByteArray("just some text, not a font at all") << QByteArray("head") << 0;
        QTest::newRow("empty") << QByteArray() << QByteArray("head") << 0;
    }
    void sfntTablesAreFoundOnlyInsideTheFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, tag);
        QFETCH(int, size);
        const QByteArray table = AppFonts::sfntTable(bytes, tag);
        QCOMPARE(table.size(), size);
        if (size > 0)  // the "head" magic number
            QCOMPARE(table.mid(12, 4), QByteArray("\x5f\x0f\x3c\xf5", 4));
    }

    void everyIconOfTheTableIsInBothInstances_data()
    {
        QTest::addColumn<bool>("filled");
        QTest::newRow("fill 0") << false;
        QTest::newRow("fill 1") << true;
    }
    void everyIconOfTheTableIsInBothInstances()
    {
        QFETCH(bool, filled);
        QFile file(iconFontPath(filled));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QRawFont font(file.readAll(), 24);
        QVERIFY(font.isValid());
        const QMetaEnum glyphs = QMetaEnum::fromType<Icons::Glyph>();
        QVERIFY(glyphs.keyCount() > 0);
        for (int i = 0; i < glyphs.keyCount(); ++i) {
            const uint cp = uint(glyphs.value(i));
            QVERIFY2(font.supportsCharacter(cp), glyphs.key(i));
        }
    }

    // Screens and tables also name glyphs by bare code point (0xE8B8); each of those must draw too.
    void everyCodePointInTheSourcesIsInBothInstances()
    {
        QFile a(iconFontPath(false)), b(iconFontPath(true));
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        const QRawFont empty(a.readAll(), 24), filled(b.readAll(), 24);
        static const QRegularExpression literal(QStringLiteral("\\b0[xX]([0-9A-Fa-f]{4})\\b"));
        QDirIterator it(QStringLiteral(TAVRIN_SOURCE_DIR "/src"), {QStringLiteral("*.qml"), QStringLiteral("*.cpp"),
                                                                    QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        int checked = 0;
        while (it.hasNext()) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
            for (auto m = literal.globalMatch(text); m.hasNext();) {
                const uint cp = m.next().captured(1).toUInt(nullptr, 16);
                // The icon font's glyphs live in the private use area.
                if (cp < 0xE000 || cp > 0xF8FF)
                    continue;
                const QString where = file.fileName() + QStringLiteral(": 0x") + QString::number(cp, 16);
                QVERIFY2(empty.supportsCharacter(cp), qPrintable(where));
                QVERIFY2(filled.supportsCharacter(cp), qPrintable(where));
                ++checked;
            }
        }
        QVERIFY(checked > 0);
    }

    // QML names icons only through the icon names (Icon.Settings): a raw glyph code in a screen is
    // a glyph nobody can read and no test of the table covers.
    void qmlNamesIconsOnlyByName()
    {
        static const QRegularExpression rawGlyph(
            QStringLiteral("\\b0[xX](?:[Ee][0-9A-Fa-f]{3}|[Ff][0-8][0-9A-Fa-f]{2})\\b|\\\\u[EeFf][0-9A-Fa-f]{3}"));
        QDirIterator it(QStringLiteral(TAVRIN_SOURCE_DIR "/src"), {QStringLiteral("*.qml")}, QDir::Files,
                        QDirIterator::Subdirectories);
        QStringList found;
        int files = 0;
        while (it.hasNext()) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            ++files;
            const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
            for (int i = 0; i < lines.size(); ++i) {
                if (rawGlyph.match(lines[i]).hasMatch())
                    found << QStringLiteral("%1:%2: %3").arg(file.fileName()).arg(i + 1).arg(lines[i].trimmed());
            }
        }
        QVERIFY(files > 0);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    void theInstancesDifferInFill()
    {
        // The filled instance draws a solid shape where the other draws an outline.
        QFile a(iconFontPath(false)), b(iconFontPath(true));
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        const QRawFont empty(a.readAll(), 48), filled(b.readAll(), 48);
        const auto glyph = empty.glyphIndexesForString(QString(QChar(char16_t(Icons::Info))));
        const auto glyphFilled = filled.glyphIndexesForString(QString(QChar(char16_t(Icons::Info))));
        QVERIFY(!glyph.isEmpty() && !glyphFilled.isEmpty());
        QVERIFY(empty.pathForGlyph(glyph[0]) != filled.pathForGlyph(glyphFilled[0]));
    }
};

TAVRIN_TEST_MAIN(IconFontTest)

}  // namespace icon_font_test

#include "icon_font_test.moc"
