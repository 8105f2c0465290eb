/*
 * Runs the two channel tiles: shows the server's status together with each tile's last test or
 * webhook answer, and sends saves, tests and webhook calls. The status enters through apply, and
 * tileOf turns it into a map for QML by way of ChannelTileContent. An action first takes its tile
 * with begin, then a launched task asks the repository, and finish frees the tile; the two must
 * pair, or the tile stays blocked. A completed save or an answered call invalidates the status
 * provider, so new settings show once they are read back. Each tile has its own busy flag, so both
 * can work at once.
 */
#include "features/channel_settings/presentation/channel_settings_view_model.h"

#include "core/logging/log_categories.h"
#include "core/presentation/async_state.h"
#include "core/api/frappe_exception.h"
#include "features/channel_settings/application/channel_settings_providers.h"
#include "features/channel_settings/presentation/channel_settings_content.h"
#include "l10n/app_localizations.h"

#include <QPointer>

namespace {

// Every name but "telegram" counts as WhatsApp. Where an unknown name must be refused, tileNamed
// is the one to use, as it gives null.
ChannelTile kindOf(const QString& name)
{
    return name == QLatin1String("telegram") ? ChannelTile::Telegram : ChannelTile::WhatsApp;
}

// A key missing from the map converts to "" and so gives none, just like a blank field.
std::optional<QString> typedField(const QVariantMap& typed, const char* key)
{
    return typedText(typed.value(QLatin1String(key)).toString());
}

// Only the kind: a server may repeat in its refusal what it was sent, a secret included.
void noteFailure(const char* what, const std::exception_ptr& failure)
{
    qCDebug(logSettings, "%s (%s)", what, qPrintable(AsyncState::kindName(failure)));
}

}  // namespace

ChannelSettingsViewModel::ChannelSettingsViewModel(QObject* parent) : ViewModel(logSettings, parent)
{
    // These words are the tiles' identity: tileNamed and kindOf compare with them, and
    // ChannelTileContent hands the same ones to the screen.
    m_telegram.name = QStringLiteral("telegram");
    m_whatsapp.name = QStringLiteral("whatsapp");
}

void ChannelSettingsViewModel::started()
{
    // A change of language needs no more than the signal, because tileOf looks its texts up afresh
    // each time.
    follow(appLocalizationsProvider, [this](const std::shared_ptr<const AppLocalizations>& next) {
        m_l10n = next;
        Q_EMIT changed();
    });
    follow(channelStatusProvider, [this](const di::AsyncValue<ChannelSettingsStatus>& next) { apply(next); });
}

void ChannelSettingsViewModel::apply(const di::AsyncValue<ChannelSettingsStatus>& value)
{
    AsyncState::Facts facts = AsyncState::factsOf(value);
    // Has to come before the next assignment to m_phase, since it tells the decision whether the
    // error view is what the user sees now.
    facts.showsError = m_phase == QLatin1String("error");
    facts.failureDropsValue = true;
    m_phase = AsyncState::decide(facts);
    if (value.hasError()) {
        // The error view replaces the tiles; a later answer starts them afresh.
        m_error = errorText(value.error());
        m_errorKind = AsyncState::kindName(value.error());
        // The last answers go along with the status, so an old verdict does not colour the chip
        // after recovery. The busy flags stay: a call still under way ends in finish as usual.
        m_status.reset();
        m_telegram.lastResult.reset();
        m_whatsapp.lastResult.reset();
    } else if (m_phase == QLatin1String("loading")) {
        // The placeholder until the answer: a first read, or one after a failure.
    } else if (value.isLoading() && m_status) {
        // Read again behind the tiles: they stay as they are until the answer.
    } else if (value.hasValue()) {
        // The tiles' last answers are kept here on purpose of display: a test makes the status be
        // read again, and clearing them now would wipe the test's result as soon as that read
        // arrives.
        m_status = *value.value();
        m_error.clear();
        m_errorKind.clear();
    }
    Q_EMIT changed();
}

// Gives null for an unknown name, which begin accepts and refuses. The pointer leads to a member,
// so it holds as long as the view model.
ChannelSettingsViewModel::Tile* ChannelSettingsViewModel::tileNamed(const QString& name)
{
    return name == m_telegram.name ? &m_telegram : name == m_whatsapp.name ? &m_whatsapp : nullptr;
}

// Tells the tiles apart by address, so it must be given the member itself; a copy of m_telegram
// would get the WhatsApp config. It also needs m_status to be set: tileOf checks that first, and
// call relies on begin for it.
const ChannelConfig& ChannelSettingsViewModel::configOf(const Tile& tile) const
{
    return &tile == &m_telegram ? m_status->telegram : m_status->whatsapp;
}

// Needs neither status nor texts, so the inputs can be laid out before the first answer. The list
// keeps the display order, which the map of fields in tileOf, sorted by key, does not.
QVariantList ChannelSettingsViewModel::fieldsOf(const QString& tile) const
{
    QVariantList fields;
    for (const ChannelField& field : channelFields(kindOf(tile)))
        fields << QVariantMap{{QStringLiteral("key"), field.key}, {QStringLiteral("secret"), field.secret}};
    return fields;
}

QVariantMap ChannelSettingsViewModel::tileOf(const Tile& tile) const
{
    if (!m_status || !m_l10n)
        return {};
    const ChannelTileContent c = ChannelTileContent::of(kindOf(tile.name), configOf(tile), tile.lastResult, *m_l10n);
    QVariantMap fields;
    for (const ChannelFieldContent& f : c.fields)
        fields.insert(f.key, QVariantMap{{QStringLiteral("label"), f.label},
                                         {QStringLiteral("hint"), f.hint},
                                         {QStringLiteral("supporting"), f.supporting},
                                         {QStringLiteral("secret"), f.secret},
                                         {QStringLiteral("start"), f.start}});
    // Optional texts are flattened to "", so webhookShown is what separates an address sent as ""
    // (true) from none (false).
    return QVariantMap{{QStringLiteral("name"), c.name},
                       {QStringLiteral("title"), c.title},
                       {QStringLiteral("chipLabel"), c.chip.label},
                       {QStringLiteral("chipTone"), c.chip.tone},
                       {QStringLiteral("fields"), fields},
                       {QStringLiteral("enabled"), c.enabled},
                       {QStringLiteral("busy"), tile.busy},
                       {QStringLiteral("running"), tile.running},
                       {QStringLiteral("canManageWebhook"), c.canManageWebhook},
                       {QStringLiteral("webhookShown"), c.webhookUrl.has_value()},
                       {QStringLiteral("webhookUrl"), c.webhookUrl.value_or(QString())},
                       {QStringLiteral("pasteNote"), c.pasteNote},
                       {QStringLiteral("lastChecked"), c.lastChecked},
                       {QStringLiteral("lastError"), c.lastError.value_or(QString())},
                       {QStringLiteral("resultDetail"), c.resultDetail.value_or(QString())}};
}

// Takes the tile for one action. False means nothing was changed and the caller must stop; after
// true, a call of finish has to follow on every path. The null test comes first because the busy
// test dereferences the tile.
bool ChannelSettingsViewModel::begin(Tile* tile, const QString& action)
{
    if (!tile || tile->busy || !m_status || !container())
        return false;
    tile->busy = true;
    tile->running = action;
    Q_EMIT changed();
    return true;
}

void ChannelSettingsViewModel::finish(const QString& name, const std::optional<ChannelTestResult>& result)
{
    Tile* tile = tileNamed(name);
    if (!tile)
        return;
    tile->busy = false;
    tile->running.clear();
    // Without a result the earlier one stays. That is the case after a save and after a call that
    // threw, so neither blanks what the last answer showed.
    if (result)
        tile->lastResult = result;
    Q_EMIT changed();
}

void ChannelSettingsViewModel::save(const QString& tile, const QVariantMap& typed)
{
    saveTile(tile, std::nullopt, typed);
}

void ChannelSettingsViewModel::saveEnabled(const QString& tile, bool enabled, const QVariantMap& typed)
{
    // The typed fields go along with the switch, so flipping it also saves what was typed.
    saveTile(tile, enabled, typed);
}

void ChannelSettingsViewModel::saveTile(const QString& name, std::optional<bool> enabled, const QVariantMap& typed)
{
    Tile* tile = tileNamed(name);
    // Asks whether enabled holds a value, not what the value is: switching off passes false and is
    // still a "switch".
    if (!begin(tile, enabled ? QStringLiteral("switch") : QStringLiteral("save")))
        return;
    // By the tile, never by the channel the status names: a status without a name still saves where
    // its tile says.
    const bool telegram = tile == &m_telegram;
    // The three values are positional: token, secret, address for Telegram and token, phone number
    // id, verify token for WhatsApp, matching the save calls below. They share one type, so a swap
    // would still compile. They are read now because the task must not depend on the caller's map.
    const std::optional<QString> first = typedField(typed, telegram ? "bot_token" : "access_token");
    const std::optional<QString> second = typedField(typed, telegram ? "webhook_secret" : "phone_number_id");
    const std::optional<QString> third = typedField(typed, telegram ? "webhook_url" : "webhook_verify_token");
    QPointer<ChannelSettingsViewModel> self(this);
    launch("Channel not saved", [self, name, telegram, enabled, first, second, third](di::Container& c) -> QCoro::Task<void> {
        QPointer<di::Container> container(&c);
        const auto repository = c.read(channelSettingsRepositoryProvider);
        // Kept beyond the catch, because the steps after it differ between success and failure.
        std::exception_ptr failure;
        try {
            QCoro::Task<void> sending = telegram ? repository->saveTelegram(first, enabled, second, third)
                                                 : repository->saveWhatsapp(first, enabled, second, third);
            co_await std::move(sending);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure)
            noteFailure("Channel not saved", failure);
        if (!failure && self)
            Q_EMIT self->saved(name);
        // After a failure nothing is read again, as the shown status still stands. The container
        // is checked apart from the view model, so a save that outlives the screen still refreshes
        // the status.
        if (!failure && container)
            container->invalidate(channelStatusProvider);
        // Reached after a failure too, which is what frees the tile then. The pointer is tested
        // again because a handler of saved may have destroyed the view model.
        if (self)
            self->finish(name, std::nullopt);
    });
}

void ChannelSettingsViewModel::test(const QString& tile)
{
    call(tile, Call::Test, QString());
}

void ChannelSettingsViewModel::configureWebhook(const QString& tile, const QString& typedUrl)
{
    call(tile, Call::ConfigureWebhook, typedUrl);
}

void ChannelSettingsViewModel::removeWebhook(const QString& tile)
{
    call(tile, Call::RemoveWebhook, QString());
}

// Tests and both webhook calls share this path, since each of them answers with a
// ChannelTestResult.
void ChannelSettingsViewModel::call(const QString& name, Call what, const QString& typedUrl)
{
    // May be null: a webhook call is then turned away by the comparison below, a test by begin.
    Tile* tile = tileNamed(name);
    // Only the Telegram tile manages a webhook.
    if (what != Call::Test && tile != &m_telegram)
        return;
    if (!begin(tile, what == Call::Test               ? QStringLiteral("test")
                     : what == Call::ConfigureWebhook ? QStringLiteral("configureWebhook")
                                                      : QStringLiteral("removeWebhook")))
        return;
    // Comes after begin, which has made sure there is a status. A test is asked for by the
    // server's spelling, such as "Telegram", not by the tile's name "telegram".
    const QString channel = configOf(*tile).channel;
    // Used by ConfigureWebhook alone; a blank address is passed on as none.
    const std::optional<QString> url = typedText(typedUrl);
    QPointer<ChannelSettingsViewModel> self(this);
    launch("Channel not checked", [self, name, what, channel, url](di::Container& c) -> QCoro::Task<void> {
        QPointer<di::Container> container(&c);
        const auto repository = c.read(channelSettingsRepositoryProvider);
        // Empty means that no answer came, which differs from an answer with ok false.
        std::optional<ChannelTestResult> result;
        try {
            QCoro::Task<ChannelTestResult> asking = what == Call::Test ? repository->test(channel)
                                                    : what == Call::ConfigureWebhook
                                                        ? repository->configureTelegramWebhook(url)
                                                        : repository->removeTelegramWebhook();
            result = co_await std::move(asking);
        } catch (...) {
            // The call ends without a result: the chip keeps its state and the status is not read
            // again.
            noteFailure("Channel check not answered", std::current_exception());
        }
        // An answer with ok false also leads here, because the server's status may have changed
        // with it.
        if (result && container)
            container->invalidate(channelStatusProvider);
        if (self)
            self->finish(name, result);
    });
}

void ChannelSettingsViewModel::retry()
{
    // The tiles' last answers are not touched here; the new read arrives through apply.
    act("Channel status not read again", [](di::Container& c) { c.invalidate(channelStatusProvider); });
}
