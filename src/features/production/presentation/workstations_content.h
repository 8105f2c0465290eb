#pragma once
// What the workstations screen shows, decided here so that a test reaches it without QML: a
// workstation's card in the list and one queued operation's card.

#include "features/production/domain/station_operation.h"
#include "features/production/domain/workstation_item.h"

#include <QString>
#include <QVariantMap>
#include <optional>

class AppLocalizations;

struct WorkstationCardContent {
    QString name;
    QString waitingText;  // "<n> operations" in the language's plural form

    bool operator==(const WorkstationCardContent&) const = default;
    QVariantMap toMap() const;

    static WorkstationCardContent of(const WorkstationItem& station, const AppLocalizations& l10n);
};

struct StationOperationCardContent {
    QString name;
    QString workOrder;
    QString title;                     // operation, else the row's name
    std::optional<QString> subtitle;   // itemName, else item
    // The status's label in the active language; a status this client does not know as sent.
    std::optional<QString> status;
    QString quantityText;              // "Quantity: 2 / 10 шт", or "Quantity: 10 шт" before anything is done
    // "Due: Dec 31, 2026"; a due date that is no date as sent.
    std::optional<QString> dueText;
    std::optional<QString> minutesText;  // "<n> min" while minutes are planned
    // What the completion dialog is given.
    QString label;
    double completedQty = 0;
    double orderQty = 0;

    bool operator==(const StationOperationCardContent&) const = default;
    QVariantMap toMap() const;

    static StationOperationCardContent of(const StationOperation& operation, const AppLocalizations& l10n);
};

// "<completed> / <order> шт" once something is completed, else "<order> шт"; both numbers cut to
// whole numbers toward zero. The unit is the same in every language.
QString stationQuantity(double completedQty, double orderQty);
