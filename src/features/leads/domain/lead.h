#pragma once
// A CRM lead as the leads list and the lead detail show it, its reader, and the list's filter.

#include "core/crm/crm_filter.h"
#include "core/json/json.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <optional>

struct Lead {
    QString name;                        // the document name's text as sent ("null" when absent)
    QString status;                      // as sent, not trimmed; "" when absent
    std::optional<QString> leadName;
    std::optional<QString> organization;
    std::optional<QString> mobileNo;
    std::optional<QString> email;
    std::optional<QString> source;
    bool converted = false;
    std::optional<QDateTime> modified;
    // Only the detail read carries these; a list row has none of them.
    std::optional<QString> jobTitle;
    std::optional<QString> industry;
    std::optional<QString> territory;
    std::optional<QString> leadOwner;
    std::optional<QString> website;

    // The lead's title everywhere: its lead name, else the organization, the mobile number, the
    // e-mail, and last the document name.
    QString displayName() const;

    // A lead is the document: two reads of the same lead are the same lead.
    bool operator==(const Lead& other) const { return name == other.name; }

    // Reads a "CRM Lead" row or document. Text fields take only JSON text (trimmed; blank is absent);
    // a status of another type than text throws TypeFailure. `converted` is true only for true, a
    // non-zero integer or the text "1".
    static Lead fromJson(const Json& map);
};

inline size_t qHash(const Lead& lead, size_t seed = 0) { return qHash(lead.name, seed); }

// What the leads list shows: a stage, a search of the lead name, both or neither.
using LeadFilter = CrmFilter;
