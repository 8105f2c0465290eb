#pragma once
// How a queued command reads on the outbox screen. The feature that queues a command describes it,
// beside the method path it sends, so a renamed method cannot fall back to the generic text
// unnoticed; app/composition.cpp joins every feature's describers and the outbox screen looks the
// command up by its path. Stored commands keep only their path and parameters: they are described
// anew each time, in the active language.
//
//   {ProductionCommandRepository::startPath, [](const Json& params, const AppLocalizations&) {
//        return OutboxCommandWords{Icons::PrecisionManufacturing, "outboxCommandStartProduction",
//                                  outbox_words::param(params, "sales_order")};
//    }}

#include "core/json/json.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class AppLocalizations;

struct OutboxCommandWords {
    int icon = 0;
    // A catalogue key whose text holds {value}, the subject; with no subject the screen shows the
    // generic "Command: <path>".
    QString titleKey;
    QString subject;
    // Lines of detail, already in words.
    QStringList details;
};

struct OutboxCommandDescriber {
    QString path;
    std::function<OutboxCommandWords(const Json& params, const AppLocalizations& l10n)> describe;
};

using OutboxCommandDescribers = QList<OutboxCommandDescriber>;

// Every feature's describers, one a method path (defined in app/composition.cpp).
const OutboxCommandDescribers& outboxCommandDescribers();

namespace outbox_words {
// A parameter's text form as queued (5.0 stays "5.0"); empty when it is missing or null.
inline QString param(const Json& params, std::string_view name)
{
    return json::text(params, name, json::asWritten).value_or(QString());
}
// A detail line: the catalogue text of `key` with {value} filled in.
QString withValue(const AppLocalizations& l10n, const QString& key, const QString& value);
}  // namespace outbox_words
