#pragma once
// The server's figures about its assistant's prompts: how the last prompt was made up, in tokens,
// and how the week's turns were served (the primary model or the system's own reserve).
//
// Read strictly where a count stands: a count that is not a number, an "items" that is not a list,
// or a part that is not an object fails the reading with TypeFailure. An answer whose `message` is
// not an object is no failure: it is the empty report.
//
//   const PromptBreakdownReport report = PromptBreakdownReport::fromAnswer(answer);
//   if (report.lastPrompt) ... report.lastPrompt->heaviestItemId() ...

#include "core/json/json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

struct TokenBreakdownItem {
    QString id;     // "id", "key" or "name"; "" when none
    QString label;  // "label" or "title"; "" when none
    qint64 tokens = 0;

    bool operator==(const TokenBreakdownItem&) const = default;

    static TokenBreakdownItem fromJson(const Json& object);
    Json toJson() const;
};

size_t qHash(const TokenBreakdownItem& item, size_t seed = 0);

struct LastPromptBreakdown {
    qint64 totalTokens = 0;  // the server's total, else the sum of the items
    QList<TokenBreakdownItem> items;
    std::optional<QDateTime> timestamp;

    bool operator==(const LastPromptBreakdown&) const = default;

    // The single item with the greatest positive count; none for a tie at the top or no count above 0.
    std::optional<QString> heaviestItemId() const;

    static LastPromptBreakdown fromJson(const Json& object);
    Json toJson() const;
};

struct WeeklyUsageSummary {
    qint64 totalTurns = 0;
    qint64 primaryModelTurns = 0;
    qint64 reserveTurns = 0;
    double avgDurationSeconds = 0;

    bool operator==(const WeeklyUsageSummary&) const = default;

    // Shares of the week's turns in whole percent, halves away from zero; 0 without turns. The two
    // need not add up to 100.
    qint64 primaryRatePercent() const;
    qint64 reserveRatePercent() const;

    static WeeklyUsageSummary fromJson(const Json& object);
    Json toJson() const;
};

struct PromptBreakdownReport {
    std::optional<LastPromptBreakdown> lastPrompt;
    std::optional<WeeklyUsageSummary> weeklySummary;

    bool operator==(const PromptBreakdownReport&) const = default;

    // No prompt with items and no week with turns.
    bool isEmpty() const;

    static PromptBreakdownReport fromJson(const Json& object);
    // The answer's `message` only: an object is read, anything else is the empty report.
    static PromptBreakdownReport fromAnswer(const Json& answer);
};

// A count with a blank before every group of three digits: 999, "1 000", "1 234 567".
QString formatTokenCount(qint64 count);

// The catalogue key of a known part of a prompt (by id, any letter case), "" for an unknown id.
QString promptItemLabelKey(const QString& id);
