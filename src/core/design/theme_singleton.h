/*
 * Gives QML one object to bind design values to, and C++ the same values through getters. The
 * properties divide by how they change: colours, mix and status announce colorsChanged, text
 * styles and their scale stylesChanged, dark and the card border width darkChanged, and the rest
 * are constant. The inline getters are little more than lookups in m_colors, m_status, m_styles or
 * fixed tables, so those members must hold their new values before the matching signal goes out.
 * QML can write two properties, dark and textScale; the others follow from them or stay fixed.
 */
#pragma once
// QML singleton `Theme`: the colours of the scheme in effect, the type scale and the status
// colours. The root view sets `dark`; a switch blends every colour linearly over 200 ms (at once
// with reduced motion), so screens never animate colours themselves.
// (Generated once from the colour table in app_theme.h; keep the two lists in step.)

#include "core/design/space_scale.h"
#include "core/design/app_theme.h"
#include "core/design/app_typography.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantAnimation>
#include <QVariantMap>

#include <vector>

// A palette colour appears here twice, as a Q_PROPERTY and as a getter that reads the ThemeColor
// key of the same name. A colour added to the table stays unknown to QML until both exist.
class ThemeSingleton : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged)
    Q_PROPERTY(SpaceScale space READ space CONSTANT)
    Q_PROPERTY(double textScale READ textScale WRITE setTextScale NOTIFY stylesChanged)
    // 0 in the light theme, 1 in the dark one, between while a switch runs.
    Q_PROPERTY(double mix READ mix NOTIFY colorsChanged)
    Q_PROPERTY(int cardBorderWidth READ cardBorderWidth NOTIFY darkChanged)
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(QString iconFont READ iconFont CONSTANT)
    Q_PROPERTY(QString iconFontFilled READ iconFontFilled CONSTANT)
    // The status colours by name ("success") and by index ("0"): `Theme.status[intent]` in bindings,
    // which follow a theme switch (an invokable call would not).
    Q_PROPERTY(QVariantMap status READ status NOTIFY colorsChanged)
    Q_PROPERTY(QColor primary READ primary NOTIFY colorsChanged)
    Q_PROPERTY(QColor onPrimary READ onPrimary NOTIFY colorsChanged)
    Q_PROPERTY(QColor primaryContainer READ primaryContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor onPrimaryContainer READ onPrimaryContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor secondary READ secondary NOTIFY colorsChanged)
    Q_PROPERTY(QColor onSecondary READ onSecondary NOTIFY colorsChanged)
    Q_PROPERTY(QColor secondaryContainer READ secondaryContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor onSecondaryContainer READ onSecondaryContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor tertiary READ tertiary NOTIFY colorsChanged)
    Q_PROPERTY(QColor onTertiary READ onTertiary NOTIFY colorsChanged)
    Q_PROPERTY(QColor tertiaryContainer READ tertiaryContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor onTertiaryContainer READ onTertiaryContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor error READ error NOTIFY colorsChanged)
    Q_PROPERTY(QColor onError READ onError NOTIFY colorsChanged)
    Q_PROPERTY(QColor errorContainer READ errorContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor onErrorContainer READ onErrorContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor surface READ surface NOTIFY colorsChanged)
    Q_PROPERTY(QColor onSurface READ onSurface NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceVariant READ surfaceVariant NOTIFY colorsChanged)
    Q_PROPERTY(QColor onSurfaceVariant READ onSurfaceVariant NOTIFY colorsChanged)
    Q_PROPERTY(QColor outline READ outline NOTIFY colorsChanged)
    Q_PROPERTY(QColor outlineVariant READ outlineVariant NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceContainerLowest READ surfaceContainerLowest NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceContainerLow READ surfaceContainerLow NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceContainer READ surfaceContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceContainerHigh READ surfaceContainerHigh NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceContainerHighest READ surfaceContainerHighest NOTIFY colorsChanged)
    Q_PROPERTY(QColor inverseSurface READ inverseSurface NOTIFY colorsChanged)
    Q_PROPERTY(QColor inverseOnSurface READ inverseOnSurface NOTIFY colorsChanged)
    Q_PROPERTY(QColor inversePrimary READ inversePrimary NOTIFY colorsChanged)
    Q_PROPERTY(QColor shadow READ shadow NOTIFY colorsChanged)
    Q_PROPERTY(QColor scrim READ scrim NOTIFY colorsChanged)
    Q_PROPERTY(QColor background READ background NOTIFY colorsChanged)
    Q_PROPERTY(QColor appBarBackground READ appBarBackground NOTIFY colorsChanged)
    Q_PROPERTY(QColor card READ card NOTIFY colorsChanged)
    Q_PROPERTY(QColor cardBorder READ cardBorder NOTIFY colorsChanged)
    Q_PROPERTY(QColor fieldFill READ fieldFill NOTIFY colorsChanged)
    Q_PROPERTY(QColor fieldBorder READ fieldBorder NOTIFY colorsChanged)
    Q_PROPERTY(QColor divider READ divider NOTIFY colorsChanged)
    Q_PROPERTY(QColor navigationBackground READ navigationBackground NOTIFY colorsChanged)
    Q_PROPERTY(QColor navigationIndicator READ navigationIndicator NOTIFY colorsChanged)
    Q_PROPERTY(QColor textColor READ textColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor success READ success NOTIFY colorsChanged)
    Q_PROPERTY(QColor warning READ warning NOTIFY colorsChanged)
    Q_PROPERTY(QColor danger READ danger NOTIFY colorsChanged)
    Q_PROPERTY(QColor info READ info NOTIFY colorsChanged)
    Q_PROPERTY(QColor neutral READ neutral NOTIFY colorsChanged)
    Q_PROPERTY(TextStyle displaySmall READ displaySmall NOTIFY stylesChanged)
    Q_PROPERTY(TextStyle headlineMedium READ headlineMedium NOTIFY stylesChanged)
    Q_PROPERTY(TextStyle titleLarge READ titleLarge NOTIFY stylesChanged)
    Q_PROPERTY(TextStyle titleMedium READ titleMedium NOTIFY stylesChanged)
    Q_PROPERTY(TextStyle titleSmall READ titleSmall NOTIFY stylesChanged)
    Q_PROPERTY(TextStyle bodyLarge READ bodyLarge NOTIFY stylesChanged)
    Q_PROPERTY(TextStyle bodyMedium READ bodyMedium NOTIFY stylesChanged)
    Q_PROPERTY(TextStyle bodySmall READ bodySmall NOTIFY stylesChanged)
    Q_PROPERTY(TextStyle labelLarge READ labelLarge NOTIFY stylesChanged)
    Q_PROPERTY(TextStyle labelMedium READ labelMedium NOTIFY stylesChanged)
    Q_PROPERTY(TextStyle labelSmall READ labelSmall NOTIFY stylesChanged)
    Q_PROPERTY(int cardRadius READ cardRadius CONSTANT)
    Q_PROPERTY(int buttonRadius READ buttonRadius CONSTANT)
    Q_PROPERTY(int buttonMinHeight READ buttonMinHeight CONSTANT)
    Q_PROPERTY(int buttonPaddingX READ buttonPaddingX CONSTANT)
    Q_PROPERTY(int fieldRadius READ fieldRadius CONSTANT)
    Q_PROPERTY(int fieldPaddingX READ fieldPaddingX CONSTANT)
    Q_PROPERTY(int fieldPaddingY READ fieldPaddingY CONSTANT)
    Q_PROPERTY(int fieldBorderWidth READ fieldBorderWidth CONSTANT)
    Q_PROPERTY(int fieldFocusedBorderWidth READ fieldFocusedBorderWidth CONSTANT)
    Q_PROPERTY(int sheetRadius READ sheetRadius CONSTANT)
    Q_PROPERTY(int dialogRadius READ dialogRadius CONSTANT)
    Q_PROPERTY(int snackBarRadius READ snackBarRadius CONSTANT)
    Q_PROPERTY(int chipRadius READ chipRadius CONSTANT)
    Q_PROPERTY(int navigationBarHeight READ navigationBarHeight CONSTANT)
    Q_PROPERTY(int navigationIndicatorRadius READ navigationIndicatorRadius CONSTANT)
    Q_PROPERTY(int dividerThickness READ dividerThickness CONSTANT)
public:
    // Builds a default scale on each read. It takes nothing from the scheme or the text scale,
    // which is what lets the property be CONSTANT.
    SpaceScale space() const { return {}; }
    explicit ThemeSingleton(QObject* parent = nullptr);
    static ThemeSingleton* create(QQmlEngine* engine, QJSEngine*);

    bool dark() const { return m_dark; }
    // Any change of m_dark has to be followed by darkChanged: the dark and cardBorderWidth
    // bindings both wait for it and would otherwise keep the old scheme's values.
    void setDark(bool dark);
    double textScale() const { return m_textScale; }
    // The scale and the eleven text styles share stylesChanged. Bindings read the styles again as
    // soon as it is emitted, so m_styles has to be rebuilt for the new scale before that.
    void setTextScale(double scale);
    double mix() const { return m_mix; }
    // Follows the scheme flag and not the blend, since an int has no step between 0 and 1. The
    // width therefore jumps once, from 0 in light to 1 in dark, while the border's colour passes
    // through the shades between; this is why the property is notified by darkChanged and not by
    // colorsChanged.
    int cardBorderWidth() const { return m_dark ? 1 : 0; }
    QString fontFamily() const { return AppTypography::fontFamily; }
    QString iconFont() const;
    QString iconFontFilled() const;

    // A QVariantMap has string keys only, hence the index as "0". JavaScript turns a property key
    // into a string as well, so status[0] and status["0"] read the same entry.
    QVariantMap status() const;
    // The colour of a status tone, given as a name ("success") or its index; neutral otherwise.
    // For handlers; bindings use `status` so that they follow a theme switch.
    Q_INVOKABLE QColor statusColor(const QVariant& intent) const;
    // A binding does not track the call itself, but it does track the argument:
    // overline(Theme.labelSmall) is evaluated again on stylesChanged because it reads the
    // labelSmall property.
    Q_INVOKABLE TextStyle overline(const TextStyle& style) const { return AppTypography::overline(style); }
    // Takes and returns a TextStyle just as overline does, so the two can be chained, as in
    // tabular(overline(style)).
    Q_INVOKABLE TextStyle tabular(const TextStyle& style) const { return AppTypography::tabular(style); }
    // A colour at an opacity, for tints such as a chip's 12 % background.
    Q_INVOKABLE QColor alpha(const QColor& color, double opacity) const;

    // A reference to the live palette, whose entries change while a switch runs. Copy it to keep
    // one moment's colours. It is not invokable, so QML goes through the properties instead.
    const ThemeColors& colors() const { return m_colors; }
    const StatusColors& statusColors() const { return m_status; }
    // Const, so a caller can look at the animation's state or connect to its signals but cannot
    // start or stop it; that stays with this class.
    const QVariantAnimation& switchAnimation() const { return m_animation; }

    // This getter and those down to textColor return a copy of one palette entry as it is at that
    // moment, possibly halfway through a switch. A QML binding gets the next shade through
    // colorsChanged; C++ code that stores the value has to ask again.
    QColor primary() const { return m_colors[ThemeColor::primary]; }
    QColor onPrimary() const { return m_colors[ThemeColor::onPrimary]; }
    QColor primaryContainer() const { return m_colors[ThemeColor::primaryContainer]; }
    QColor onPrimaryContainer() const { return m_colors[ThemeColor::onPrimaryContainer]; }
    QColor secondary() const { return m_colors[ThemeColor::secondary]; }
    QColor onSecondary() const { return m_colors[ThemeColor::onSecondary]; }
    QColor secondaryContainer() const { return m_colors[ThemeColor::secondaryContainer]; }
    QColor onSecondaryContainer() const { return m_colors[ThemeColor::onSecondaryContainer]; }
    QColor tertiary() const { return m_colors[ThemeColor::tertiary]; }
    QColor onTertiary() const { return m_colors[ThemeColor::onTertiary]; }
    QColor tertiaryContainer() const { return m_colors[ThemeColor::tertiaryContainer]; }
    QColor onTertiaryContainer() const { return m_colors[ThemeColor::onTertiaryContainer]; }
    QColor error() const { return m_colors[ThemeColor::error]; }
    QColor onError() const { return m_colors[ThemeColor::onError]; }
    QColor errorContainer() const { return m_colors[ThemeColor::errorContainer]; }
    QColor onErrorContainer() const { return m_colors[ThemeColor::onErrorContainer]; }
    QColor surface() const { return m_colors[ThemeColor::surface]; }
    QColor onSurface() const { return m_colors[ThemeColor::onSurface]; }
    QColor surfaceVariant() const { return m_colors[ThemeColor::surfaceVariant]; }
    QColor onSurfaceVariant() const { return m_colors[ThemeColor::onSurfaceVariant]; }
    QColor outline() const { return m_colors[ThemeColor::outline]; }
    QColor outlineVariant() const { return m_colors[ThemeColor::outlineVariant]; }
    QColor surfaceContainerLowest() const { return m_colors[ThemeColor::surfaceContainerLowest]; }
    QColor surfaceContainerLow() const { return m_colors[ThemeColor::surfaceContainerLow]; }
    QColor surfaceContainer() const { return m_colors[ThemeColor::surfaceContainer]; }
    QColor surfaceContainerHigh() const { return m_colors[ThemeColor::surfaceContainerHigh]; }
    QColor surfaceContainerHighest() const { return m_colors[ThemeColor::surfaceContainerHighest]; }
    QColor inverseSurface() const { return m_colors[ThemeColor::inverseSurface]; }
    QColor inverseOnSurface() const { return m_colors[ThemeColor::inverseOnSurface]; }
    QColor inversePrimary() const { return m_colors[ThemeColor::inversePrimary]; }
    QColor shadow() const { return m_colors[ThemeColor::shadow]; }
    QColor scrim() const { return m_colors[ThemeColor::scrim]; }
    QColor background() const { return m_colors[ThemeColor::background]; }
    QColor appBarBackground() const { return m_colors[ThemeColor::appBarBackground]; }
    QColor card() const { return m_colors[ThemeColor::card]; }
    QColor cardBorder() const { return m_colors[ThemeColor::cardBorder]; }
    QColor fieldFill() const { return m_colors[ThemeColor::fieldFill]; }
    QColor fieldBorder() const { return m_colors[ThemeColor::fieldBorder]; }
    QColor divider() const { return m_colors[ThemeColor::divider]; }
    QColor navigationBackground() const { return m_colors[ThemeColor::navigationBackground]; }
    QColor navigationIndicator() const { return m_colors[ThemeColor::navigationIndicator]; }
    QColor textColor() const { return m_colors[ThemeColor::textColor]; }
    // The five status colours come from m_status, a set apart from the palette, looked up by
    // StatusIntent. They share colorsChanged with the palette, so both sets must belong to the
    // same blend step when it is emitted.
    QColor success() const { return m_status.color(StatusIntent::success); }
    QColor warning() const { return m_status.color(StatusIntent::warning); }
    QColor danger() const { return m_status.color(StatusIntent::danger); }
    QColor info() const { return m_status.color(StatusIntent::info); }
    QColor neutral() const { return m_status.color(StatusIntent::neutral); }
    // Styles are found by position, from 0 here to 10 for labelSmall. The order must match the one
    // in which m_styles is filled: swapping two entries there still compiles and silently gives,
    // say, titleLarge the look of headlineMedium. The index is unchecked, so the vector needs all
    // eleven entries before the first read.
    TextStyle displaySmall() const { return m_styles[0]; }
    TextStyle headlineMedium() const { return m_styles[1]; }
    TextStyle titleLarge() const { return m_styles[2]; }
    TextStyle titleMedium() const { return m_styles[3]; }
    TextStyle titleSmall() const { return m_styles[4]; }
    TextStyle bodyLarge() const { return m_styles[5]; }
    TextStyle bodyMedium() const { return m_styles[6]; }
    TextStyle bodySmall() const { return m_styles[7]; }
    TextStyle labelLarge() const { return m_styles[8]; }
    TextStyle labelMedium() const { return m_styles[9]; }
    TextStyle labelSmall() const { return m_styles[10]; }
    // The sizes from here on depend on neither the scheme nor the text scale. QML takes CONSTANT
    // at its word and connects no signal, so a size that starts to vary needs a NOTIFY too, or
    // bindings keep its first value.
    int cardRadius() const { return ThemeShapes::cardRadius; }
    int buttonRadius() const { return ThemeShapes::buttonRadius; }
    // Not multiplied by textScale: a larger scale changes the text styles but leaves this minimum
    // as it is.
    int buttonMinHeight() const { return ThemeShapes::buttonMinHeight; }
    int buttonPaddingX() const { return ThemeShapes::buttonPaddingX; }
    int fieldRadius() const { return ThemeShapes::fieldRadius; }
    int fieldPaddingX() const { return ThemeShapes::fieldPaddingX; }
    int fieldPaddingY() const { return ThemeShapes::fieldPaddingY; }
    int fieldBorderWidth() const { return ThemeShapes::fieldBorderWidth; }
    // Both field widths are constant because focus is not known here; a field picks between this
    // one and fieldBorderWidth itself.
    int fieldFocusedBorderWidth() const { return ThemeShapes::fieldFocusedBorderWidth; }
    int sheetRadius() const { return ThemeShapes::sheetRadius; }
    int dialogRadius() const { return ThemeShapes::dialogRadius; }
    int snackBarRadius() const { return ThemeShapes::snackBarRadius; }
    int chipRadius() const { return ThemeShapes::chipRadius; }
    int navigationBarHeight() const { return ThemeShapes::navigationBarHeight; }
    int navigationIndicatorRadius() const { return ThemeShapes::navigationIndicatorRadius; }
    int dividerThickness() const { return ThemeShapes::dividerThickness; }

Q_SIGNALS:
    void darkChanged();
    // One signal covers the whole palette, the status colours and mix. Each emission makes QML
    // evaluate every binding on any of them again, so it should go out once per blend step, after
    // all values are set, and not once per colour.
    void colorsChanged();
    void stylesChanged();

private:
    // The parameter runs from 0, all light, to 1, all dark. m_mix, m_colors and m_status describe
    // the same point of the blend and have to move together, or a screen would combine shades of
    // two different steps.
    void applyMix(double mix);
    // The order in which the styles are stored is a contract with the getters above, which use
    // fixed positions.
    void rebuildStyles();

    // The scheme that was asked for, as opposed to m_mix, which is how far the colours have come.
    // The two defaults agree: false and 0.0 both mean light.
    bool m_dark = false;
    double m_textScale = 1.0;
    double m_mix = 0.0;
    ThemeColors m_colors;
    StatusColors m_status;
    // Starts empty, and the style getters do not check for that, so it must be filled during
    // construction.
    std::vector<TextStyle> m_styles;
    // Held by value and declared last, so it is destroyed first, while the colours and styles
    // above still exist.
    QVariantAnimation m_animation;
};
