/*
 * Turns a deal and the status catalogue into maps for QML, a short one for the list card and a
 * full one for the detail page. Both resolve the stage through the same label rule, so card and
 * page agree on its text and tone. The page also needs the locale, whose name goes to the
 * formatters of dates and money. The texts of an empty list are chosen here too, from the filter
 * alone.
 */
#include "features/deals/presentation/deal_content.h"

#include "core/crm/crm_status_label.h"
#include "core/crm/presentation/crm_content.h"
#include "core/design/icons.h"
#include "core/format/formatting.h"
#include "core/format/whole_numbers.h"

#include <cmath>

// The figure is not held to 0..100: 120 shows as "120%".
QString probabilityText(double probability)
{
    // Rounded first, then held within qint64: a huge or infinite figure from the server must not
    // reach the conversion as it stands.
    return QString::number(whole::fromReal(std::round(probability))) + QLatin1Char('%');
}

QVariantMap dealCardRow(const Deal& deal, const StatusCatalog& catalog)
{
    const CrmStatusLabel status = crmStatusLabel(deal.status, catalog);
    QVariantList meta;
    // Without a number the list stays empty but is still sent, so `meta` is a list on every card.
    if (deal.mobileNo)
        meta.append(crm::metaItem(Icons::Call, *deal.mobileNo));
    // Missing texts go out as "" on the card, while the detail page passes its optional fields
    // through crm::orAbsent.
    return {
        {QStringLiteral("name"), deal.name},
        {QStringLiteral("title"), deal.organization},
        {QStringLiteral("subtitle"), deal.nextStep.value_or(QString())},
        {QStringLiteral("statusLabel"), status.label.value_or(QString())},
        {QStringLiteral("statusIntent"), crm::toneName(status)},
        {QStringLiteral("meta"), meta},
    };
}

QVariantMap dealDetailContent(const Deal& deal, const StatusCatalog& catalog, const AppLocalizations& l10n)
{
    const QString language = l10n.localeName();
    const CrmStatusLabel status = crmStatusLabel(deal.status, catalog);
    // The stage's label goes out twice: `statusLabel` falls back to "", while `stage` keeps its
    // absence.
    QVariantMap page{
        {QStringLiteral("title"), deal.organization},
        {QStringLiteral("subtitle"), deal.name},
        {QStringLiteral("statusLabel"), status.label.value_or(QString())},
        {QStringLiteral("statusIntent"), crm::toneName(status)},
        {QStringLiteral("mobileNo"), crm::orAbsent(deal.mobileNo)},
        {QStringLiteral("email"), crm::orAbsent(deal.email)},
        {QStringLiteral("stage"), crm::orAbsent(status.label)},
        {QStringLiteral("nextStep"), crm::orAbsent(deal.nextStep)},
        {QStringLiteral("source"), crm::orAbsent(deal.source)},
        {QStringLiteral("territory"), crm::orAbsent(deal.territory)},
        {QStringLiteral("owner"), crm::orAbsent(deal.dealOwner)},
        {QStringLiteral("lead"), crm::orAbsent(deal.lead)},
    };
    page[QStringLiteral("expectedClose")] =
        deal.expectedClosureDate ? QVariant(formatting::date(*deal.expectedClosureDate, QStringLiteral("yMMMd"), language))
                                 : QVariant();
    // No probability gives an invalid QVariant rather than a text, which keeps it distinct from a
    // real zero, shown as "0%".
    page[QStringLiteral("probability")] = deal.probability ? QVariant(probabilityText(*deal.probability)) : QVariant();
    // Amount and currency are read separately, so a value can come without a currency; the
    // formatter gets the optional as it is.
    page[QStringLiteral("value")] =
        deal.dealValue ? QVariant(formatting::moneyInCurrency(*deal.dealValue, deal.currency, language)) : QVariant();
    page[QStringLiteral("updated")] =
        deal.modified ? QVariant(crm::updatedText(*deal.modified, language)) : QVariant();
    return page;
}

ListEmptyState dealsEmptyState(const CrmFilter& filter, const AppLocalizations& l10n)
{
    if (const auto noMatches = crmNoMatchesMessage(filter, l10n))
        return {QString(), *noMatches, true};
    return {l10n.text(QStringLiteral("dealsEmptyTitle")), l10n.text(QStringLiteral("dealsEmptyMessage")), false};
}
