#include "core/presentation/failure_text.h"

#include "core/api/frappe_exception.h"
#include "core/api/strip_html.h"
#include "core/outbox/outbox_reasons.h"
#include "core/presentation/async_state.h"

namespace {

// The catalogue's text for a kind whose default wording the failures carry in English.
QString defaultKeyOf(const QString& kind)
{
    if (kind == QLatin1String("network"))
        return QStringLiteral("errorViewNetwork");
    if (kind == QLatin1String("notFound"))
        return QStringLiteral("errorViewNotFound");
    if (kind == QLatin1String("permission"))
        return QStringLiteral("errorViewPermission");
    return QStringLiteral("somethingWentWrong");
}

}  // namespace

QString errorMessageOf(const std::exception_ptr& error, const AppLocalizations& l10n)
{
    return errorMessageOf(errorText(error), AsyncState::kindName(error), l10n);
}

QString errorMessageOf(const QString& error, const QString& kind, const AppLocalizations& l10n)
{
    if (kind.isEmpty() || kind == QLatin1String("other"))
        return l10n.text(QStringLiteral("somethingWentWrong"));
    const QString text = plainServerText(error);
    // Nothing said, or only the kind's English default: the same words in the screen's language.
    static const auto english = lookupAppLocalizations(QStringLiteral("en"));
    const QString key = defaultKeyOf(kind);
    if (text.isEmpty() || text == english->text(key))
        return l10n.text(key);
    const QString general = QStringLiteral("somethingWentWrong");
    if (text == english->text(general))
        return l10n.text(general);
    // The outbox's own reasons for a command it could not confirm travel in English too.
    return outbox_reasons::shown(text, l10n);
}
