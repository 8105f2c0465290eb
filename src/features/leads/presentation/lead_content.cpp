/*
 * Turns a lead, the stage catalogue and the texts into the maps that the card and the detail page
 * show. Both maps take their chip from leadStatusLabel, so list and page agree on a lead's stage.
 * Nothing is kept between calls: a new language or catalogue shows only once the caller builds the
 * maps again.
 */
#include "features/leads/presentation/lead_content.h"

#include "core/crm/presentation/crm_content.h"
#include "core/design/icons.h"

CrmStatusLabel leadStatusLabel(const Lead& lead, const StatusCatalog& catalog, const AppLocalizations& l10n)
{
    // Tested first, so a converted lead shows "Converted" whatever stage its status still names.
    if (lead.converted)
        return {l10n.text(QStringLiteral("leadConverted")), StatusIntent::success};
    return crmStatusLabel(lead.status, catalog);
}

QVariantMap leadCardRow(const Lead& lead, const StatusCatalog& catalog, const AppLocalizations& l10n)
{
    const QString title = lead.displayName();
    const CrmStatusLabel status = leadStatusLabel(lead, catalog, l10n);
    QVariantList meta;
    // An absent value adds no item, so meta holds none, one or two entries, the mobile number
    // before the source.
    if (lead.mobileNo)
        meta.append(crm::metaItem(Icons::Call, *lead.mobileNo));
    if (lead.source)
        meta.append(crm::metaItem(Icons::Forum, *lead.source));
    // A lead with no lead name and the organization "Acme" has the title "Acme" and an empty
    // subtitle, so the card does not print the same text twice.
    return {
        {QStringLiteral("name"), lead.name},
        {QStringLiteral("title"), title},
        {QStringLiteral("subtitle"), lead.organization && *lead.organization != title ? *lead.organization : QString()},
        {QStringLiteral("statusLabel"), status.label.value_or(QString())},
        {QStringLiteral("statusIntent"), crm::toneName(status)},
        {QStringLiteral("meta"), meta},
    };
}

QVariantMap leadDetailContent(const Lead& lead, const StatusCatalog& catalog, const AppLocalizations& l10n)
{
    const QString language = l10n.localeName();
    const CrmStatusLabel status = leadStatusLabel(lead, catalog, l10n);
    // Unlike the chip, this is the resolved stage for a converted lead too; only stageTappable
    // tells the page that it can no longer be changed.
    const QString stage = catalog.resolve(lead.status).name;
    QVariantMap page{
        {QStringLiteral("title"), lead.displayName()},
        {QStringLiteral("subtitle"), lead.jobTitle.value_or(lead.name)},
        {QStringLiteral("statusLabel"), status.label.value_or(QString())},
        {QStringLiteral("statusIntent"), crm::toneName(status)},
        {QStringLiteral("mobileNo"), crm::orAbsent(lead.mobileNo)},
        {QStringLiteral("email"), crm::orAbsent(lead.email)},
        {QStringLiteral("stage"), stage.isEmpty() ? QVariant() : QVariant(stage)},
        {QStringLiteral("stageTappable"), leadStageChangeable(lead)},
        {QStringLiteral("source"), crm::orAbsent(lead.source)},
        {QStringLiteral("organization"), crm::orAbsent(lead.organization)},
        {QStringLiteral("industry"), crm::orAbsent(lead.industry)},
        {QStringLiteral("territory"), crm::orAbsent(lead.territory)},
        {QStringLiteral("website"), crm::orAbsent(lead.website)},
        {QStringLiteral("owner"), crm::orAbsent(lead.leadOwner)},
    };
    // Without a change time the key holds an invalid QVariant, not an empty text.
    page[QStringLiteral("updated")] =
        lead.modified ? QVariant(crm::updatedText(*lead.modified, language)) : QVariant();
    return page;
}

bool leadStageChangeable(const Lead& lead)
{
    return !lead.converted;
}

ListEmptyState leadsEmptyState(const CrmFilter& filter, const AppLocalizations& l10n)
{
    // One optional decides both the message and the flag: when it holds a text, that text replaces
    // the general message and the last member is true, so the two cannot disagree.
    const auto noMatches = crmNoMatchesMessage(filter, l10n);
    return {l10n.text(QStringLiteral("leadsEmptyTitle")), noMatches.value_or(l10n.text(QStringLiteral("leadsEmptyMessage"))),
            noMatches.has_value()};
}
