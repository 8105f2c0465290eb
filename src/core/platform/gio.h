#pragma once
// GIO, for the files that use it beside Qt: GIO's headers name struct members `signals`, which Qt
// defines as a keyword.

#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")
