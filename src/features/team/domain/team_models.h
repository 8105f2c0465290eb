#pragma once
// The staff model shared by the team screens and the staff pickers of other screens: a member of
// staff as the server lists them, the fourteen positions the client knows, and a position as the
// server offers it to an invitation or a move.
//
//   const TeamMember member = TeamMember::fromJson(row);
//   label = member.displayName + " (" + member.position.localizedName(l10n) + ")";

#include "core/design/status_colors.h"
#include "core/json/json.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class AppLocalizations;

class EmployeePosition {
public:
    // Index order.
    enum Value {
        manager,
        measurer,
        designer,
        shopManager,
        cutter,
        edgeBanding,
        cnc,
        painter,
        assembler,
        warehouse,
        installer,
        accountant,
        shopFloor,
        owner,
    };

    constexpr EmployeePosition(Value value = shopFloor) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    // The server's id: "manager", "shop_manager", "edge_banding", ...
    QString id() const;
    // The tone of the position chip on a member card with open access.
    StatusIntent intent() const;
    QString localizedName(const AppLocalizations& l10n) const;
    QString localizedDescription(const AppLocalizations& l10n) const;
    // The catalogue keys of the two texts, for QML that looks them up itself.
    QString nameKey() const;
    QString descriptionKey() const;

    // By id, ignoring case and surrounding blanks ("shopmanager", "edgebanding" and "shopfloor"
    // are accepted too); no id or an unknown one is the shop floor.
    static EmployeePosition fromId(const std::optional<QString>& id);
    // From the server's role names (exact, case counts) when it names no position.
    static EmployeePosition fromRoles(const QStringList& roles);

    static constexpr std::array<Value, 14> all{manager,     measurer, designer, shopManager, cutter,
                                               edgeBanding, cnc,      painter,  assembler,   warehouse,
                                               installer,   accountant, shopFloor, owner};

private:
    Value m_value;
};

struct TeamMember {
    QString email;        // "email", else "name"; the value the staff pickers offer and send
    QString firstName;    // "first_name", else the e-mail before its "@"
    QString displayName;  // "full_name"; when missing "first_name"; when blank the e-mail
    EmployeePosition position;
    QStringList roles;
    bool enabled = false;  // only 1 or true open access
    bool isOwner = false;

    // isOwner takes no part in equality.
    bool operator==(const TeamMember& other) const
    {
        return email == other.email && firstName == other.firstName && displayName == other.displayName
               && EmployeePosition::Value(position) == EmployeePosition::Value(other.position)
               && roles == other.roles && enabled == other.enabled;
    }

    // Never fails: a missing or mistyped member takes its default.
    static TeamMember fromJson(const Json& row);
};

size_t qHash(const TeamMember& member, size_t seed = 0);

// A position the server offers. The id is what the client sends back; a server may offer ids the
// client does not know, which are shown as they are.
struct PositionOption {
    QString id;         // "position", trimmed
    QStringList roles;  // the server roles the position carries

    // Options are the same position when their ids are.
    bool operator==(const PositionOption& other) const { return id == other.id; }

    // The known position's name, else the id itself. The owner and the shop floor count as known
    // only in the spellings the server uses ("owner" in any case, "shop_floor" and "shopfloor" in
    // small letters), since every unknown id also maps to the shop floor.
    QString localizedName(const AppLocalizations& l10n) const;
    // The known position's description, else the roles joined with ", ".
    QString localizedDescription(const AppLocalizations& l10n) const;

    // Never fails: a missing or mistyped member takes its default.
    static PositionOption fromJson(const Json& row);

private:
    std::optional<EmployeePosition> known() const;
};
