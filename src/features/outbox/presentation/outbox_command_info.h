#pragma once
// A queued command in words: "Start production for SO-1" rather than a method path, with the
// parameters worth reading as detail lines and an icon of its kind.

#include "core/json/json.h"

#include <QString>
#include <QStringList>

class AppLocalizations;

struct OutboxCommandInfo {
    QString title;
    int icon = 0;
    QStringList details;
    bool operator==(const OutboxCommandInfo&) const = default;
};

// The description of a command by its method path and parameters (the members of a
// PendingMutation), in the given language: the words of the feature that queues it (see
// core/outbox/command_words.h), else "Command: <path>".
OutboxCommandInfo describeCommand(const QString& path, const Json& params, const AppLocalizations& l10n);
