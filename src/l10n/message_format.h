#pragma once
// The message syntax of the text catalogues: a subset of ICU MessageFormat that the catalogues
// use, formatted by our own code so that counts are written in plain digits (ICU's own "#" groups
// thousands) and a broken message degrades to visible text instead of an empty label.
//
//   plain text           'quoted {braces}'   '' for one apostrophe
//   {name}               the argument as text
//   {name, number}       a number in the language's format
//   {name, date, ::yMMMd} a date by skeleton (default yMMMd); {name, time} is "Hm"
//   {name, plural, [offset:n] =0 {...} one {...} few {...} many {...} other {...}}   '#' is the count
//   {name, select, a {...} other {...}}

#include <QString>
#include <QVariantMap>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace l10n {

// One parsed message; cheap to copy, formats for any argument values.
class Message {
public:
    struct Part;
    using Parts = std::vector<Part>;
    struct Branch {
        QString selector;       // "=1", "one", "other", or a select key
        std::shared_ptr<Parts> body;
    };
    struct Part {
        enum class Kind { Text, Argument, Number, Date, Time, Plural, Select, Pound } kind = Kind::Text;
        QString text;           // literal text, or the argument name
        QString style;          // a date skeleton
        double offset = 0;
        std::vector<Branch> branches;
    };

    // Parses `pattern`; a syntax error is returned in `error` (and the message then shows the
    // pattern's text as it stands).
    static Message parse(const QString& pattern, QString* error = nullptr);

    // Formats with arguments by name; `localeName` chooses plural rules and number formats.
    QString format(const QVariantMap& args, const QString& localeName) const;

    // The arguments the message reads, each with its kind ("text", "number", "date", "time",
    // "plural", "select"), and for plural and select the selectors offered.
    std::map<QString, QString> placeholders() const;
    bool hasArguments() const { return !placeholders().empty(); }
    // Plural and select arguments lacking an "other" branch.
    QStringList argumentsWithoutOther() const;

private:
    Parts m_parts;
};

// The CLDR plural category ("zero", "one", "two", "few", "many", "other") of `value` in the
// language `localeName`.
QString pluralCategory(double value, const QString& localeName);

}  // namespace l10n
