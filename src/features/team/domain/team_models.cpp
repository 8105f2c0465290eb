/*
 * Builds the staff values from the server's JSON and answers for a position's id, tone and texts
 * from one table. The table is indexed by the enum's number, so its rows and the enum share one
 * order. A member's roles are read before its position, which comes from the row's own id when
 * there is one and from the roles otherwise. Both ways end at the shop floor when nothing matches,
 * so an offered position has to tell that fallback from a real shop floor before it picks its
 * texts.
 */
#include "features/team/domain/team_models.h"

#include "l10n/app_localizations.h"

#include <QHashFunctions>
#include <QSet>

namespace {

struct PositionInfo {
    const char* id;
    const char* alternativeId;  // another spelling the server has used, or nullptr
    const char* keySuffix;
    StatusIntent intent;
};

// In index order.
constexpr PositionInfo kPositions[] = {
    {"manager", nullptr, "Manager", StatusIntent::info},
    {"measurer", nullptr, "Measurer", StatusIntent::info},
    {"designer", nullptr, "Designer", StatusIntent::info},
    {"shop_manager", "shopmanager", "ShopManager", StatusIntent::neutral},
    {"cutter", nullptr, "Cutter", StatusIntent::neutral},
    {"edge_banding", "edgebanding", "EdgeBanding", StatusIntent::neutral},
    {"cnc", nullptr, "Cnc", StatusIntent::neutral},
    {"painter", nullptr, "Painter", StatusIntent::neutral},
    {"assembler", nullptr, "Assembler", StatusIntent::neutral},
    {"warehouse", nullptr, "Warehouse", StatusIntent::warning},
    {"installer", nullptr, "Installer", StatusIntent::warning},
    {"accountant", nullptr, "Accountant", StatusIntent::success},
    {"shop_floor", "shopfloor", "ShopFloor", StatusIntent::neutral},
    {"owner", nullptr, "Owner", StatusIntent::danger},
};
// Compares the counts only. A new position needs its enum value, its entry in `all` and its row at
// the same index, or info() answers with another position's row.
static_assert(std::size(kPositions) == EmployeePosition::all.size());

const PositionInfo& info(EmployeePosition position) { return kPositions[int(EmployeePosition::Value(position))]; }

}  // namespace

QString EmployeePosition::id() const { return QString::fromLatin1(info(*this).id); }

StatusIntent EmployeePosition::intent() const { return info(*this).intent; }

QString EmployeePosition::nameKey() const
{
    return QStringLiteral("employeePosition") + QLatin1String(info(*this).keySuffix);
}

QString EmployeePosition::descriptionKey() const { return nameKey() + QStringLiteral("Description"); }

QString EmployeePosition::localizedName(const AppLocalizations& l10n) const { return l10n.text(nameKey()); }

QString EmployeePosition::localizedDescription(const AppLocalizations& l10n) const
{
    return l10n.text(descriptionKey());
}

EmployeePosition EmployeePosition::fromId(const std::optional<QString>& id)
{
    if (!id)
        return shopFloor;
    const QString wanted = id->toLower().trimmed();
    for (Value value : all) {
        const PositionInfo& p = info(value);
        // The null test matters for a blank id: QLatin1String(nullptr) is empty and would equal
        // it, making the first row, manager, the answer.
        if (wanted == QLatin1String(p.id) || (p.alternativeId && wanted == QLatin1String(p.alternativeId)))
            return value;
    }
    return shopFloor;
}

// The first match wins, so the order is the rule: the owner's roles outrank the rest, and a member
// with "Sales User" and "Accounts User" is a manager.
EmployeePosition EmployeePosition::fromRoles(const QStringList& roles)
{
    const QSet<QString> set(roles.cbegin(), roles.cend());
    const auto has = [&set](const char* role) { return set.contains(QLatin1String(role)); };
    if (has("System Manager") || has("Tavrin Admin"))
        return owner;
    // Has to come before the warehouse test, which "Stock User" alone satisfies; with
    // "Manufacturing User" beside it the member belongs to the shop floor.
    if (has("Manufacturing User") && has("Stock User"))
        return shopFloor;
    if (has("Sales Manager") || has("Sales User"))
        return manager;
    if (has("Accounts User") || has("Accounts Manager"))
        return accountant;
    if (has("Stock User") || has("Stock Manager"))
        return warehouse;
    return shopFloor;
}

TeamMember TeamMember::fromJson(const Json& row)
{
    TeamMember out;
    // Texts are trimmed, but a present blank one is kept: it is what the server holds.
    out.email = json::firstText(row, {"email", "name"}, json::asWritten).value_or(QString()).trimmed();

    const QString firstName = json::text(row, "first_name", json::asWritten).value_or(QString()).trimmed();
    out.firstName = firstName.isEmpty() ? out.email.section(QLatin1Char('@'), 0, 0) : firstName;

    // A blank full name falls to the e-mail, not to the first name: only a missing one does.
    const std::optional<QString> fullName = json::text(row, "full_name", json::asWritten);
    // Takes "first_name" itself, not out.firstName with its fallback: when both names are missing,
    // the display name is the whole e-mail and not the part before "@".
    out.displayName = fullName ? fullName->trimmed() : firstName;
    if (out.displayName.isEmpty())
        out.displayName = out.email;

    // A role comes as plain text or as an object with "role": ["Stock User", {"role": "Sales
    // User"}] yields two roles. Items of another kind are skipped.
    if (const Json* roles = json::member(row, "roles"); roles && roles->is_array()) {
        for (const Json& item : *roles) {
            if (item.is_string()) {
                out.roles.append(QString::fromStdString(item.get<std::string>()));
            } else if (item.is_object()) {
                const Json* role = json::member(item, "role");
                if (role && !role->is_null())
                    out.roles.append(json::textForm(*role));
            }
        }
    }

    const Json* position = json::member(row, "position");
    // A non-empty string settles it, even an id fromId does not know, which gives the shop floor
    // whatever the roles say. The other branch needs the roles filled by now.
    if (position && position->is_string() && !position->get_ref<const std::string&>().empty())
        out.position = EmployeePosition::fromId(QString::fromStdString(position->get<std::string>()));
    else
        out.position = EmployeePosition::fromRoles(out.roles);

    out.enabled = json::isOneOrTrue(row, "enabled");
    out.isOwner = json::isOneOrTrue(row, "is_owner");
    return out;
}

// Leaves isOwner out because equality does: equal members must hash alike, so a field may enter
// here only if operator== compares it.
size_t qHash(const TeamMember& member, size_t seed)
{
    return qHashMulti(seed, member.email, member.firstName, member.displayName, int(EmployeePosition::Value(member.position)),
                      member.roles, member.enabled);
}

PositionOption PositionOption::fromJson(const Json& row)
{
    PositionOption out;
    out.id = json::text(row, "position", json::asWritten).value_or(QString()).trimmed();
    if (const Json* roles = json::member(row, "roles"); roles && roles->is_array()) {
        for (const Json& item : *roles)
            out.roles.append(json::textForm(item));
    }
    return out;
}

std::optional<EmployeePosition> PositionOption::known() const
{
    // fromId gives the shop floor for "driver" as well as for "shop_floor", so that answer counts
    // only when the id itself has a spelling listed below; "driver" stays unknown.
    const EmployeePosition position = EmployeePosition::fromId(id);
    if (position != EmployeePosition::shopFloor || id == QLatin1String("owner") || id == QLatin1String("shop_floor")
        || id == QLatin1String("shopfloor"))
        return position;
    return std::nullopt;
}

QString PositionOption::localizedName(const AppLocalizations& l10n) const
{
    const std::optional<EmployeePosition> position = known();
    return position ? position->localizedName(l10n) : id;
}

QString PositionOption::localizedDescription(const AppLocalizations& l10n) const
{
    const std::optional<EmployeePosition> position = known();
    return position ? position->localizedDescription(l10n) : roles.join(QStringLiteral(", "));
}
