/*
 * Converts status rows from the server into values and looks names up among them. fromRow reads
 * one row and passes its type text to fromWire, which searches the fixed types by comparing with
 * wireText, so that one switch serves both directions. resolve then works on a catalogue already
 * filled, and both lookups fall back to an open status instead of failing.
 */
#include "core/crm/crm_status.h"

#include "core/api/frappe_exception.h"

QString CrmStatusType::wireText() const
{
    switch (m_value) {
    case open: return QStringLiteral("Open");
    case ongoing: return QStringLiteral("Ongoing");
    case onHold: return QStringLiteral("On Hold");
    case won: return QStringLiteral("Won");
    case lost: return QStringLiteral("Lost");
    }
    return QStringLiteral("Open");
}

StatusIntent CrmStatusType::tone() const
{
    switch (m_value) {
    case open: return StatusIntent::neutral;
    case ongoing: return StatusIntent::info;
    case onHold: return StatusIntent::warning;
    case won: return StatusIntent::success;
    case lost: return StatusIntent::danger;
    }
    return StatusIntent::neutral;
}

CrmStatusType CrmStatusType::fromWire(const std::optional<QString>& wire)
{
    if (wire) {
        // The comparison is case-sensitive and trims nothing: "On Hold" gives onHold, while "on
        // hold" matches no type and ends as open.
        for (Value v : all) {
            if (CrmStatusType(v).wireText() == *wire)
                return v;
        }
    }
    return open;
}

CrmStatus CrmStatus::fromRow(const Json& row)
{
    CrmStatus status;
    // A name that is not a string, such as a number, is kept in its text form; a missing or null
    // one stays empty.
    if (const Json* name = json::member(row, "name")) {
        if (name->is_string())
            status.name = QString::fromStdString(name->get<std::string>());
        else if (!name->is_null())
            status.name = json::textForm(*name);
    }
    std::optional<QString> wire;
    if (const Json* type = json::member(row, "type"); type && !type->is_null()) {
        // Callers must expect this throw: StatusCatalogRepository::fetch does not catch it, so one
        // such row fails the whole catalogue. A missing or null type passes and reads as open.
        if (!type->is_string())
            throw ServerFailure();
        wire = QString::fromStdString(type->get<std::string>());
    }
    status.type = CrmStatusType::fromWire(wire);
    if (const Json* position = json::member(row, "position")) {
        // The integer 3 and the text "3" both give 3. The text "3rd" gives 0, and a fraction such
        // as 1.5 fits neither branch, so the default 0 stays.
        if (position->is_number_integer()) {
            status.position = position->get<int>();
        } else if (position->is_string()) {
            bool ok = false;
            const int value = QString::fromStdString(position->get<std::string>()).toInt(&ok);
            status.position = ok ? value : 0;
        }
    }
    return status;
}

const StatusCatalog StatusCatalog::empty{};

CrmStatus StatusCatalog::resolve(const QString& name) const
{
    if (name.isEmpty())
        return CrmStatus{};
    // The first match wins should two rows carry the same name.
    for (const CrmStatus& status : statuses) {
        if (status.name == name)
            return status;
    }
    return CrmStatus{name, CrmStatusType::open, 0};
}
