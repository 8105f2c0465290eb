#include "core/platform/gio.h"

#include <QLibrary>
#include <optional>

namespace gio {

namespace {

template <class F>
bool resolve(QLibrary& library, const char* name, F& slot)
{
    slot = reinterpret_cast<F>(library.resolve(name));
    return slot != nullptr;
}

std::optional<Functions> load()
{
    // libgio-2.0.so.0, the same name since GLib 2.0. Kept loaded for the rest of the run (QLibrary
    // unloads only when asked to, and GIO's types cannot be unloaded).
    QLibrary library(QStringLiteral("gio-2.0"), 0);
    if (!library.load())
        return std::nullopt;
    Functions f{};
    // GObject comes with GIO (GIO needs it) and is found through GIO's handle.
    const bool complete = resolve(library, "g_object_unref", f.objectUnref) && resolve(library, "g_bus_get", f.busGet)
        && resolve(library, "g_bus_get_finish", f.busGetFinish)
        && resolve(library, "g_dbus_connection_call", f.connectionCall)
        && resolve(library, "g_dbus_connection_call_finish", f.connectionCallFinish)
        && resolve(library, "g_dbus_connection_signal_subscribe", f.signalSubscribe)
        && resolve(library, "g_dbus_connection_signal_unsubscribe", f.signalUnsubscribe)
        && resolve(library, "g_settings_schema_source_get_default", f.schemaSourceGetDefault)
        && resolve(library, "g_settings_schema_source_lookup", f.schemaSourceLookup)
        && resolve(library, "g_settings_schema_has_key", f.schemaHasKey)
        && resolve(library, "g_settings_schema_unref", f.schemaUnref)
        && resolve(library, "g_settings_new_full", f.settingsNewFull)
        && resolve(library, "g_settings_get_value", f.settingsGetValue);
    if (!complete)
        return std::nullopt;
    return f;
}

}  // namespace

const Functions* functions()
{
    static const std::optional<Functions> loaded = load();
    return loaded ? &*loaded : nullptr;
}

}  // namespace gio
