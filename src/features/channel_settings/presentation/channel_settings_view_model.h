#pragma once
// The channel settings screen: the Telegram and the WhatsApp tile, what each shows (decided by
// ChannelTileContent), whether an action of that tile runs, the last test or webhook answer, and the
// actions: save, switch on or off, test, set up or remove the Telegram webhook, "Try again".
//
//   ChannelSettingsViewModel { id: channels; onSaved: (tile) => { ... empty that tile's secret fields } }
//   channels.phase                                  // "loading", "error" or "content"
//   channels.telegram.chipLabel
//   channels.save("telegram", {bot_token: token.text, webhook_secret: secret.text, webhook_url: url.text})
//
// A tile is named "telegram" or "whatsapp" and always saves through its own channel's method; the
// test is named from the channel the status gives. Typed secrets are never held here: they pass
// through `save` and `saveEnabled` as arguments, trimmed, straight into the request. A failed action
// shows nothing: the tile is usable again, nothing is read again, what was typed stays.

#include "core/presentation/view_model.h"
#include "features/channel_settings/domain/channel_config.h"

#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <optional>

class AppLocalizations;

class ChannelSettingsViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // "loading" until the first answer; "content" also while the status is read again behind the
    // tiles; "error" when a read failed (the tiles go, and with them what was typed).
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString errorKind READ errorKind NOTIFY changed)
    // Each tile: name, title, chipLabel, chipTone, fields (per field key: label, hint, supporting,
    // secret, start), enabled, busy, running (the action that runs: "save", "switch", "test",
    // "configureWebhook", "removeWebhook", "" for none), canManageWebhook, webhookShown, webhookUrl,
    // pasteNote, lastChecked, lastError, resultDetail.
    Q_PROPERTY(QVariantMap telegram READ telegram NOTIFY changed)
    Q_PROPERTY(QVariantMap whatsapp READ whatsapp NOTIFY changed)
public:
    explicit ChannelSettingsViewModel(QObject* parent = nullptr);

    QString phase() const { return m_phase; }
    QString error() const { return m_error; }
    QString errorKind() const { return m_errorKind; }
    QVariantMap telegram() const { return tileOf(m_telegram); }
    QVariantMap whatsapp() const { return tileOf(m_whatsapp); }

    // A tile's fields in display order, each {key, secret} (never changes).
    Q_INVOKABLE QVariantList fieldsOf(const QString& tile) const;
    // "Save": the typed fields ({key: text}; trimmed, blanks left out), no switch value.
    Q_INVOKABLE void save(const QString& tile, const QVariantMap& typed);
    // The switch: the typed fields too, and the new value. The switch keeps showing the stored value
    // until the status read again brings the new one.
    Q_INVOKABLE void saveEnabled(const QString& tile, bool enabled, const QVariantMap& typed);
    Q_INVOKABLE void test(const QString& tile);
    // The Telegram tile only; the typed address goes along when not blank.
    Q_INVOKABLE void configureWebhook(const QString& tile, const QString& typedUrl);
    Q_INVOKABLE void removeWebhook(const QString& tile);
    // The error view's "Try again".
    Q_INVOKABLE void retry();

Q_SIGNALS:
    void changed();
    // A save of that tile went through: its secret fields empty.
    void saved(const QString& tile);

protected:
    void started() override;

private:
    struct Tile {
        QString name;
        bool busy = false;
        QString running;
        std::optional<ChannelTestResult> lastResult;  // until the next test or webhook answer
    };
    enum class Call { Test, ConfigureWebhook, RemoveWebhook };

    void apply(const di::AsyncValue<ChannelSettingsStatus>& value);
    Tile* tileNamed(const QString& name);
    const ChannelConfig& configOf(const Tile& tile) const;
    QVariantMap tileOf(const Tile& tile) const;
    // Marks the tile busy; false (nothing to do) when it is busy already or there is nothing to act on.
    bool begin(Tile* tile, const QString& action);
    void finish(const QString& tile, const std::optional<ChannelTestResult>& result);
    void saveTile(const QString& tile, std::optional<bool> enabled, const QVariantMap& typed);
    void call(const QString& tile, Call what, const QString& typedUrl);

    QString m_phase = QStringLiteral("loading");
    QString m_error;
    QString m_errorKind;
    Tile m_telegram;
    Tile m_whatsapp;
    std::optional<ChannelSettingsStatus> m_status;  // what the tiles show; none before the first and after a failed read
    std::shared_ptr<const AppLocalizations> m_l10n;
};
