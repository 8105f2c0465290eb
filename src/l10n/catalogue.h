#pragma once
// The text catalogues: every src/l10n/strings/<area>.json, an object of
//   "key": {"en": "...", "kk": "...", "ru": "..."}
// with messages in the syntax of message_format.h. The application reads the tables made from them
// at build time (compiled_texts.h); this is the full reading with every check, for the tests.

#include "l10n/message_format.h"

#include <QString>
#include <QStringList>
#include <map>

namespace l10n {

// The supported languages, in the order the application offers them.
const QStringList& supportedLanguages();

struct Catalogue {
    // language -> key -> message pattern
    std::map<QString, std::map<QString, QString>> patterns;
    // key -> the area file it came from
    std::map<QString, QString> origin;
    // Everything wrong with the files: unreadable files, bad JSON, a key in two files (or twice in
    // one), a missing or empty language, a message that does not parse, placeholders that differ
    // between languages, a plural or select without "other". Empty for a sound catalogue.
    QStringList problems;

    // Reads and merges the given files (the first definition of a key wins; later ones are problems).
    static Catalogue load(const QStringList& paths);
    // The catalogue files compiled into the test programs (as resources), loaded once with every check.
    // The application does not carry them: it reads the tables compiled from them.
    static const Catalogue& compiledIn();
    // The compiled-in area files (":/l10n/strings/<area>.json"), sorted; none in the application.
    static QStringList compiledInFiles();
};

}  // namespace l10n
