/*
 * Builds the list parameters once, in `parameters`, and derives the query string, the signature
 * and the hash from that one object, so what is sent and what is compared cannot drift apart.
 */
#include "core/api/frappe_query.h"

Json FrappeFilter::toJson() const
{
    return Json::array({json::fromQString(field), json::fromQString(op), value});
}

bool FrappeFilter::operator==(const FrappeFilter& other) const
{
    return field == other.field && op == other.op && json::textForm(value) == json::textForm(other.value);
}

// Must hash the same text form that `operator==` compares, or equal filters such as 5 and "5"
// could land in different buckets.
size_t FrappeFilter::hash() const
{
    return qHashMulti(0, field, op, json::textForm(value));
}

Json FrappeQuery::parameters() const
{
    Json object = Json::object();
    Json fieldList = Json::array();
    for (const QString& f : fields)
        fieldList.push_back(json::fromQString(f));
    // The list travels as JSON text inside a string: the field name gives "[\"name\"]" in the
    // signature, and no fields give "[]".
    object["fields"] = json::dump(fieldList).toStdString();
    if (!filters.isEmpty()) {
        Json filterList = Json::array();
        for (const FrappeFilter& f : filters)
            filterList.push_back(f.toJson());
        object["filters"] = json::dump(filterList).toStdString();
    }
    if (orderBy)
        object["order_by"] = orderBy->toStdString();
    object["limit_start"] = limitStart;
    object["limit_page_length"] = limitPageLength;
    return object;
}

QueryParameters FrappeQuery::toQueryParameters() const
{
    QueryParameters out;
    const Json all = parameters();
    for (const auto& [key, value] : all.items())
        out.append({QString::fromStdString(key), json::textForm(value)});
    return out;
}

QString FrappeQuery::signature() const
{
    return json::dumpText(parameters());
}

size_t FrappeQuery::hash() const
{
    return qHash(signature());
}
