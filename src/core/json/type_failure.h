#pragma once
// An answer member of the wrong JSON type, found by a strict reader (a status given as a number, a
// list where an object belongs). Deliberately neither a FrappeException nor a ServerFailure: the
// server answered, but not in a shape this client can read. Error views show only their generic
// headline for it; a form's banner shows its text.
//
//   if (!status.is_string()) throw TypeFailure(TypeFailure::wrongType("status", "a text"));

#include <QString>
#include <stdexcept>
#include <string>
#include <string_view>

class TypeFailure : public std::runtime_error {
public:
    explicit TypeFailure(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}

    const QString& message() const { return m_message; }

    // The text for a member that names its key, when the reader's own wording has none.
    static QString wrongType(std::string_view key, std::string_view expected)
    {
        return QStringLiteral("\"%1\" is not %2")
            .arg(QString::fromUtf8(key.data(), qsizetype(key.size())),
                 QString::fromUtf8(expected.data(), qsizetype(expected.size())));
    }

private:
    QString m_message;
};
