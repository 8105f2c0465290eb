/*
 * Reads JSON text files, merges them into one table per language and collects the faults it finds
 * as lines of text instead of stopping. Catalogue::load passes its paths one by one to checkFile,
 * which adds patterns, origins and problems to one shared Catalogue, so the order of the paths
 * decides which file owns a key. A file that cannot be opened or parsed adds just its problem, and
 * the next is still read. compiledIn runs the same load over the resource files and logs the
 * result.
 */
#include "l10n/catalogue.h"

#include "core/json/json.h"
#include "core/logging/log_categories.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

namespace l10n {

const QStringList& supportedLanguages()
{
    // The pattern tables in compiled_texts.h are indexed in this order, so a change here needs
    // those tables to follow.
    static const QStringList languages{QStringLiteral("en"), QStringLiteral("kk"), QStringLiteral("ru")};
    return languages;
}

namespace {

// A failure skips just its own level: bad JSON ends the file, an entry that is not an object ends
// the key, a missing text ends the language.
void checkFile(const QString& path, Catalogue& c)
{
    QFile file(path);
    const QString area = QFileInfo(path).completeBaseName();
    if (!file.open(QIODevice::ReadOnly)) {
        c.problems << QStringLiteral("%1: cannot be read").arg(path);
        return;
    }
    const QByteArray bytes = file.readAll();
    // nlohmann keeps one of two equal keys silently; catch repeats while parsing.
    QStringList keysInFile;
    Json root;
    try {
        root = Json::parse(bytes.constData(), bytes.constData() + bytes.size(),
                           [&](int depth, Json::parse_event_t event, Json& parsed) {
                               // Depth 1 holds the root object's own keys. The language names
                               // inside the entries come at depth 2 and must stay out, or "en"
                               // would look repeated.
                               if (depth == 1 && event == Json::parse_event_t::key)
                                   keysInFile << QString::fromStdString(parsed.get<std::string>());
                               // True keeps the parsed element; false would drop it from root.
                               return true;
                           });
    } catch (const std::exception& e) {
        c.problems << QStringLiteral("%1: not valid JSON (%2)").arg(path, QString::fromUtf8(e.what()));
        return;
    }
    if (!root.is_object()) {
        c.problems << QStringLiteral("%1: not a JSON object").arg(path);
        return;
    }
    QSet<QString> seen;
    for (const QString& key : keysInFile) {
        if (seen.contains(key))
            c.problems << QStringLiteral("%1: key \"%2\" appears twice").arg(path, key);
        seen.insert(key);
    }
    for (auto it = root.begin(); it != root.end(); ++it) {
        const QString key = QString::fromStdString(it.key());
        if (auto found = c.origin.find(key); found != c.origin.end()) {
            c.problems << QStringLiteral("%1: key \"%2\" is already defined in %3").arg(path, key, found->second);
            continue;
        }
        const Json& entry = it.value();
        if (!entry.is_object()) {
            c.problems << QStringLiteral("%1: \"%2\" is not an object of languages").arg(path, key);
            continue;
        }
        // Set only once the entry is known to be an object, so a malformed entry leaves the key
        // free for a later file, while one that lacks a language still claims it.
        c.origin[key] = area;
        std::map<QString, std::map<QString, QString>> placeholdersByLanguage;
        for (const QString& language : supportedLanguages()) {
            const auto value = entry.find(language.toStdString());
            if (value == entry.end() || !value->is_string() || value->get<std::string>().empty()) {
                c.problems << QStringLiteral("%1: \"%2\" has no %3 text").arg(path, key, language);
                continue;
            }
            const QString pattern = QString::fromStdString(value->get<std::string>());
            QString error;
            const Message message = Message::parse(pattern, &error);
            if (!error.isEmpty())
                c.problems << QStringLiteral("%1: \"%2\" (%3) does not parse: %4").arg(path, key, language, error);
            for (const QString& arg : message.argumentsWithoutOther())
                c.problems << QStringLiteral("%1: \"%2\" (%3): {%4} has no \"other\" branch").arg(path, key, language, arg);
            // A pattern that failed to parse comes back as plain text and so has no placeholders
            // here; it can be reported again below as differing from English, and it is stored all
            // the same.
            placeholdersByLanguage[language] = message.placeholders();
            c.patterns[language][key] = pattern;
        }
        for (auto lang = entry.begin(); lang != entry.end(); ++lang)
            if (!supportedLanguages().contains(QString::fromStdString(lang.key())))
                c.problems << QStringLiteral("%1: \"%2\" has a text in an unsupported language \"%3\"")
                                  .arg(path, key, QString::fromStdString(lang.key()));
        // Without an English text this creates an empty map, so languages with placeholders are
        // reported against an empty list. Kinds count as well as names: count:plural differs from
        // count:number.
        const auto& reference = placeholdersByLanguage[QStringLiteral("en")];
        for (const auto& [language, placeholders] : placeholdersByLanguage) {
            if (placeholders != reference) {
                QStringList names;
                for (const auto& [name, kind] : placeholders)
                    names << name + u':' + kind;
                QStringList expected;
                for (const auto& [name, kind] : reference)
                    expected << name + u':' + kind;
                c.problems << QStringLiteral("%1: \"%2\" (%3) has placeholders [%4], English has [%5]")
                                  .arg(path, key, language, names.join(u", "), expected.join(u", "));
            }
        }
    }
}

}  // namespace

Catalogue Catalogue::load(const QStringList& paths)
{
    Catalogue c;
    for (const QString& path : paths)
        checkFile(path, c);
    return c;
}

QStringList Catalogue::compiledInFiles()
{
    QStringList out;
    const QDir dir(QStringLiteral(":/l10n/strings"));
    for (const QString& name : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name))
        out << dir.filePath(name);
    return out;
}

const Catalogue& Catalogue::compiledIn()
{
    static const Catalogue catalogue = [] {
        Catalogue c = load(compiledInFiles());
        for (const QString& problem : c.problems)
            qCWarning(logL10n, "text catalogue: %s", qUtf8Printable(problem));
        return c;
    }();
    return catalogue;
}

}  // namespace l10n
