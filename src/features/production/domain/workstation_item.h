#pragma once
// One workstation of the shop floor and how many operations wait at it.

#include "core/json/json.h"

#include <QString>

struct WorkstationItem {
    QString name;  // the workstation's identity; the empty text when missing
    int waiting = 0;

    bool operator==(const WorkstationItem& other) const { return name == other.name; }

    // "name" must be a text or missing (anything else throws TypeFailure); "waiting" a whole number
    // (2.7 reads 2, "4" reads 4), else 0.
    static WorkstationItem fromJson(const Json& row);
};

inline size_t qHash(const WorkstationItem& item, size_t seed = 0) { return qHash(item.name, seed); }
