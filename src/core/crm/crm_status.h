#pragma once
// Lead and deal statuses as the server configures them ("CRM Lead Status", "CRM Deal Status"):
// each has a name, one of five fixed types that decides its colour and grouping, and a position.

#include "core/design/status_colors.h"
#include "core/json/json.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

class CrmStatusType {
public:
    enum Value { open, ongoing, onHold, won, lost };

    constexpr CrmStatusType(Value value = open) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    // "Open", "Ongoing", "On Hold", "Won", "Lost".
    QString wireText() const;
    // The tone that colours a status of this type.
    StatusIntent tone() const;

    // The type whose wire text matches exactly; open for anything else.
    static CrmStatusType fromWire(const std::optional<QString>& wire);
    static constexpr std::array<Value, 5> all{open, ongoing, onHold, won, lost};

private:
    Value m_value;
};

struct CrmStatus {
    QString name;                      // as the server spells it
    CrmStatusType type = CrmStatusType::open;
    int position = 0;

    bool operator==(const CrmStatus& other) const
    {
        return name == other.name && CrmStatusType::Value(type) == CrmStatusType::Value(other.type)
               && position == other.position;
    }

    // One row of the status doctype. A "type" that is present but not a text makes the row
    // unreadable (ServerFailure); a text that names no type reads as open.
    static CrmStatus fromRow(const Json& row);
};

struct StatusCatalog {
    QList<CrmStatus> statuses;         // in the server's order (ascending position)

    bool isEmpty() const { return statuses.isEmpty(); }
    bool operator==(const StatusCatalog&) const = default;

    // The status of a lead or deal: the catalog's entry of exactly that name, else an open status
    // of that name at position 0 (also for an empty name, without looking).
    CrmStatus resolve(const QString& name) const;

    static const StatusCatalog empty;
};
