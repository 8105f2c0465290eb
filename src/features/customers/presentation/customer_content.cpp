/*
 * Turns a customer into what the screens show: a map of roles for a list card, ready texts for the
 * customer page, and the wording of an empty list. The functions keep no state and work only from
 * their arguments, so a change of language or customer means calling them again.
 */
#include "features/customers/presentation/customer_content.h"

#include "core/crm/presentation/crm_content.h"
#include "core/design/icons.h"
#include "core/format/formatting.h"
#include "core/navigation/route_paths.h"
#include "l10n/app_localizations.h"

#include <QVariantList>

namespace {

QVariantMap metaItem(int icon, const QString& text)
{
    return QVariantMap{{QStringLiteral("icon"), icon}, {QStringLiteral("text"), text}};
}

}  // namespace

QVariantMap customerRow(const Customer& customer)
{
    // Stays an empty list when both facts are absent, so the "meta" role is present in each row.
    QVariantList meta;
    if (customer.territory)
        meta.append(metaItem(Icons::Warehouse, *customer.territory));
    if (customer.numberOfEmployees)
        meta.append(metaItem(Icons::AccountCircle, *customer.numberOfEmployees));
    // Serves both as the link and as the source of heroId. The customer page builds its tag from
    // the same route, and the two tags must agree for the title to be shared.
    const QString path = Routes::customer(customer.name);
    return QVariantMap{{QStringLiteral("name"), customer.name},
                       {QStringLiteral("title"), customer.organizationName},
                       {QStringLiteral("subtitle"), customer.industry.value_or(QString())},
                       {QStringLiteral("meta"), meta},
                       {QStringLiteral("path"), path},
                       {QStringLiteral("heroId"), Routes::heroTag(path)}};
}

CustomerDetailContent CustomerDetailContent::of(const Customer& customer, const AppLocalizations& l10n)
{
    CustomerDetailContent out;
    out.title = customer.organizationName;
    out.subtitle = customer.industry.value_or(QString());
    out.website = customer.website;
    out.industry = customer.industry;
    out.territory = customer.territory;
    out.employees = customer.numberOfEmployees;
    // A revenue of exactly 0 is how the server leaves the field unfilled, not a fact worth showing.
    if (customer.annualRevenue && *customer.annualRevenue != 0)
        out.annualRevenue = formatting::moneyInCurrency(*customer.annualRevenue, customer.currency, l10n.localeName());
    if (customer.modified)
        out.updated = crm::updatedText(*customer.modified, l10n.localeName());
    // The website is left out on purpose of this sum: a customer with only a website, or with a
    // revenue of 0 and nothing else, gives false.
    out.hasCompany = out.industry || out.territory || out.employees || out.annualRevenue || out.updated;
    return out;
}

ListEmptyState customersEmptyState(const std::optional<QString>& search, const AppLocalizations& l10n)
{
    ListEmptyState out;
    out.title = l10n.text(QStringLiteral("customersEmptyTitle"));
    // Only none counts as no search. The text is shown as it was typed, blanks included, not in
    // the trimmed form the repository sends.
    if (search) {
        out.message = l10n.format(QStringLiteral("listNoMatches"), {{QStringLiteral("query"), *search}});
        out.canClearFilter = true;
    } else {
        out.message = l10n.text(QStringLiteral("customersEmptyMessage"));
    }
    return out;
}
