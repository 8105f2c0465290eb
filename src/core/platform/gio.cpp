#include "core/platform/gio.h"

#include "core/platform/shared_library.h"

#include <optional>

namespace gio {

namespace {

std::optional<Functions> load()
{
    // The same name since GLib 2.0; GIO's types cannot be unloaded in any case.
    desktop::SharedLibrary library(QStringLiteral("libgio-2.0.so.0"));
    Functions f{};
    // GObject comes with GIO (GIO needs it) and is found through GIO's handle.
    library.resolve(f.objectUnref, "g_object_unref");
    library.resolve(f.busGet, "g_bus_get");
    library.resolve(f.busGetFinish, "g_bus_get_finish");
    library.resolve(f.connectionCall, "g_dbus_connection_call");
    library.resolve(f.connectionCallFinish, "g_dbus_connection_call_finish");
    library.resolve(f.signalSubscribe, "g_dbus_connection_signal_subscribe");
    library.resolve(f.signalUnsubscribe, "g_dbus_connection_signal_unsubscribe");
    library.resolve(f.schemaSourceGetDefault, "g_settings_schema_source_get_default");
    library.resolve(f.schemaSourceLookup, "g_settings_schema_source_lookup");
    library.resolve(f.schemaHasKey, "g_settings_schema_has_key");
    library.resolve(f.schemaUnref, "g_settings_schema_unref");
    library.resolve(f.settingsNewFull, "g_settings_new_full");
    library.resolve(f.settingsGetValue, "g_settings_get_value");
    if (!library.complete())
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
