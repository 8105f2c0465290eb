/*
 * Holds the current colours, status tones and text styles, which follow one mix between light (0)
 * and dark (1). setDark animates the mix or jumps to its end, and either way applyMix recomputes
 * everything before it signals, so listeners read a consistent set. setTextScale rebuilds the
 * styles alone. The duration comes from MotionSingleton, so reduced motion makes the switch
 * immediate.
 */
#include "core/design/theme_singleton.h"

#include "core/design/app_fonts.h"
#include "core/design/motion_singleton.h"

#include <algorithm>

ThemeSingleton::ThemeSingleton(QObject* parent) : QObject(parent)
{
    m_animation.setEasingCurve(QEasingCurve::Linear);
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    connect(&m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { applyMix(value.toDouble()); });
    m_colors = AppTheme::light().colors;
    m_status = StatusColors::of(false);
    rebuildStyles();
}

ThemeSingleton* ThemeSingleton::create(QQmlEngine*, QJSEngine*)
{
    registerAppFonts();
    return new ThemeSingleton;  // the engine owns it
}

void ThemeSingleton::setDark(bool dark)
{
    if (dark == m_dark)
        return;
    m_dark = dark;
    Q_EMIT darkChanged();
    const double target = dark ? 1.0 : 0.0;
    m_animation.stop();
    const int duration = MotionSingleton::instance()->motionOf(motion::themeSwitchMs);
    if (duration <= 0 || m_mix == target) {
        applyMix(target);
        return;
    }
    // A switch that reverses mid-way runs from where the colours stand, at the same speed.
    m_animation.setStartValue(m_mix);
    m_animation.setEndValue(target);
    // Turning back to light at mix 0.3 takes 200 * 0.3 = 60 ms; the lower bound keeps a tiny
    // remainder from truncating to zero.
    m_animation.setDuration(std::max(1, int(duration * std::abs(target - m_mix))));
    m_animation.start();
}

void ThemeSingleton::setTextScale(double scale)
{
    // The negated test also catches NaN, which falls back to 1.0 together with zero and negative
    // scales.
    if (!(scale > 0))
        scale = 1.0;
    if (scale == m_textScale)
        return;
    m_textScale = scale;
    rebuildStyles();
    Q_EMIT stylesChanged();
}

QString ThemeSingleton::iconFont() const
{
    return iconFontFamily(false);
}

QString ThemeSingleton::iconFontFilled() const
{
    return iconFontFamily(true);
}

QColor ThemeSingleton::statusColor(const QVariant& intent) const
{
    std::optional<StatusIntent> tone;
    // Numbers are taken as an index into the tones; one outside 0..4 ends as neutral, just as
    // unknown text does.
    if (intent.typeId() == QMetaType::Int || intent.typeId() == QMetaType::Double
        || intent.typeId() == QMetaType::LongLong) {
        const int index = intent.toInt();
        if (index >= 0 && index < statusIntentCount)
            tone = StatusIntent(index);
    } else {
        tone = statusIntentFromName(intent.toString());
    }
    return m_status.color(tone.value_or(StatusIntent::neutral));
}

QVariantMap ThemeSingleton::status() const
{
    QVariantMap map;
    for (int i = 0; i < statusIntentCount; ++i) {
        const QColor c = m_status.color(StatusIntent(i));
        map.insert(statusIntentName(StatusIntent(i)), c);
        map.insert(QString::number(i), c);
    }
    return map;
}

QColor ThemeSingleton::alpha(const QColor& color, double opacity) const
{
    QColor c = color;
    // Multiplies the colour's own alpha rather than replacing it: opacity 0.5 on an alpha of 0.8
    // gives 0.4.
    c.setAlphaF(float(std::clamp(opacity, 0.0, 1.0) * color.alphaF()));
    return c;
}

void ThemeSingleton::applyMix(double mix)
{
    m_mix = std::clamp(mix, 0.0, 1.0);
    // Blends from the two fixed ends, not from the previous step's colours, so rounding does not
    // build up over an animation.
    m_colors = AppTheme::light().colors.lerp(AppTheme::dark().colors, m_mix);
    m_status = StatusColors::of(false).lerp(StatusColors::of(true), m_mix);
    rebuildStyles();
    Q_EMIT colorsChanged();
    Q_EMIT stylesChanged();
}

void ThemeSingleton::rebuildStyles()
{
    // Starts from the unscaled styles each time; scaling m_styles in place would compound the
    // factor on every rebuild.
    auto styles = AppTypography::textTheme(false);
    const QRgb text = lerpRgb(AppTypography::textColor(false), AppTypography::textColor(true), m_mix);
    for (auto& s : styles) {
        s = s.scaled(m_textScale);
        s.rgba = text;
    }
    m_styles = std::move(styles);
}
