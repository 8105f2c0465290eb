#pragma once
// Where the desktop's settings are read from: the freedesktop settings portal on the session bus
// (through GIO's connection, which the keyring's library opens anyway) and GNOME's settings
// (GSettings), both read inside the process and never waited for on the caller's thread. A
// provider, so that tests put a desktop of their own in its place.

#include "core/di/container.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// GLib's variant type, declared as GLib does so that this header needs none of GLib's.
using GVariant = struct _GVariant;

namespace desktop {

class SettingsSource {
public:
    // The setting's value, or nullopt when the source has nothing to say (no portal or no session
    // bus, no such schema or key, an error, no answer in time).
    using Answer = std::function<void(std::optional<QVariant>)>;
    virtual ~SettingsSource() = default;

    // Each read answers later, on the caller's thread, and not at all once `context` is destroyed.
    // The portal's "Read" of `ns` `key` (the value unwrapped from its variants).
    virtual void readPortal(const QString& ns, const QString& key, QObject* context, Answer answer) = 0;
    // GNOME's `key` of the schema `schema` (a boolean, text, number; other types say nothing).
    virtual void readGnome(const QString& schema, const QString& key, QObject* context, Answer answer) = 0;
};

// The desktop this process runs on. The portal's answer is awaited at most `portalTimeout`: a portal
// that hangs then counts as silent. GNOME's settings are read on a worker thread of their own, since
// the first read loads GIO's settings backend (several milliseconds).
std::shared_ptr<SettingsSource> systemSettingsSource(std::chrono::milliseconds portalTimeout = std::chrono::seconds(3));

// GNOME's setting read right here, on the calling thread; nullopt where the schema or the key is
// not installed (GSettings would abort the process on either) or the type is not one listed above.
std::optional<QVariant> readGnomeSettingNow(const QString& schema, const QString& key);

// A GLib variant's value, taken out of the variants it may be wrapped in (the portal wraps each value
// twice): a boolean, text or number; nullopt for any other type or none.
std::optional<QVariant> fromGVariant(GVariant* value);

// Whether the calling thread's event loop is GLib's, as Qt's is on Linux. GIO answers the session
// bus's replies and announcements through that loop; without it the portal counts as silent.
bool glibLoopRuns();

extern const di::Provider<std::shared_ptr<SettingsSource>> settingsSourceProvider;

}  // namespace desktop
