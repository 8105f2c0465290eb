#pragma once
// The server's counters of the requests its assistant captured from the messenger channels, for one
// period: how many were captured, handed over to a person, turned into orders or dismissed, and how
// many have waited more than a day without being handed over.

#include "core/json/json.h"

#include <QtGlobal>

struct AdminStats {
    qint64 days = 30;        // the period the counters cover, as the server echoes it
    qint64 caught = 0;
    qint64 handedOver = 0;
    qint64 converted = 0;
    qint64 dismissed = 0;
    qint64 stale = 0;        // not handed over for more than 24 hours

    // Nothing captured in the period; the other counters do not matter then.
    bool isEmpty() const { return caught == 0; }

    // The counters of `message` when it is an object, else of `data` when that is one, else of the
    // body itself. Never fails: a counter that is missing or not a whole number keeps its default;
    // a real is cut toward zero, a text is taken only when it holds a whole number.
    static AdminStats fromJson(const Json& body);

    bool operator==(const AdminStats&) const = default;
};
