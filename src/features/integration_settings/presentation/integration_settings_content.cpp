/*
 * Turns a service's config into the finished texts and flags of its card. Each
 * IntegrationCardContent::of picks the service's own wording, then builds both secret fields and
 * the status box through the shared helpers, so the two cards differ only in names, keys and the
 * digits rule. Everything is computed from the arguments, with no state kept, so a change of
 * language needs the content built again.
 */
#include "features/integration_settings/presentation/integration_settings_content.h"

#include "core/format/formatting.h"
#include "l10n/app_localizations.h"

namespace {

// A name that is neither "api_token" nor "api_key" gets the webhook secret's label, so a new kind
// of secret needs its own branch here.
QString labelKeyOf(const QString& field)
{
    if (field == QLatin1String("api_token"))
        return QStringLiteral("integrationsApiToken");
    if (field == QLatin1String("api_key"))
        return QStringLiteral("integrationsApiKey");
    return QStringLiteral("integrationsWebhookSecret");
}

}  // namespace

SecretFieldContent SecretFieldContent::of(const QString& field, bool configured, const AppLocalizations& l10n)
{
    SecretFieldContent c;
    c.field = field;
    const QString key = labelKeyOf(field);
    c.label = l10n.text(key);
    // The hint's key is derived: "api_key" gives "integrationsApiKey" and then
    // "integrationsApiKeyHint", so each label key needs a partner with that ending.
    c.hint = l10n.text(key + QStringLiteral("Hint"));
    c.chipLabel = l10n.text(configured ? QStringLiteral("integrationsConfigured") : QStringLiteral("integrationsNotConfigured"));
    c.chipIntent = configured ? QStringLiteral("success") : QStringLiteral("neutral");
    c.deletable = configured;
    return c;
}

namespace {

// The server's word for a working service reads in the active language; any other status is the
// server's own text, shown as it came.
QString statusText(const QString& status, const AppLocalizations& l10n)
{
    // Blanks around the word and its case are ignored: " Connected " is translated, while
    // "connected, slow" is shown as sent.
    if (status.trimmed().compare(QLatin1String("connected"), Qt::CaseInsensitive) == 0)
        return l10n.text(QStringLiteral("integrationsStatusConnected"));
    return status;
}

}  // namespace

StatusBoxContent StatusBoxContent::of(const std::optional<QString>& status, const std::optional<QString>& error,
                                      const std::optional<QString>& checkedOn, const AppLocalizations& l10n)
{
    StatusBoxContent c;
    // A check time alone is no news worth a box.
    c.shown = status.has_value() || error.has_value();
    // Leaving here keeps checkedLine empty even when a check time was given.
    if (!c.shown)
        return c;
    // An error of "" opens the box but is no danger: shown is true, danger false and errorLine
    // stays empty.
    c.danger = error && !error->isEmpty();
    // Only presence is tested, so a status of "" still produces a line, with nothing after its
    // label.
    if (status)
        c.statusLine = l10n.format(QStringLiteral("integrationsStatusLine"), {{QStringLiteral("status"), statusText(*status, l10n)}});
    if (c.danger)
        c.errorLine = l10n.format(QStringLiteral("integrationsErrorLine"), {{QStringLiteral("error"), *error}});
    if (checkedOn)
        c.checkedLine = l10n.format(QStringLiteral("integrationsCheckedLine"),
                                    {{QStringLiteral("time"), formatting::serverDate(*checkedOn, l10n.localeName())}});
    return c;
}

IntegrationCardContent IntegrationCardContent::of(const TrustMeConfig& config, const AppLocalizations& l10n)
{
    IntegrationCardContent c;
    c.provider = QStringLiteral("trustme");
    c.service = l10n.text(QStringLiteral("integrationsTrustMe"));
    c.title = l10n.text(QStringLiteral("integrationsTrustMeTitle"));
    c.identifierLabel = l10n.text(QStringLiteral("integrationsBin"));
    c.identifierHint = l10n.text(QStringLiteral("integrationsBinHint"));
    c.numericIdentifier = true;
    c.secret = SecretFieldContent::of(QStringLiteral("api_token"), config.apiTokenConfigured, l10n);
    c.webhook = SecretFieldContent::of(QStringLiteral("webhook_secret"), config.webhookSecretConfigured, l10n);
    c.statusBox = StatusBoxContent::of(config.lastStatus, config.lastError, config.lastCheckedOn, l10n);
    return c;
}

IntegrationCardContent IntegrationCardContent::of(const KaspiConfig& config, const AppLocalizations& l10n)
{
    IntegrationCardContent c;
    c.provider = QStringLiteral("kaspi");
    c.service = l10n.text(QStringLiteral("integrationsKaspi"));
    c.title = l10n.text(QStringLiteral("integrationsKaspiTitle"));
    // numericIdentifier keeps its default of false here: a merchant id is not held to digits as
    // the BIN is.
    c.identifierLabel = l10n.text(QStringLiteral("integrationsMerchantId"));
    c.identifierHint = l10n.text(QStringLiteral("integrationsMerchantIdHint"));
    c.secret = SecretFieldContent::of(QStringLiteral("api_key"), config.apiKeyConfigured, l10n);
    c.webhook = SecretFieldContent::of(QStringLiteral("webhook_secret"), config.webhookSecretConfigured, l10n);
    c.statusBox = StatusBoxContent::of(config.lastStatus, config.lastError, config.lastCheckedOn, l10n);
    return c;
}

// The label and the service are expected already translated. They fill named places, so each
// language can put them in its own word order.
QString integrationDeleteMessage(const QString& label, const QString& service, const AppLocalizations& l10n)
{
    return l10n.format(QStringLiteral("integrationsDeleteMessage"),
                       {{QStringLiteral("label"), label}, {QStringLiteral("service"), service}});
}
