#pragma once
// The answer to turning a capture into an enquiry. No screen reads it (the pipeline is read again),
// but a malformed answer still fails the conversion.

#include "core/json/json.h"

#include <QString>
#include <optional>

struct ConvertResult {
    QString capture;
    QString customer;
    bool customerCreated = false;   // only true or the number 1, never the text "1"
    QString enquiry;
    std::optional<QString> task;
    bool operator==(const ConvertResult&) const = default;

    // From the whole answer body (its `message` object when there is one). Throws TypeFailure
    // when `task` is present but not a text.
    static ConvertResult fromAnswer(const Json& body);
};
