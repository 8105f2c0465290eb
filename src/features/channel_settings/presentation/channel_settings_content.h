#pragma once
// What the channel settings screen shows for each channel, decided here and tested as tables: the
// tile's fields (label, hint, the "stored" line, what a field starts with), the state chip, the
// webhook address, the last check and the errors.
//
//   const ChannelTileContent tile = ChannelTileContent::of(ChannelTile::Telegram, status.telegram, lastResult, l10n);
//   tile.chip.label   // "Connected", "Not set up", ...

#include "features/channel_settings/domain/channel_config.h"

#include <QList>
#include <QString>
#include <optional>

class AppLocalizations;

// Which tile: each tile saves through its own channel's method, whatever the status names it.
enum class ChannelTile { Telegram, WhatsApp };

// One input field of a tile, in display order: the request key, its label's text key, and whether
// it takes a secret (masked, never filled, emptied after a save).
struct ChannelField {
    QString key;
    QString labelKey;
    bool secret = false;
};

// The fields of a tile, in display order.
const QList<ChannelField>& channelFields(ChannelTile tile);

// The chip's state word: the config's state, unless a test or webhook answer came since: "connected"
// for one that was ok, else its code, or the config's state when it has none.
QString effectiveChannelState(const QString& configState, const std::optional<ChannelTestResult>& result);

struct ChannelStateChip {
    QString label;
    QString tone;  // "success", "danger", "warning" or "muted"

    bool operator==(const ChannelStateChip&) const = default;

    static ChannelStateChip of(const QString& configState, const std::optional<ChannelTestResult>& result,
                               const AppLocalizations& l10n);
};

struct ChannelFieldContent {
    QString key;
    QString label;
    QString hint;        // the server's hint for the stored value, "" for none
    QString supporting;  // "Stored. Leave blank to keep it." when the server holds it, else ""
    bool secret = false;
    QString start;       // what the field starts with: the stored phone number id or webhook address; "" for a secret

    bool operator==(const ChannelFieldContent&) const = default;
};

struct ChannelTileContent {
    QString name;   // "telegram" or "whatsapp": what the screen calls the tile back with
    QString title;  // the channel as the server names it; the tile's own name when it names none
    ChannelStateChip chip;
    QList<ChannelFieldContent> fields;
    bool enabled = false;  // the switch: always the stored value
    bool canManageWebhook = false;
    std::optional<QString> webhookUrl;
    bool pasteNote = false;           // "Paste this URL into the provider's dashboard." under the address
    QString lastChecked;              // "Last checked: <time>" in the app's format (a text that is no time as sent), "" for none
    std::optional<QString> lastError;
    // A failed answer's detail, unless the status's last error already says it; a successful one's is
    // not shown.
    std::optional<QString> resultDetail;

    bool operator==(const ChannelTileContent&) const = default;

    static ChannelTileContent of(ChannelTile tile, const ChannelConfig& config,
                                 const std::optional<ChannelTestResult>& lastResult, const AppLocalizations& l10n);
};

// One tile of "Who writes in": an outside account, the user it is linked to and what may be done.
struct ChannelIdentityTileContent {
    QString name;         // the identity's document name: what the screen calls the tile back with
    QString title;        // "<channel> · <external id>"
    QString displayName;  // "" for none
    QString user;         // what the "TAVRIN user" field starts with: the account's user, linked or not
    QString supporting;   // the customer when linked ("" without one), else "Not linked"
    bool canUnlink = false;

    bool operator==(const ChannelIdentityTileContent&) const = default;

    static ChannelIdentityTileContent of(const ChannelIdentity& identity, const AppLocalizations& l10n);
};

// The user a link sends: the typed text trimmed, "" when blank (sent all the same; the server says
// whether it is a user).
QString linkedUserText(const QString& typed);

// Trims a typed text; blank gives none, so the request leaves it out.
std::optional<QString> typedText(const QString& text);
