/*
 * Turns filters, catalogues, labels and dates into the texts and QVariants that QML shows. The
 * functions keep no state of their own, and a missing value comes out as nullopt or an invalid
 * QVariant, not as an empty text.
 */
#include "core/crm/presentation/crm_content.h"

#include "core/format/formatting.h"

std::optional<QString> crmNoMatchesMessage(const CrmFilter& filter, const AppLocalizations& l10n)
{
    // The search is tested first, so with both a search and a stage set the message quotes the
    // search and leaves the stage out.
    if (filter.search)
        return l10n.format(QStringLiteral("listNoMatches"), {{QStringLiteral("query"), *filter.search}});
    if (filter.status)
        return l10n.text(QStringLiteral("listNoMatchesFilter"));
    return std::nullopt;
}

QVariantList crmStageOptions(const StatusCatalog& catalog)
{
    QVariantList options;
    for (const CrmStatus& status : catalog.statuses)
        options.append(QVariantMap{{QStringLiteral("value"), status.name}, {QStringLiteral("label"), status.name}});
    return options;
}

namespace crm {

QVariant orAbsent(const std::optional<QString>& text)
{
    return text ? QVariant(*text) : QVariant();
}

QVariant toneName(const CrmStatusLabel& label)
{
    // The test is needed because a label for an empty stage has no tone to dereference.
    return label.tone ? QVariant(statusIntentName(*label.tone)) : QVariant();
}

QVariantMap metaItem(int icon, const QString& text)
{
    return {{QStringLiteral("icon"), icon}, {QStringLiteral("text"), text}};
}

QString updatedText(const QDateTime& when, const QString& language)
{
    return formatting::date(when, QStringLiteral("yMMMd"), language) + QLatin1Char(' ')
           + formatting::date(when, QStringLiteral("Hm"), language);
}

}  // namespace crm
