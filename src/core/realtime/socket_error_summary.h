#pragma once
// One short line for a realtime error: its "message" member when it has one, else the value itself,
// in text form, cut to 120 characters with "…" after the cut.

#include "core/json/json.h"

#include <QString>

namespace realtime {

QString summariseError(const Json& error);

}  // namespace realtime
