#pragma once
// GIO and GObject, for the files that use them beside Qt. GIO's headers name struct members
// `signals`, which Qt defines as a keyword.
//
// The program is not linked with GIO: loading it and its libraries (GObject, libmount, libselinux,
// ...) took every start some 3 ms before `main`. Its functions are looked up here when first asked
// for; the keyring's early read (core/auth/secret_prefetch.h) loads the same library on its own
// thread at the start, so that the UI thread finds it loaded. GLib itself (GVariant, GError) comes
// with Qt and is linked as usual.

#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

namespace gio {

// The functions of GIO and GObject that this program calls.
struct Functions {
    decltype(&::g_object_unref) objectUnref;
    decltype(&::g_bus_get) busGet;
    decltype(&::g_bus_get_finish) busGetFinish;
    decltype(&::g_dbus_connection_call) connectionCall;
    decltype(&::g_dbus_connection_call_finish) connectionCallFinish;
    decltype(&::g_dbus_connection_signal_subscribe) signalSubscribe;
    decltype(&::g_dbus_connection_signal_unsubscribe) signalUnsubscribe;
    decltype(&::g_settings_schema_source_get_default) schemaSourceGetDefault;
    decltype(&::g_settings_schema_source_lookup) schemaSourceLookup;
    decltype(&::g_settings_schema_has_key) schemaHasKey;
    decltype(&::g_settings_schema_unref) schemaUnref;
    decltype(&::g_settings_new_full) settingsNewFull;
    decltype(&::g_settings_get_value) settingsGetValue;
};

// GIO's functions, loaded at the first call (from any thread); null where GIO cannot be loaded, which
// the callers take as a desktop without its settings.
const Functions* functions();

}  // namespace gio
