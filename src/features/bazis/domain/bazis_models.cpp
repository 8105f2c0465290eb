/*
 * Parses the server's JSON into plain records and hashes those records. A result first steps
 * through a possible envelope, then reads its totals and its products; an inspected product reads
 * its parts, materials and operations through the same list helper, so the tree is walked from the
 * top down. The small readers hold the fallback rules, so the record parsers need few tests of
 * their own. Hashing follows the same tree, each step's hash seeding the next, and agrees with the
 * defaulted equality of the structs.
 */
#include "features/bazis/domain/bazis_models.h"

#include <cmath>
#include <limits>

namespace {

// A name, trimmed; none reads as empty.
QString nameText(const Json& object, std::string_view key) { return json::text(object, key).value_or(QString()); }

// Designs written on a Russian desktop carry decimal commas: every decimal of a design reads so.
std::optional<double> decimal(const Json& object, std::string_view key)
{
    return json::number(object, key, json::NumberText::decimalComma);
}

// Numbers lose their fraction towards zero, while texts must be whole: 3.9 gives 3, -2.5 gives -2,
// " 7 " gives 7 and "12.5" gives 0. A boolean, a list or an object gives 0 too.
int count(const Json& object, std::string_view key)
{
    const Json* value = json::present(object, key);
    if (!value)
        return 0;
    double number = 0;
    if (value->is_number_integer() || value->is_number_unsigned() || value->is_number_float()) {
        number = std::trunc(value->get<double>());
    } else if (value->is_string()) {
        bool ok = false;
        const qlonglong whole = QString::fromStdString(value->get<std::string>()).trimmed().toLongLong(&ok);
        if (!ok)
            return 0;
        number = double(whole);
    } else {
        return 0;
    }
    // Converting a double outside int's range is undefined in C++, so the range is tested before
    // the cast: 3000000000 gives 0. Both limits of a 32-bit int are exact in a double, so the
    // comparison loses nothing.
    if (!std::isfinite(number) || number > std::numeric_limits<int>::max() || number < std::numeric_limits<int>::min())
        return 0;
    return int(number);
}

// Elements that are not objects are dropped without a gap, so a position in the result need not
// match the one in the JSON: an object, 5 and another object give two records. `Record` needs a
// static fromJson.
template <class Record>
QList<Record> records(const Json& object, std::string_view key)
{
    QList<Record> out;
    const Json* value = json::member(object, key);
    if (!value || !value->is_array())
        return out;
    for (const Json& element : *value)
        if (element.is_object())
            out.append(Record::fromJson(element));
    return out;
}

// A single text in place of the list is not read as a list of one; it gives an empty list.
QStringList texts(const Json& object, std::string_view key)
{
    QStringList out;
    const Json* value = json::member(object, key);
    if (!value || !value->is_array())
        return out;
    for (const Json& element : *value)
        if (const std::optional<QString> text = json::asText(element))
            out.append(*text);
    return out;
}

BazisTotals totalsOf(const Json& object)
{
    const Json* value = json::member(object, "totals");
    return value && value->is_object() ? BazisTotals::fromJson(*value) : BazisTotals{};
}

// The payload of a server envelope, or the object itself.
const Json& unwrapped(const Json& object)
{
    // Only an object counts as an envelope: with a text in "message" the search goes on to "data",
    // then to `object` itself. At most one layer comes off. The returned reference points into the
    // argument, which must outlive it.
    if (const Json* message = json::member(object, "message"); message && message->is_object())
        return *message;
    if (const Json* data = json::member(object, "data"); data && data->is_object())
        return *data;
    return object;
}

// None hashes as the int -1. A real value may share that hash; equality still tells them apart, so
// only lookup time is at stake.
size_t hashOf(const std::optional<double>& value, size_t seed)
{
    return value ? qHash(*value, seed) : qHash(-1, seed);
}

size_t hashOf(const std::optional<QString>& value, size_t seed)
{
    return value ? qHash(*value, seed) : qHash(-1, seed);
}

// The length goes in first and each element's hash seeds the next, so order counts: [a, b] and [b,
// a] normally differ.
template <class T>
size_t hashOfList(const QList<T>& list, size_t seed)
{
    size_t h = qHash(list.size(), seed);
    for (const T& element : list)
        h = qHash(element, h);
    return h;
}

}  // namespace

BazisTotals BazisTotals::fromJson(const Json& object)
{
    // The values are given by position and must follow the order of the fields in the header; as
    // all four are int, a swap would still compile.
    return BazisTotals{count(object, "products"), count(object, "parts"), count(object, "materials"),
                       count(object, "operations")};
}

BazisPart BazisPart::fromJson(const Json& object)
{
    BazisPart part;
    part.block = json::text(object, "block");
    part.name = nameText(object, "name");
    part.code = json::text(object, "code");
    part.kind = json::text(object, "kind");
    part.length = decimal(object, "length");
    part.width = decimal(object, "width");
    part.thickness = decimal(object, "thickness");
    part.qty = decimal(object, "qty");
    part.edges = texts(object, "edges");
    return part;
}

BazisMaterial BazisMaterial::fromJson(const Json& object)
{
    BazisMaterial material;
    material.syncId = json::text(object, "sync_id");
    material.name = nameText(object, "name");
    material.code = json::text(object, "code");
    material.owner = json::text(object, "owner");
    material.kind = json::text(object, "kind");
    material.unit = json::text(object, "unit");
    material.qty = decimal(object, "qty");
    material.price = decimal(object, "price");
    return material;
}

BazisOperation BazisOperation::fromJson(const Json& object)
{
    BazisOperation operation;
    operation.syncId = json::text(object, "sync_id");
    operation.name = nameText(object, "name");
    operation.qty = decimal(object, "qty");
    operation.price = decimal(object, "price");
    operation.minutes = decimal(object, "minutes");
    return operation;
}

BazisProduct BazisProduct::fromJson(const Json& object)
{
    BazisProduct product;
    product.name = nameText(object, "name");
    product.article = json::text(object, "article");
    product.order = json::text(object, "order");
    product.qty = decimal(object, "qty");
    product.price = decimal(object, "price");
    product.parts = records<BazisPart>(object, "parts");
    product.materials = records<BazisMaterial>(object, "materials");
    product.operations = records<BazisOperation>(object, "operations");
    return product;
}

BazisInspectResult BazisInspectResult::fromJson(const Json& object)
{
    const Json& payload = unwrapped(object);
    return BazisInspectResult{records<BazisProduct>(payload, "products"), totalsOf(payload)};
}

// Compares the whole text, which fromJson has already trimmed: "Updated" matches, "updated now"
// does not.
bool BazisImportedProduct::isUpdated() const
{
    return bomStatus.compare(QLatin1String("updated"), Qt::CaseInsensitive) == 0;
}

BazisImportedProduct BazisImportedProduct::fromJson(const Json& object)
{
    BazisImportedProduct product;
    product.product = nameText(object, "product");
    product.item = nameText(object, "item");
    product.bom = nameText(object, "bom");
    // The default is chosen before trimming: a text of two spaces is kept by asWritten, so it ends
    // as "" and does not turn into "created".
    product.bomStatus =
        json::text(object, "bom_status", json::asWritten).value_or(QStringLiteral("created")).trimmed();
    product.materials = texts(object, "materials");
    product.materialsWithoutQuantity = texts(object, "materials_without_quantity");
    product.operations = texts(object, "operations");
    product.operationsAwaitingWorkstation = texts(object, "operations_awaiting_workstation");
    product.salesOrder = json::text(object, "sales_order");
    return product;
}

BazisImportResult BazisImportResult::fromJson(const Json& object)
{
    const Json& payload = unwrapped(object);
    BazisImportResult result;
    if (const std::optional<QString> company = json::text(payload, "company", json::asWritten))
        result.company = company->trimmed();
    result.totals = totalsOf(payload);
    result.products = records<BazisImportedProduct>(payload, "products");
    return result;
}

size_t qHash(const BazisTotals& totals, size_t seed)
{
    return qHashMulti(seed, totals.products, totals.parts, totals.materials, totals.operations);
}

// Mixes in every field that equality compares, as the other records do. A field added to a struct
// joins its defaulted equality by itself but has to be added to the hash by hand; leaving it out
// keeps lookups right and makes collisions more likely.
size_t qHash(const BazisPart& part, size_t seed)
{
    size_t h = hashOf(part.block, seed);
    h = qHash(part.name, h);
    h = hashOf(part.code, h);
    h = hashOf(part.kind, h);
    h = hashOf(part.length, h);
    h = hashOf(part.width, h);
    h = hashOf(part.thickness, h);
    h = hashOf(part.qty, h);
    return hashOfList(part.edges, h);
}

size_t qHash(const BazisMaterial& material, size_t seed)
{
    size_t h = hashOf(material.syncId, seed);
    h = qHash(material.name, h);
    h = hashOf(material.code, h);
    h = hashOf(material.owner, h);
    h = hashOf(material.kind, h);
    h = hashOf(material.unit, h);
    h = hashOf(material.qty, h);
    return hashOf(material.price, h);
}

size_t qHash(const BazisOperation& operation, size_t seed)
{
    size_t h = hashOf(operation.syncId, seed);
    h = qHash(operation.name, h);
    h = hashOf(operation.qty, h);
    h = hashOf(operation.price, h);
    return hashOf(operation.minutes, h);
}

// The nested records go through their own qHash, so the cost grows with the whole tree of parts,
// materials and operations.
size_t qHash(const BazisProduct& product, size_t seed)
{
    size_t h = qHash(product.name, seed);
    h = hashOf(product.article, h);
    h = hashOf(product.order, h);
    h = hashOf(product.qty, h);
    h = hashOf(product.price, h);
    h = hashOfList(product.parts, h);
    h = hashOfList(product.materials, h);
    return hashOfList(product.operations, h);
}

size_t qHash(const BazisInspectResult& result, size_t seed)
{
    return qHash(result.totals, hashOfList(result.products, seed));
}

size_t qHash(const BazisImportedProduct& product, size_t seed)
{
    size_t h = qHashMulti(seed, product.product, product.item, product.bom, product.bomStatus);
    h = hashOfList(product.materials, h);
    h = hashOfList(product.materialsWithoutQuantity, h);
    h = hashOfList(product.operations, h);
    h = hashOfList(product.operationsAwaitingWorkstation, h);
    return hashOf(product.salesOrder, h);
}

size_t qHash(const BazisImportResult& result, size_t seed)
{
    size_t h = hashOf(result.company, seed);
    h = qHash(result.totals, h);
    return hashOfList(result.products, h);
}
