/*
 * Turns channel configs, test answers and chat accounts into the texts and flags the tiles show,
 * and prepares typed text for requests. The functions keep no state beyond constant tables, so the
 * result follows from the arguments and the localization. ChannelTileContent::of is where the
 * channel pieces meet: it walks channelFields for the tile, takes the chip from
 * ChannelStateChip::of, which asks effectiveChannelState for the word, and weighs the last answer
 * against the status's own error.
 */
#include "features/channel_settings/presentation/channel_settings_content.h"

#include "core/format/formatting.h"
#include "l10n/app_localizations.h"

namespace {

// One row of the chip table. The labelKey is looked up in the localization and not shown itself.
// The members point to literals, which lets the table be constexpr.
struct StateLook {
    const char* word;
    const char* labelKey;
    const char* tone;
};

// The words a channel's state or a failed test's code may take; any other means not set up.
constexpr StateLook kStates[] = {
    {"connected", "channelsStateConnected", "success"},
    {"invalid_credentials", "channelsStateInvalidCredentials", "danger"},
    {"webhook_error", "channelsStateWebhookError", "danger"},
    {"provider_unavailable", "channelsStateProviderUnavailable", "warning"},
    {"forbidden", "channelsStateForbidden", "danger"},
    {"rate_limited", "channelsStateRateLimited", "warning"},
    {"ready", "channelsStateReady", "muted"},
    {"disabled", "channelsStateDisabled", "muted"},
};

}  // namespace

// The lists are built on the first call and live until the program ends, so the reference can be
// kept. The keys also serve to look up configured and hints here and the typed values in saveTile;
// renamed in this place alone, a field's typed value would read as blank there.
const QList<ChannelField>& channelFields(ChannelTile tile)
{
    static const QList<ChannelField> telegram{
        {QStringLiteral("bot_token"), QStringLiteral("channelsBotToken"), true},
        {QStringLiteral("webhook_secret"), QStringLiteral("channelsWebhookSecret"), true},
        {QStringLiteral("webhook_url"), QStringLiteral("channelsWebhookUrl"), false},
    };
    static const QList<ChannelField> whatsapp{
        {QStringLiteral("access_token"), QStringLiteral("channelsAccessToken"), true},
        {QStringLiteral("phone_number_id"), QStringLiteral("channelsPhoneNumberId"), false},
        {QStringLiteral("webhook_verify_token"), QStringLiteral("channelsVerifyToken"), true},
    };
    return tile == ChannelTile::Telegram ? telegram : whatsapp;
}

// The result carries no age: it outranks the config's state for as long as the caller passes it,
// even when the status was read after it.
QString effectiveChannelState(const QString& configState, const std::optional<ChannelTestResult>& result)
{
    if (!result)
        return configState;
    if (result->ok)
        return QStringLiteral("connected");
    // With the config at "ready", a failed answer with code "rate_limited" gives "rate_limited",
    // and one without a code gives "ready".
    return result->code.value_or(configState);
}

ChannelStateChip ChannelStateChip::of(const QString& configState, const std::optional<ChannelTestResult>& result,
                                      const AppLocalizations& l10n)
{
    const QString state = effectiveChannelState(configState, result);
    // The match is exact, case included: "connected" finds its row, "Connected" does not.
    for (const StateLook& look : kStates) {
        if (state == QLatin1String(look.word))
            return {l10n.text(QLatin1String(look.labelKey)), QLatin1String(look.tone)};
    }
    // "not_configured" has no row and ends here, as does a state word the table does not know yet.
    return {l10n.text(QStringLiteral("channelsStateNotSetUp")), QStringLiteral("warning")};
}

ChannelTileContent ChannelTileContent::of(ChannelTile tile, const ChannelConfig& config,
                                          const std::optional<ChannelTestResult>& lastResult,
                                          const AppLocalizations& l10n)
{
    const bool telegram = tile == ChannelTile::Telegram;
    ChannelTileContent c;
    // Fixed by the tile and not taken from the config, because the view model finds the tile again
    // by this exact word.
    c.name = telegram ? QStringLiteral("telegram") : QStringLiteral("whatsapp");
    // A status that names no channel still gives two tiles; each keeps its own name then.
    c.title = !config.channel.isEmpty() ? config.channel
                                        : l10n.text(telegram ? QStringLiteral("channelsTelegram")
                                                             : QStringLiteral("channelsWhatsapp"));
    c.chip = ChannelStateChip::of(config.state, lastResult, l10n);
    for (const ChannelField& field : channelFields(tile)) {
        ChannelFieldContent f;
        f.key = field.key;
        f.label = l10n.text(field.labelKey);
        // A missing key gives the default: no hint becomes "", and a field the server did not
        // report counts as not stored.
        f.hint = config.hints.value(field.key);
        if (config.configured.value(field.key))
            f.supporting = l10n.text(QStringLiteral("channelsStored"));
        f.secret = field.secret;
        // Secrets are never filled; of the others only these two are stored to show.
        if (field.key == QLatin1String("phone_number_id"))
            f.start = config.phoneNumberId.value_or(QString());
        else if (field.key == QLatin1String("webhook_url"))
            f.start = config.webhookUrl.value_or(QString());
        c.fields.append(f);
    }
    c.enabled = config.enabled;
    c.canManageWebhook = telegram;
    c.webhookUrl = config.webhookUrl;
    // Presence decides, not content: an address sent as "" still counts. The note is for WhatsApp
    // alone, since the Telegram tile sets its webhook by a call.
    c.pasteNote = config.webhookUrl.has_value() && !telegram;
    if (config.lastCheckedOn)
        c.lastChecked = l10n.text(QStringLiteral("channelsLastChecked")) + QStringLiteral(": ")
                        + formatting::serverDate(*config.lastCheckedOn, l10n.localeName());
    // Kept as sent; trimming happens only in the comparison below. A last error "Bad token " and a
    // detail "Bad token" count as the same, so resultDetail stays empty.
    c.lastError = config.lastError;
    // A failed test's detail is the provider's error, which the re-read status usually carries as its
    // last error too: said once.
    if (lastResult && !lastResult->ok && lastResult->detail
        && !(config.lastError && config.lastError->trimmed() == lastResult->detail->trimmed()))
        c.resultDetail = lastResult->detail;
    return c;
}

ChannelIdentityTileContent ChannelIdentityTileContent::of(const ChannelIdentity& identity, const AppLocalizations& l10n)
{
    ChannelIdentityTileContent c;
    c.name = identity.name;
    c.title = identity.channel + QStringLiteral(" \u00B7 ") + identity.externalId;
    c.displayName = identity.displayName.value_or(QString());
    // Taken without regard to enabled: a switched-off link to "anna" still starts the field with
    // "anna", while the tile says it is not linked and offers no unlink.
    c.user = identity.user.value_or(QString());
    const bool linked = identity.isLinked();
    // The customer says whose account it is only while the link is in force.
    c.supporting = linked ? identity.customer.value_or(QString()) : l10n.text(QStringLiteral("channelsNotLinked"));
    c.canUnlink = linked;
    return c;
}

QString linkedUserText(const QString& typed)
{
    return typed.trimmed();
}

// "  " gives none and " x " gives "x". A field the user emptied therefore cannot be told from one
// left alone.
std::optional<QString> typedText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}
