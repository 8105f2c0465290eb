#pragma once
// Developer aids of the dev build: "--size=WxH" gives the window its size, "--gallery" opens the
// component gallery in place of the application. The start location ("--location=") is every
// build's (core/navigation/start_location.h).

#include <QSize>
#include <QStringList>
#include <optional>

class QQmlApplicationEngine;

struct DevNavigationArgs {
    std::optional<QSize> size;
    bool gallery = false;
    bool operator==(const DevNavigationArgs&) const = default;
};

// Reads the arguments; malformed ones are ignored with a warning.
DevNavigationArgs parseDevNavigationArgs(const QStringList& arguments);
// Resizes the root window (after the root view is loaded).
void applyDevSize(QQmlApplicationEngine& engine, const DevNavigationArgs& args);
