#pragma once
// The fonts the application carries in its resources, so it never depends on the system's.

#include <QString>

// Registers Inter and the two icon font instances once per process; safe to call again.
// Returns false when a bundled font could not be loaded.
bool registerAppFonts();

// The family names the build gave the two static instances of the icon font (fill 0 and fill 1).
QString iconFontFamily(bool filled);
// Resource paths of the bundled font files.
QString iconFontPath(bool filled);
