/*
 * Pins the palette, status colours and type scale to literal values in both brightnesses, then
 * checks that the live theme object arrives at those same values. The table tests read the static
 * themes directly. The later ones drive a fresh ThemeSingleton, which starts light, and read its
 * properties after setDark() or setTextScale(). How soon those values hold depends on the shared
 * motion setting: with reduced motion a switch is complete when setDark() returns, otherwise it
 * runs through an animation that the test has to wait for.
 */
#include "core/design/app_theme.h"
#include "core/design/app_typography.h"
#include "core/design/motion_singleton.h"
#include "core/design/status_colors.h"
#include "core/design/theme_singleton.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QSignalSpy>
#include <QTest>

// Lets ThemeColor travel through the QVariant-based test table of brandColors. The macro has to
// stand in the global namespace, and before the first use of the type as a column.
Q_DECLARE_METATYPE(ThemeColor)

namespace theme_test {

class ThemeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The motion setting lives in a singleton and outlasts a test. Some tests here turn it on and
    // don't turn it back, so each test starts by clearing it; otherwise the 200 ms switch test
    // could find no animation, depending on the order.
    void init() { MotionSingleton::instance()->setReducedMotion(false); }

    // Colours are written as 0xAARRGGBB. The type streamed into a row must be exactly the
    // column's, here uint.
    void brandColors_data()
    {
        QTest::addColumn<ThemeColor>("role");
        QTest::addColumn<uint>("light");
        QTest::addColumn<uint>("dark");
        using C = ThemeColor;
        QTest::newRow("primary") << C::primary << 0xFF2B382Au << 0xFFDEDAD0u;
        QTest::newRow("primary container") << C::primaryContainer << 0xFFD7DCD3u << 0xFF3B4C39u;
        QTest::newRow("secondary") << C::secondary << 0xFF1F5F8Bu << 0xFF7FC4F5u;
        QTest::newRow("secondary container") << C::secondaryContainer << 0xFFDCE4E9u << 0xFF29383Fu;
        QTest::newRow("tertiary") << C::tertiary << 0xFF5C5F5Au << 0xFFA8ADA4u;
        QTest::newRow("tertiary container") << C::tertiaryContainer << 0xFFE4E2D8u << 0xFF33392Fu;
        QTest::newRow("error") << C::error << 0xFFB3261Eu << 0xFFFF897Du;
        QTest::newRow("surface") << C::surface << 0xFFF7F5EEu << 0xFF1B241Au;
        QTest::newRow("on surface") << C::onSurface << 0xFF1E2A1Eu << 0xFFE6E3D9u;
        // The page, app bar and navigation repeat the surface colour, the field fill repeats the
        // card, and the indicator repeats the primary container. They are roles of their own, so
        // each has a row, and changing one of them alone fails here.
        QTest::newRow("page") << C::background << 0xFFF7F5EEu << 0xFF1B241Au;
        QTest::newRow("app bar") << C::appBarBackground << 0xFFF7F5EEu << 0xFF1B241Au;
        QTest::newRow("card") << C::card << 0xFFEDEAE0u << 0xFF2B382Au;
        QTest::newRow("field fill") << C::fieldFill << 0xFFEDEAE0u << 0xFF2B382Au;
        QTest::newRow("field border") << C::fieldBorder << 0xFF7F8479u << 0xFF7D8277u;
        QTest::newRow("divider") << C::divider << 0xFFDAD7CAu << 0xFF3D4A3Bu;
        QTest::newRow("navigation") << C::navigationBackground << 0xFFF7F5EEu << 0xFF1B241Au;
        QTest::newRow("indicator") << C::navigationIndicator << 0xFFD7DCD3u << 0xFF3B4C39u;
        QTest::newRow("text") << C::textColor << 0xFF1A1C19u << 0xFFE6E6E6u;
    }
    void brandColors()
    {
        QFETCH(ThemeColor, role);
        QFETCH(uint, light);
        QFETCH(uint, dark);
        QCOMPARE(AppTheme::light().colors.rgba(role), QRgb(light));
        QCOMPARE(AppTheme::dark().colors.rgba(role), QRgb(dark));
    }

    void everyRoleIsOpaqueExceptTheLightCardBorder()
    {
        for (bool dark : {false, true}) {
            const auto theme = AppTheme::of(dark);
            // Casting the index to a role relies on the roles being numbered from 0 without gaps,
            // in the order of the values array.
            for (int i = 0; i < themeColorCount; ++i) {
                // The exception holds for the light theme alone: the dark card border has to be
                // opaque like the rest.
                if (!dark && ThemeColor(i) == ThemeColor::cardBorder)
                    continue;
                QVERIFY2(qAlpha(theme.colors.values[i]) == 255, qPrintable(QString::number(i)));
            }
        }
    }

    void cardBorderOnlyInTheDarkTheme()
    {
        // The light border is absent twice over, with no width and no opacity, so neither value
        // alone can bring it back.
        QCOMPARE(AppTheme::light().cardBorderWidth, 0);
        QCOMPARE(qAlpha(AppTheme::light().colors.rgba(ThemeColor::cardBorder)), 0);
        QCOMPARE(AppTheme::dark().cardBorderWidth, 1);
        QCOMPARE(AppTheme::dark().colors.rgba(ThemeColor::cardBorder), QRgb(0xFF3D4A3B));
    }

    void fieldBorders()
    {
        // The extra parentheses keep the commas inside the braces from being read as further macro
        // arguments.
        QCOMPARE(AppTheme::light().fieldBorder(), (FieldBorder{8, 1, 0xFF7F8479}));
        QCOMPARE(AppTheme::dark().fieldBorder(), (FieldBorder{8, 1, 0xFF7D8277}));
        // Focus raises the second value from 1 to 2 and swaps the border colour for the dark
        // theme's primary.
        QCOMPARE(AppTheme::dark().focusedFieldBorder(), (FieldBorder{8, 2, 0xFFDEDAD0}));
    }

    void statusColors_data()
    {
        // The intent is carried as an int, which needs no metatype declaration, and is cast back
        // where it is used.
        QTest::addColumn<int>("intent");
        QTest::addColumn<uint>("light");
        QTest::addColumn<uint>("dark");
        QTest::newRow("success") << int(StatusIntent::success) << 0xFF1B6B10u << 0xFF7FD36Bu;
        QTest::newRow("warning") << int(StatusIntent::warning) << 0xFF8A5A00u << 0xFFFFC14Du;
        QTest::newRow("danger") << int(StatusIntent::danger) << 0xFFB3261Eu << 0xFFFF897Du;
        QTest::newRow("info") << int(StatusIntent::info) << 0xFF1F5F8Bu << 0xFF7FC4F5u;
        QTest::newRow("neutral") << int(StatusIntent::neutral) << 0xFF5C5F5Au << 0xFFA8ADA4u;
    }
    void statusColors()
    {
        QFETCH(int, intent);
        QFETCH(uint, light);
        QFETCH(uint, dark);
        QCOMPARE(StatusColors::of(false).color(StatusIntent(intent)).rgba(), QRgb(light));
        QCOMPARE(StatusColors::of(true).color(StatusIntent(intent)).rgba(), QRgb(dark));
        // A round trip through the name: an intent whose name was missing from the lookup, or
        // shared with another, would not come back as itself.
        QCOMPARE(statusIntentFromName(statusIntentName(StatusIntent(intent))), StatusIntent(intent));
    }

    // Three intents have a counterpart in the scheme: danger is error, info is secondary, neutral
    // is tertiary. The values are kept in two places, so changing one without the other fails
    // here. Success and warning are not compared.
    void statusTonesShareTheSchemeColours()
    {
        for (bool dark : {false, true}) {
            const auto theme = AppTheme::of(dark);
            const auto status = statusColorsOf(theme);
            QCOMPARE(status.color(StatusIntent::danger), theme.colors[ThemeColor::error]);
            QCOMPARE(status.color(StatusIntent::info), theme.colors[ThemeColor::secondary]);
            QCOMPARE(status.color(StatusIntent::neutral), theme.colors[ThemeColor::tertiary]);
        }
    }

    void themeWithoutExtensionFallsBackToItsBrightness()
    {
        auto theme = AppTheme::dark();
        // With the extension gone, only the theme's own brightness can tell which set to use. Both
        // brightnesses are tried, as a fixed fallback would pass one of them.
        theme.statusExtension.reset();
        QCOMPARE(statusColorsOf(theme), StatusColors::of(true));
        theme = AppTheme::light();
        theme.statusExtension.reset();
        QCOMPARE(statusColorsOf(theme), StatusColors::of(false));
    }

    void lerpGivesMidpoints()
    {
        const auto light = StatusColors::of(false);
        const auto dark = StatusColors::of(true);
        const auto mid = light.lerp(dark, 0.5);
        // success: 0xFF1B6B10 and 0xFF7FD36B meet at 0xFF4D9F3E (rounded halves go up).
        QCOMPARE(mid.color(StatusIntent::success).rgba(), QRgb(0xFF4D9F3E));
        for (int i = 0; i < statusIntentCount; ++i) {
            const QRgb a = light.colors[i], b = dark.colors[i], m = mid.colors[i];
            // Compares twice the midpoint with the sum, which avoids fractions. An odd sum may be
            // off by one from rounding: blue of success is 16 + 107 = 123, the midpoint is 62, and
            // 2 * 62 = 124.
            QVERIFY(std::abs(qRed(m) * 2 - (qRed(a) + qRed(b))) <= 1);
            QVERIFY(std::abs(qGreen(m) * 2 - (qGreen(a) + qGreen(b))) <= 1);
            QVERIFY(std::abs(qBlue(m) * 2 - (qBlue(a) + qBlue(b))) <= 1);
            QCOMPARE(qAlpha(m), 255);
        }
        // The ends must come back exactly, with no rounding drift.
        QCOMPARE(light.lerp(dark, 0.0), light);
        QCOMPARE(light.lerp(dark, 1.0), dark);
        // With nothing to blend towards, the colours stay as they are, whatever the position.
        QCOMPARE(light.lerp(std::nullopt, 0.5), light);
    }

    // The literals for the name become QString, but numbers aren't converted: a size must be
    // written 36.0, since 36 would be an int in a double column. Only the display style has
    // tabular figures, and only headlineMedium and labelSmall have letter spacing.
    void typeScale_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("size");
        QTest::addColumn<int>("weight");
        QTest::addColumn<double>("lineHeight");
        QTest::addColumn<double>("spacing");
        QTest::addColumn<bool>("tabular");
        QTest::newRow("display small") << "displaySmall" << 36.0 << 600 << 44.0 << 0.0 << true;
        QTest::newRow("headline medium") << "headlineMedium" << 28.0 << 600 << 36.0 << -0.2 << false;
        QTest::newRow("title large") << "titleLarge" << 22.0 << 600 << 28.0 << 0.0 << false;
        QTest::newRow("title medium") << "titleMedium" << 16.0 << 600 << 24.0 << 0.0 << false;
        QTest::newRow("title small") << "titleSmall" << 14.0 << 600 << 20.0 << 0.0 << false;
        QTest::newRow("body large") << "bodyLarge" << 16.0 << 400 << 24.0 << 0.0 << false;
        QTest::newRow("body medium") << "bodyMedium" << 14.0 << 400 << 20.0 << 0.0 << false;
        QTest::newRow("body small") << "bodySmall" << 12.0 << 400 << 16.0 << 0.0 << false;
        QTest::newRow("label large") << "labelLarge" << 14.0 << 600 << 20.0 << 0.0 << false;
        QTest::newRow("label medium") << "labelMedium" << 12.0 << 500 << 16.0 << 0.0 << false;
        QTest::newRow("label small") << "labelSmall" << 11.0 << 500 << 16.0 << 0.2 << false;
    }
    void typeScale()
    {
        QFETCH(QString, name);
        QFETCH(double, size);
        QFETCH(int, weight);
        QFETCH(double, lineHeight);
        QFETCH(double, spacing);
        QFETCH(bool, tabular);
        // As many styles as there are rows above, so a style added without a row of its own is
        // noticed.
        QCOMPARE(AppTypography::textTheme(false).size(), size_t(11));
        for (bool dark : {false, true}) {
            const auto s = AppTypography::style(name, dark);
            QCOMPARE(s.name, name);
            QCOMPARE(s.family, QStringLiteral("Inter"));
            QCOMPARE(s.size, size);
            QCOMPARE(s.weight, weight);
            QCOMPARE(s.lineHeight, lineHeight);
            QCOMPARE(s.letterSpacing, spacing);
            QCOMPARE(s.tabular, tabular);
            // The same values as the text role in brandColors, so type and palette agree.
            QCOMPARE(s.rgba, dark ? QRgb(0xFFE6E6E6) : QRgb(0xFF1A1C19));
            // The size is in pixels, not points, so the font doesn't grow with the screen's DPI.
            QCOMPARE(s.font().pixelSize(), qRound(size));
            QCOMPARE(s.font().weight(), QFont::Weight(weight));
        }
    }

    void tabularAndOverlineChangeOneThing()
    {
        const auto body = AppTypography::style(QStringLiteral("bodyMedium"), false);
        auto expected = body;
        expected.tabular = true;
        // Compares whole styles, so a helper that also touched another field would fail, not just
        // one that missed its own.
        QCOMPARE(AppTypography::tabular(body), expected);
        expected = body;
        expected.letterSpacing = 0.8;
        QCOMPARE(AppTypography::overline(body), expected);
    }

    void themeSwitchBlendsLinearlyOver200ms()
    {
        ThemeSingleton theme;
        QCOMPARE(theme.background(), QColor::fromRgba(0xFFF7F5EE));
        // Attached before the switch, so that signals sent from within setDark() are counted too.
        QSignalSpy colors(&theme, &ThemeSingleton::colorsChanged);
        theme.setDark(true);
        // The flag flips at once; only the colours take time to follow.
        QVERIFY(theme.dark());
        QCOMPARE(theme.switchAnimation().duration(), 200);
        QCOMPARE(theme.switchAnimation().easingCurve().type(), QEasingCurve::Linear);
        QCOMPARE(theme.switchAnimation().state(), QAbstractAnimation::Running);
        // Right after the switch the colours are still close to the light ones.
        QVERIFY(theme.mix() < 1.0);
        // Waits for the end of the 200 ms blend. The limit is far longer, so a slow machine
        // doesn't fail the test.
        QTRY_COMPARE_WITH_TIMEOUT(theme.mix(), 1.0, 5000);
        QVERIFY(colors.count() >= 2);  // frames in between, not a jump
        QCOMPARE(theme.background(), QColor::fromRgba(0xFF1B241A));
        QCOMPARE(theme.success(), QColor::fromRgba(0xFF7FD36B));
        QCOMPARE(theme.bodyMedium().rgba, QRgb(0xFFE6E6E6));
        QCOMPARE(theme.cardBorderWidth(), 1);
    }

    void themeSwitchIsInstantWithReducedMotion()
    {
        // Set before the switch, which is when the theme has to choose between a jump and an
        // animation.
        MotionSingleton::instance()->setReducedMotion(true);
        ThemeSingleton theme;
        theme.setDark(true);
        QCOMPARE(theme.mix(), 1.0);
        QCOMPARE(theme.switchAnimation().state(), QAbstractAnimation::Stopped);
        QCOMPARE(theme.surface(), QColor::fromRgba(0xFF1B241A));
        theme.setDark(false);
        QCOMPARE(theme.surface(), QColor::fromRgba(0xFFF7F5EE));
    }

    // The theme stays light here, so the light column of the status colours applies. What can't be
    // resolved, be it an unknown name, index 9 of five intents or an empty value, gives neutral.
    void statusColorByNameOrIndex_data()
    {
        QTest::addColumn<QVariant>("intent");
        QTest::addColumn<uint>("expected");
        QTest::newRow("name") << QVariant(QStringLiteral("warning")) << 0xFF8A5A00u;
        QTest::newRow("index") << QVariant(0) << 0xFF1B6B10u;
        QTest::newRow("unknown name") << QVariant(QStringLiteral("purple")) << 0xFF5C5F5Au;
        QTest::newRow("index out of range") << QVariant(9) << 0xFF5C5F5Au;
        QTest::newRow("nothing") << QVariant() << 0xFF5C5F5Au;
    }
    void statusColorByNameOrIndex()
    {
        QFETCH(QVariant, intent);
        QFETCH(uint, expected);
        ThemeSingleton theme;
        QCOMPARE(theme.statusColor(intent).rgba(), QRgb(expected));
    }

    void qmlThemeOffersEveryRole()
    {
        ThemeSingleton theme;
        for (bool dark : {false, true}) {
            // Makes each switch immediate. With the animation running, the colours read below
            // would still be blends of the two themes.
            MotionSingleton::instance()->setReducedMotion(true);
            theme.setDark(dark);
            for (int i = 0; i < themeColorCount; ++i) {
                const char* name = themeColorName(ThemeColor(i));
                // Looks the role up by name, as QML does. A role without a property of that name
                // gives an invalid value, and the message then names the role.
                const QVariant value = theme.property(name);
                QVERIFY2(value.isValid(), name);
                QCOMPARE(value.value<QColor>().rgba(), AppTheme::of(dark).colors.values[i]);
            }
        }
    }

    void textScaleScalesSizesAndLineHeights()
    {
        ThemeSingleton theme;
        theme.setTextScale(1.5);
        // 14 * 1.5 = 21, and the line height 20 * 1.5 = 30, so the proportions of the text stay
        // the same.
        QCOMPARE(theme.bodyMedium().size, 21.0);
        QCOMPARE(theme.bodyMedium().lineHeight, 30.0);
        // A negative scale counts as 1, which brings back the unscaled 14.
        theme.setTextScale(-1);
        QCOMPARE(theme.bodyMedium().size, 14.0);
    }
};

TAVRIN_TEST_MAIN(ThemeTest)

}  // namespace theme_test

#include "theme_test.moc"
