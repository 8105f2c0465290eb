/*
 * Supplies the device locale, the light or dark preference and the text scale as providers,
 * turning raw desktop settings into typed values. A notifier's `build` returns a default at once,
 * then starts a watcher for announced changes and a `Lookup` that asks its steps in order. A
 * step's answer passes through a parser, and a usable value goes to `setState` and ends the
 * lookup. An announced change drops the lookup, so an older answer cannot replace it. A fixed
 * value, as the developer overrides install, skips both.
 */
#include "core/platform/desktop_platform.h"

#include <QLocale>
#include <QPointer>
#include <cmath>

constinit const di::Provider<QString> deviceLocaleProvider(u"deviceLocaleProvider",
                                                           [](di::Ref) { return QLocale::system().name(); });

namespace desktop {

namespace {

const QString kInterface = QStringLiteral("org.gnome.desktop.interface");

}  // namespace

std::optional<Brightness> portalColorScheme(const QVariant& value)
{
    // Text that is no number leaves `ok` false. 0 and anything above 2 also give nullopt, which
    // sends the lookup on to its GNOME step.
    bool ok = false;
    const uint v = value.toUInt(&ok);
    if (!ok)
        return std::nullopt;
    if (v == 1)
        return Brightness::Dark;
    if (v == 2)
        return Brightness::Light;
    return std::nullopt;
}

std::optional<Brightness> gnomeColorScheme(const QVariant& value)
{
    // QVariant would turn a number into text as well, so the type is checked before `toString`.
    if (value.metaType() != QMetaType::fromType<QString>())
        return std::nullopt;
    const QString v = value.toString();
    if (v == QLatin1String("prefer-dark"))
        return Brightness::Dark;
    // "default" settles on light here, unlike the portal's 0, because no further step could say
    // more.
    if (v == QLatin1String("prefer-light") || v == QLatin1String("default"))
        return Brightness::Light;
    return std::nullopt;
}

std::optional<double> textScalingFactor(const QVariant& value)
{
    bool ok = false;
    const double v = value.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v <= 0)
        return std::nullopt;
    return v;
}

Lookup::Lookup(std::shared_ptr<SettingsSource> source, QList<Step> steps)
    : m_source(std::move(source)), m_steps(std::move(steps))
{
    next();
}

// Starts one read and returns; the answer calls it again if the step declined. With no steps left
// it does nothing, and the owner keeps the state it has.
void Lookup::next()
{
    if (m_steps.isEmpty())
        return;
    const Step step = m_steps.takeFirst();
    // The answer carries its own copy of `accept`, as `step` is gone by the time it runs. The bare
    // `this` relies on `m_context`, a member, whose end stops delivery.
    auto answer = [this, accept = step.accept](std::optional<QVariant> value) {
        QPointer<QObject> alive(&m_context);
        // A portal value of 0 is declined, so `next` asks GNOME; "prefer-dark" there sets Dark,
        // returns true and clears the steps.
        const bool taken = value && accept(*value);
        // Taking the answer may have ended the owner, and this lookup with it.
        if (!alive)
            return;
        if (taken)
            m_steps.clear();
        else
            next();
    };
    if (step.where == Where::Portal)
        m_source->readPortal(step.group, step.key, &m_context, std::move(answer));
    else
        m_source->readGnome(step.group, step.key, &m_context, std::move(answer));
}

}  // namespace desktop

Brightness PlatformBrightness::build()
{
    if (m_fixed)
        return *m_fixed;
    m_watcher = desktop::follow(desktop::brightnessOfSetting, [this](Brightness b) {
        // Dropping the lookup before the state changes keeps a start-up answer still on its way
        // from overwriting this newer value.
        m_lookup.reset();
        setState(b);
    });
    const auto take = [this](std::optional<Brightness> b) {
        if (b)
            setState(*b);
        // The result tells the lookup whether to stop, so it must be true only when the state was
        // set.
        return b.has_value();
    };
    using Where = desktop::Lookup::Where;
    m_lookup = std::make_unique<desktop::Lookup>(
        ref().read(desktop::settingsSourceProvider),
        QList<desktop::Lookup::Step>{
            {Where::Portal, QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"),
             [take](const QVariant& v) { return take(desktop::portalColorScheme(v)); }},
            {Where::Gnome, desktop::kInterface, QStringLiteral("color-scheme"),
             [take](const QVariant& v) { return take(desktop::gnomeColorScheme(v)); }}});
    // Holds until an answer or announcement comes; the source answers later, never during this
    // call.
    return Brightness::Light;
}

constinit const di::NotifierProvider<PlatformBrightness> platformBrightnessProvider(
    u"platformBrightnessProvider", [](di::Ref) { return std::make_shared<PlatformBrightness>(); },
    [](PlatformBrightness& n, di::Ref) { return n.build(); });

double PlatformTextScale::build()
{
    if (m_fixed)
        return *m_fixed;
    m_watcher = desktop::follow(desktop::textScaleOfSetting, [this](double scale) {
        m_lookup.reset();
        setState(scale);
    });
    m_lookup = std::make_unique<desktop::Lookup>(
        ref().read(desktop::settingsSourceProvider),
        QList<desktop::Lookup::Step>{{desktop::Lookup::Where::Gnome, desktop::kInterface,
                                      QStringLiteral("text-scaling-factor"), [this](const QVariant& v) {
                                          const auto scale = desktop::textScalingFactor(v);
                                          if (scale)
                                              setState(*scale);
                                          // This is the only step, so false leaves the scale at
                                          // 1.0.
                                          return scale.has_value();
                                      }}});
    return 1.0;
}

constinit const di::NotifierProvider<PlatformTextScale> platformTextScaleProvider(
    u"platformTextScaleProvider", [](di::Ref) { return std::make_shared<PlatformTextScale>(); },
    [](PlatformTextScale& n, di::Ref) { return n.build(); });

void applyDevPlatformOverrides(di::Container& container)
{
    // Any text left after trimming is taken as the locale, with no check of its form.
    const QString locale = qEnvironmentVariable("TAVRIN_DEVICE_LOCALE").trimmed();
    if (!locale.isEmpty())
        container.overrideWithValue(deviceLocaleProvider, locale);
    // Case and outer spaces don't matter: " Dark " counts as "dark", while other words install
    // nothing.
    const QString brightness = qEnvironmentVariable("TAVRIN_BRIGHTNESS").trimmed().toLower();
    if (brightness == QLatin1String("dark") || brightness == QLatin1String("light")) {
        const Brightness b = brightness == QLatin1String("dark") ? Brightness::Dark : Brightness::Light;
        container.overrideWith(platformBrightnessProvider,
                               [b](di::Ref) { return std::make_shared<PlatformBrightness>(b); });
    }
    bool ok = false;
    // An unset variable reads as empty text, which fails the conversion; "0" and "-1" fail the
    // range test. Each leaves the desktop's own scale in use.
    const double scale = qEnvironmentVariable("TAVRIN_TEXT_SCALE").trimmed().toDouble(&ok);
    if (ok && std::isfinite(scale) && scale > 0)
        container.overrideWith(platformTextScaleProvider,
                               [scale](di::Ref) { return std::make_shared<PlatformTextScale>(scale); });
}
