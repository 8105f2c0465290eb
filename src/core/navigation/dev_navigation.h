#pragma once
// Developer aids of the dev build: "--location=/path?query" opens a location once the first restore
// has ended, "--size=WxH" gives the window its size, "--gallery" opens the component gallery in
// place of the application.

#include "core/di/container.h"

#include <QSize>
#include <QStringList>
#include <optional>

class QQmlApplicationEngine;

struct DevNavigationArgs {
    std::optional<QString> location;
    std::optional<QSize> size;
    bool gallery = false;
    bool operator==(const DevNavigationArgs&) const = default;
};

// Reads the arguments; malformed ones are ignored with a warning.
DevNavigationArgs parseDevNavigationArgs(const QStringList& arguments);
// Hands the location to the router (before the root view is loaded).
void applyDevLocation(di::Container& container, const DevNavigationArgs& args);
// Resizes the root window (after the root view is loaded).
void applyDevSize(QQmlApplicationEngine& engine, const DevNavigationArgs& args);
