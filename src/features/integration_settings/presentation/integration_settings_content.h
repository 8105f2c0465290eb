#pragma once
// What the integration settings screen shows for each service, decided here and tested as tables:
// the card's texts, each secret field's chip and delete action, the last check's box, and the
// delete dialog's words.
//
//   const IntegrationCardContent card = IntegrationCardContent::of(status.kaspi, l10n);
//   card.secret.chipLabel   // "Configured" or "Not configured"

#include "features/integration_settings/domain/integration_config.h"

#include <QString>
#include <optional>

class AppLocalizations;

// One secret of a service: what its header shows. The field itself never holds a stored secret.
struct SecretFieldContent {
    QString field;       // the server's name: "api_token", "api_key" or "webhook_secret"
    QString label;       // in the active language; also names it in the delete dialog
    QString hint;
    QString chipLabel;   // "Configured" when the server holds one, else "Not configured"
    QString chipIntent;  // "success" or "neutral"
    bool deletable = false;  // the delete button shows only for a stored secret

    bool operator==(const SecretFieldContent&) const = default;

    static SecretFieldContent of(const QString& field, bool configured, const AppLocalizations& l10n);
};

// The box of the server's last check. Shown when there is a status or an error (an empty error text
// too); danger only for an error with text. Each line only when its text is there.
struct StatusBoxContent {
    bool shown = false;
    bool danger = false;
    QString statusLine;   // "Status: <status>", "" for none
    QString errorLine;    // "Error: <error>", "" for none or an empty error
    QString checkedLine;  // "Checked: <time>" in the app's format (a text that is no time as sent), "" for none

    bool operator==(const StatusBoxContent&) const = default;

    static StatusBoxContent of(const std::optional<QString>& status, const std::optional<QString>& error,
                               const std::optional<QString>& checkedOn, const AppLocalizations& l10n);
};

struct IntegrationCardContent {
    QString provider;  // "trustme" or "kaspi": what a delete sends
    QString service;   // "TrustMe" or "Kaspi Pay"
    QString title;     // the switch's title
    QString identifierLabel;
    QString identifierHint;
    bool numericIdentifier = false;  // the BIN takes digits
    SecretFieldContent secret;       // the API token or key
    SecretFieldContent webhook;
    StatusBoxContent statusBox;

    bool operator==(const IntegrationCardContent&) const = default;

    static IntegrationCardContent of(const TrustMeConfig& config, const AppLocalizations& l10n);
    static IntegrationCardContent of(const KaspiConfig& config, const AppLocalizations& l10n);
};

// "Delete <label>? <service> integration will stop working until a new key is entered."
QString integrationDeleteMessage(const QString& label, const QString& service, const AppLocalizations& l10n);
