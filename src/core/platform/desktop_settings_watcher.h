#pragma once
// Follows the desktop's settings while the app runs: the freedesktop settings portal announces each
// change ("SettingChanged") on the session bus, which GIO's connection hands over through the
// thread's GLib loop. Only announcements from the portal's own name are taken.

#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>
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
    ~SettingsWatcher() override;

Q_SIGNALS:
    void changed(const QString& ns, const QString& key, const QVariant& value);

private:
    struct Link;
    Link* m_link = nullptr;
};

// A watcher that hands `apply` each announced value `read` understands. A change announced while the
// start-up answer is still awaited is the newer word, so `apply` is where that query is dropped.
template <class Read, class Apply>
std::unique_ptr<SettingsWatcher> follow(Read read, Apply apply)
{
    auto watcher = std::make_unique<SettingsWatcher>();
    QObject::connect(watcher.get(), &SettingsWatcher::changed, watcher.get(),
                     [read, apply](const QString& ns, const QString& key, const QVariant& value) {
                         if (const auto v = read(ns, key, value))
                             apply(*v);
                     });
    return watcher;
}

}  // namespace desktop
