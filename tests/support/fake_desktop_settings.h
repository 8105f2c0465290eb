#pragma once
// A desktop for tests: answers the portal and GNOME reads from a table, later (as the real desktop
// does), and records what was asked in order.

#include "core/di/container.h"
#include "core/platform/desktop_platform.h"
#include "core/platform/desktop_settings_source.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QTimer>

namespace testing {

// A fixed desktop for screen tests: its language, light or dark preference and text scale, none of
// them read from the machine the tests run on.
inline void fixDesktop(di::Container& container, const QString& locale, Brightness brightness = Brightness::Light,
                       double textScale = 1.0)
{
    container.overrideWithValue(deviceLocaleProvider, locale);
    container.overrideWith(platformBrightnessProvider,
                           [brightness](di::Ref) { return std::make_shared<PlatformBrightness>(brightness); });
    container.overrideWith(platformTextScaleProvider,
                           [textScale](di::Ref) { return std::make_shared<PlatformTextScale>(textScale); });
}

class FakeDesktopSettings : public desktop::SettingsSource {
public:
    // "portal <ns> <key>" or "gnome <schema> <key>" -> the value; a read missing here says nothing.
    QHash<QString, QVariant> values;
    // Reads in the order they came.
    QStringList asked;
    // Answers delivered (a read whose context was gone counts neither).
    int answered = 0;

    void readPortal(const QString& ns, const QString& key, QObject* context, Answer answer) override
    {
        respond(QStringLiteral("portal %1 %2").arg(ns, key), context, std::move(answer));
    }
    void readGnome(const QString& schema, const QString& key, QObject* context, Answer answer) override
    {
        respond(QStringLiteral("gnome %1 %2").arg(schema, key), context, std::move(answer));
    }

private:
    void respond(const QString& what, QObject* context, Answer answer)
    {
        asked << what;
        const auto found = values.constFind(what);
        const std::optional<QVariant> value = found == values.cend() ? std::nullopt : std::optional(*found);
        QTimer::singleShot(0, context, [this, value, answer = std::move(answer)] {
            ++answered;
            answer(value);
        });
    }
};

}  // namespace testing
