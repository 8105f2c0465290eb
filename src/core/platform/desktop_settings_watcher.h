#pragma once
// Follows the desktop's settings while the app runs: the freedesktop settings portal announces each
// change ("SettingChanged") on the session bus. Only announcements from the portal's own name are
// taken.

#include <QDBusVariant>
#include <QObject>
#include <QString>
#include <QVariant>
#include <optional>

enum class Brightness;

namespace desktop {

// The portal's value of "org.freedesktop.appearance" "color-scheme" (0 no preference, 1 prefer dark,
// 2 prefer light) or GNOME's "color-scheme" text; nullopt when it says nothing usable.
std::optional<Brightness> brightnessOfSetting(const QString& ns, const QString& key, const QVariant& value);
// GNOME's "text-scaling-factor"; nullopt for any other setting or an unusable value.
std::optional<double> textScaleOfSetting(const QString& ns, const QString& key, const QVariant& value);

class SettingsWatcher : public QObject {
    Q_OBJECT
public:
    explicit SettingsWatcher(QObject* parent = nullptr);

Q_SIGNALS:
    void changed(const QString& ns, const QString& key, const QVariant& value);

private Q_SLOTS:
    void onSettingChanged(const QString& ns, const QString& key, const QDBusVariant& value);
};

}  // namespace desktop
