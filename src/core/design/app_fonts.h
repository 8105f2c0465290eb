#pragma once
// The fonts the application carries in its resources, so it never depends on the system's.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <utility>

// Registers Inter and the two icon font instances once per process; safe to call again.
// A carried Inter face the system already offers as that very file is left to the system's copy,
// so only one copy is read. Returns false when a bundled font could not be loaded.
bool registerAppFonts();

// Starts asking the system, on a thread of its own, which carried Inter faces it offers: reading the
// system's font setup is most of what registering the fonts costs, and it needs no GUI application,
// so it runs while the rest of the start goes on. registerAppFonts takes the answers (waiting for them if
// need be); without this call it asks itself. Call after the application object is made: the thread
// reads font files through the toolkit.
void prepareAppFonts();

// Registers "Inter Tabular" (Inter whose default figures are the tabular ones) once per process; safe
// to call again. Called when a text style first asks for it (TextStyle::font), before that family is
// matched: a font matched before its family is added keeps the fallback. Returns false when a copy
// could not be loaded or there is no GUI application yet.
bool registerTabularFonts();

// The family names the build gave the two static instances of the icon font (fill 0 and fill 1).
QString iconFontFamily(bool filled);
// Resource paths of the bundled font files.
QString iconFontPath(bool filled);

namespace AppFonts {

// Where one table of an OpenType/TrueType file lies, from the file's table directory (the file's first
// bytes suffice): offset and length, length 0 when the directory has no such table.
std::pair<qsizetype, qsizetype> sfntTableRange(QByteArrayView font, QByteArrayView tag);
// One table of an OpenType/TrueType file by its tag ("head"); empty when the file has none or is
// not a font file.
QByteArray sfntTable(QByteArrayView font, QByteArrayView tag);

}  // namespace AppFonts
