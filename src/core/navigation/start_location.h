#pragma once
// Where a start opens: "--location=/path?query" on the command line, in every build, so a screen
// that no menu reaches can be opened by its address. Only a path of the route table is taken; the
// session's redirects still apply (a start without a session shows the sign-in). A second start
// while the app runs hands its location to the running window (see app/single_instance.h).

#include "core/di/container.h"

#include <QStringList>
#include <optional>

// The location of the last "--location=" argument that names a route; others are ignored with a
// warning.
std::optional<QString> startLocationFrom(const QStringList& arguments);

// True when `location` starts with "/" and its path is one of the route table's.
bool isStartLocation(const QString& location);

// Opens the location once the session restore has ended, or at once after it.
void applyStartLocation(di::Container& container, const QString& location);
