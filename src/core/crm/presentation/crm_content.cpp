#include "core/crm/presentation/crm_content.h"

#include "core/format/formatting.h"

namespace crm {

QVariant orAbsent(const std::optional<QString>& text)
{
    return text ? QVariant(*text) : QVariant();
}

QVariant toneName(const CrmStatusLabel& label)
{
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
