#pragma once
// A request for one page of documents of a document type, sent as the query parameters of the
// resource list endpoint. A query's identity is the exact text of those parameters.

#include "core/api/http_client.h"
#include "core/json/json.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// One condition of a query: [field, operator, value].
struct FrappeFilter {
    QString field;
    QString op;      // a Frappe operator such as "=", "like", "in"
    Json value;

    FrappeFilter(QString field, QString op, Json value)
        : field(std::move(field)), op(std::move(op)), value(std::move(value)) {}

    Json toJson() const;
    // Filters compare by the text form of their values: 5 and "5" are the same condition.
    bool operator==(const FrappeFilter& other) const;
    size_t hash() const;
};

struct FrappeQuery {
    QStringList fields;
    QList<FrappeFilter> filters;          // all must hold
    std::optional<QString> orderBy;       // "modified desc"
    int limitStart = 0;
    int limitPageLength = 20;             // 0 asks for every row

    // fields, filters (only when there are any), order_by (only when set), limit_start,
    // limit_page_length, in this order.
    QueryParameters toQueryParameters() const;
    // The compact JSON text of the parameters, keys in the order above (the limits as numbers).
    QString signature() const;
    // The parameters as a JSON object: texts, and the two limits as integers.
    Json parameters() const;

    bool operator==(const FrappeQuery& other) const { return signature() == other.signature(); }
    size_t hash() const;
};

inline size_t qHash(const FrappeFilter& filter, size_t seed = 0) { return filter.hash() ^ seed; }
inline size_t qHash(const FrappeQuery& query, size_t seed = 0) { return query.hash() ^ seed; }

template <>
struct std::hash<FrappeFilter> {
    size_t operator()(const FrappeFilter& f) const { return f.hash(); }
};
template <>
struct std::hash<FrappeQuery> {
    size_t operator()(const FrappeQuery& q) const { return q.hash(); }
};
