#pragma once
// The AI providers as the server lists them, one step of the order in which the server asks them,
// and the answers of the list and the connection test.
//
// The provider list is read strictly: a present member of the wrong type fails the whole reading
// with a TypeFailure (no FrappeException), so a screen never shows a half-understood provider.
// The fallback order is read leniently and never fails on a member's type.

#include "core/json/json.h"

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

struct AiProviderConfig {
    QString provider;
    bool configured = false;
    bool isDefault = false;
    bool hasKey = false;
    bool needsKey = false;
    bool needsBaseUrl = false;
    std::optional<QString> model;
    std::optional<QString> baseUrl;
    // The key as the server chooses to show it (shortened, masked); never the key itself.
    std::optional<QString> maskedKey;
    bool lastTestOk = false;
    // Named abilities and their values ("yes", "no", ...), in the server's order.
    QList<QPair<QString, QString>> capabilities;

    bool operator==(const AiProviderConfig&) const = default;

    // Throws TypeFailure for a present, non-null member of the wrong type ("enabled" and
    // "last_test_error" are checked and not kept).
    static AiProviderConfig fromJson(const Json& object);
};

// The answer of the provider list.
struct AiProviderList {
    QString defaultProvider;
    QList<AiProviderConfig> providers;

    bool operator==(const AiProviderList&) const = default;

    // Reads a list_providers answer: its `message` only (no fallback to `data`). Throws TypeFailure
    // for a message that is not an object, "providers" that is not a list of objects, or
    // "default_provider" that is not a text.
    static AiProviderList fromAnswer(const Json& answer);
};

// The outcome of one connection test made by the server.
struct AiConnectionTest {
    std::optional<QString> code;
    bool ok = false;

    bool operator==(const AiConnectionTest&) const = default;

    // Strict like the provider list: "ok" must be a boolean, "code" a text, when present.
    static AiConnectionTest fromAnswer(const Json& answer);
};

// One step of the fallback order (the cascade).
struct AiCascadeStep {
    qint64 position = 0;
    QString provider;
    QString model;
    bool free = false;
    bool lastOk = false;
    QString lastError;

    bool operator==(const AiCascadeStep&) const = default;

    static AiCascadeStep fromJson(const Json& object);
    // The steps of a cascade answer: `message`, else `data`; anything but a list is no cascade, and
    // elements that are not objects are skipped.
    static QList<AiCascadeStep> listFromAnswer(const Json& answer);
};
