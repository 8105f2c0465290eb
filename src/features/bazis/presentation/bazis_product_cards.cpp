/*
 * Builds the display texts of the import screen's cards and flattens them for QML. Each static
 * of() reads a domain object once and fills a plain struct, leaving absent values blank, dropping
 * them or showing a dash. The product card builds its part, material and operation rows through
 * their own of(), and its toMap() later calls theirs. The number helpers at the top feed
 * quantities, sizes and minutes, so one rule decides how figures look. Nothing is shared between
 * calls except the dash constant.
 */
#include "features/bazis/presentation/bazis_product_cards.h"

#include "core/format/formatting.h"
#include "l10n/app_localizations.h"

#include <QLocale>
#include <cmath>

namespace {

// One dash for blank names, missing dimensions and missing material quantities, so these gaps look
// alike on the cards.
const QString kMissing = QStringLiteral("—");

// A name left blank in the design still gives its row something to read.
QString nameOrMissing(const QString& name)
{
    return name.isEmpty() ? kMissing : name;
}

QStringList bulleted(const QStringList& entries)
{
    // An empty list stays empty, with no lone bullet, which is what lets the card leave out its
    // box.
    QStringList out;
    for (const QString& entry : entries)
        out << QStringLiteral("• ") + entry;
    return out;
}

// Works for any row type with a toMap(). Each row becomes one map element, in the list's order.
template <class Row>
QVariantList maps(const QList<Row>& rows)
{
    QVariantList out;
    for (const Row& row : rows)
        out.append(row.toMap());
    return out;
}

}  // namespace

// The size limit also keeps the integer cast defined: infinity equals its own truncation but fails
// the limit, and NaN fails the first comparison, so both go to the decimal branch. For example,
// 2.0 takes the cast and gives "2", while 2.25 falls through and gives "2.25".
QString bazisWholeOrDecimal(double value)
{
    // Whole values as integers while they are exact in a double; "-0" reads as "0".
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    // The 'f' format avoids an exponent for large or tiny values, and QString::number ignores the
    // user's locale, so the separator is a point in every language.
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

// std::round takes halves away from zero, so 716.5 gives "717" and 716.4 gives "716". A dimension
// of 0 is a present value and shows "0", not the dash.
QString bazisMillimetres(const std::optional<double>& value)
{
    if (!value)
        return kMissing;
    return bazisWholeOrDecimal(std::round(*value));
}

QVariantMap BazisPartRow::toMap() const
{
    return {{QStringLiteral("name"), name}, {QStringLiteral("qty"), qty},   {QStringLiteral("block"), block},
            {QStringLiteral("code"), code}, {QStringLiteral("size"), size}, {QStringLiteral("edges"), edges}};
}

// An absent quantity leaves its text blank, whereas a quantity of 0 is still written out. The size
// line is built even when dimensions are missing: length 716.6, width 560 and no thickness fill it
// with "717", "560" and "—".
BazisPartRow BazisPartRow::of(const BazisPart& part, const AppLocalizations& l10n)
{
    BazisPartRow row;
    row.name = nameOrMissing(part.name);
    if (part.qty)
        row.qty = l10n.format(QStringLiteral("bazisPartQty"), {{QStringLiteral("qty"), bazisWholeOrDecimal(*part.qty)}});
    row.block = part.block.value_or(QString());
    row.code = part.code.value_or(QString());
    row.size = l10n.format(QStringLiteral("bazisPartSize"), {{QStringLiteral("length"), bazisMillimetres(part.length)},
                                                             {QStringLiteral("width"), bazisMillimetres(part.width)},
                                                             {QStringLiteral("thickness"), bazisMillimetres(part.thickness)}});
    if (!part.edges.isEmpty())
        row.edges = l10n.format(QStringLiteral("bazisPartEdges"), {{QStringLiteral("edges"), part.edges.join(QStringLiteral(", "))}});
    return row;
}

QVariantMap BazisMaterialRow::toMap() const
{
    return {{QStringLiteral("name"), name}, {QStringLiteral("tags"), tags}, {QStringLiteral("qty"), qty}};
}

BazisMaterialRow BazisMaterialRow::of(const BazisMaterial& material)
{
    BazisMaterialRow row;
    row.name = nameOrMissing(material.name);
    // The sync id comes before the owner. With only an owner, that owner is the first tag, so a
    // tag's position does not tell its kind.
    if (material.syncId)
        row.tags << *material.syncId;
    if (material.owner)
        row.tags << *material.owner;
    // The quantity is tested first, so a unit without a quantity is dropped and only the dash
    // shows. With both, 5.76 and "м²" join to "5.76 м²".
    if (!material.qty)
        row.qty = kMissing;
    else if (material.unit)
        row.qty = bazisWholeOrDecimal(*material.qty) + u' ' + *material.unit;
    else
        row.qty = bazisWholeOrDecimal(*material.qty);
    return row;
}

QVariantMap BazisOperationRow::toMap() const
{
    return {{QStringLiteral("name"), name}, {QStringLiteral("minutes"), minutes}};
}

BazisOperationRow BazisOperationRow::of(const BazisOperation& operation, const AppLocalizations& l10n)
{
    BazisOperationRow row;
    row.name = nameOrMissing(operation.name);
    // Tests presence, not value: 0 minutes is still written, while missing minutes leave the text
    // blank.
    if (operation.minutes)
        row.minutes = l10n.format(QStringLiteral("bazisOperationMinutes"),
                                  {{QStringLiteral("minutes"), bazisWholeOrDecimal(*operation.minutes)}});
    return row;
}

QVariantMap BazisProductCard::toMap() const
{
    // Pairs a list with the text shown when it is empty. The three sections must keep the order of
    // segments and emptyTexts, because they are matched by position. value() returns an empty
    // string past the end, so a card that of() did not fill can still be mapped.
    const auto section = [](const QVariantList& rows, const QString& empty) {
        return QVariantMap{{QStringLiteral("rows"), rows}, {QStringLiteral("empty"), empty}};
    };
    return {{QStringLiteral("name"), name},
            {QStringLiteral("meta"), meta},
            {QStringLiteral("segments"), segments},
            {QStringLiteral("sections"), QVariantList{section(maps(parts), emptyTexts.value(0)),
                                                      section(maps(materials), emptyTexts.value(1)),
                                                      section(maps(operations), emptyTexts.value(2))}}};
}

BazisProductCard BazisProductCard::of(const BazisProduct& product, const AppLocalizations& l10n)
{
    BazisProductCard card;
    card.name = nameOrMissing(product.name);
    if (product.article)
        card.meta << l10n.format(QStringLiteral("bazisArticleLabel"), {{QStringLiteral("article"), *product.article}});
    if (product.order)
        card.meta << l10n.format(QStringLiteral("bazisOrderLabel"), {{QStringLiteral("order"), *product.order}});
    if (product.qty)
        card.meta << l10n.format(QStringLiteral("bazisQtyLabel"), {{QStringLiteral("qty"), bazisWholeOrDecimal(*product.qty)}});
    // A price of zero or less is left out like a missing one, unlike the quantity above, which
    // shows even at 0. The price is also the one figure here formatted with the language's locale.
    if (product.price && *product.price > 0)
        card.meta << l10n.format(QStringLiteral("bazisPriceLabel"),
                                 {{QStringLiteral("price"), formatting::wholeTenge(*product.price, l10n.localeName())}});
    // The counts come from the same lists the rows are built from below, so "Parts (3)" stands
    // over exactly three rows.
    card.segments << l10n.format(QStringLiteral("bazisPartsTab"), {{QStringLiteral("n"), QString::number(product.parts.size())}})
                  << l10n.format(QStringLiteral("bazisMaterialsTab"), {{QStringLiteral("n"), QString::number(product.materials.size())}})
                  << l10n.format(QStringLiteral("bazisOperationsTab"), {{QStringLiteral("n"), QString::number(product.operations.size())}});
    card.emptyTexts << l10n.text(QStringLiteral("bazisNoParts")) << l10n.text(QStringLiteral("bazisNoMaterials"))
                    << l10n.text(QStringLiteral("bazisNoOperations"));
    for (const BazisPart& part : product.parts)
        card.parts << BazisPartRow::of(part, l10n);
    for (const BazisMaterial& material : product.materials)
        card.materials << BazisMaterialRow::of(material);
    for (const BazisOperation& operation : product.operations)
        card.operations << BazisOperationRow::of(operation, l10n);
    return card;
}

QVariantMap BazisImportedCard::toMap() const
{
    return {{QStringLiteral("product"), product},
            {QStringLiteral("item"), item},
            {QStringLiteral("bom"), bom},
            {QStringLiteral("status"), status},
            {QStringLiteral("intent"), intent},
            {QStringLiteral("materialsWithoutQuantity"), materialsWithoutQuantity},
            {QStringLiteral("operationsAwaitingWorkstation"), operationsAwaitingWorkstation},
            {QStringLiteral("counts"), counts}};
}

BazisImportedCard BazisImportedCard::of(const BazisImportedProduct& product, const AppLocalizations& l10n)
{
    BazisImportedCard card;
    card.product = nameOrMissing(product.product);
    card.item = l10n.format(QStringLiteral("bazisItemDocLabel"), {{QStringLiteral("item"), product.item}});
    card.bom = l10n.format(QStringLiteral("bazisBomDocLabel"), {{QStringLiteral("bom"), product.bom}});
    // Read once so that the chip's text and its tone cannot disagree: an updated draft is "info",
    // anything else "success".
    const bool updated = product.isUpdated();
    card.status = l10n.text(updated ? QStringLiteral("bazisDraftUpdated") : QStringLiteral("bazisBomCreated"));
    card.intent = updated ? QStringLiteral("info") : QStringLiteral("success");
    card.materialsWithoutQuantity = bulleted(product.materialsWithoutQuantity);
    card.operationsAwaitingWorkstation = bulleted(product.operationsAwaitingWorkstation);
    // Reuses the preview tabs' texts for the totals. Parts have no count here.
    card.counts << l10n.format(QStringLiteral("bazisMaterialsTab"), {{QStringLiteral("n"), QString::number(product.materials.size())}})
                << l10n.format(QStringLiteral("bazisOperationsTab"), {{QStringLiteral("n"), QString::number(product.operations.size())}});
    return card;
}
