#pragma once
// The AI settings screen: one tile per provider the server lists, with its status line, its
// capabilities and its form, and the server's fallback order. A tile's state (the open form, what
// was typed, the running action, the last test made on it) belongs to its provider id, so it
// survives a reload of the list whatever the new order.
//
//   AiSettingsViewModel { id: ai }
//   Repeater { model: ai.tiles; ProviderTile { ... ai.save(provider) ... } }

#include "core/presentation/async_state.h"
#include "core/presentation/row_list_model.h"
#include "core/presentation/view_model.h"
#include "features/ai_settings/domain/ai_provider_config.h"

#include <QHash>
#include <memory>
#include <optional>

class AppLocalizations;

struct AiProviderTileContent {
    struct Capability {
        QString text;  // the name without its first "supports_", ": ", the value
        QString tone;  // "success" for "yes", "muted" for "no", "warning" for anything else
        bool operator==(const Capability&) const = default;
    };

    QString model;        // shown first on the status line when not empty
    QString statusLabel;  // "Not set up", "Connected", "Connection failed" or the model
    QString statusTone;   // "muted", "success", "danger"
    QList<Capability> capabilities;
    bool showsUseDefault = false;
    bool testEnabled = false;

    bool operator==(const AiProviderTileContent&) const = default;

    // `lastTest` is the test made on this tile, none when there was none.
    static AiProviderTileContent of(const AiProviderConfig& config, const std::optional<AiConnectionTest>& lastTest,
                                    const AppLocalizations& l10n);
};

class AiSettingsViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // The provider list's reading; the earlier list stays (hasValue) while a reload runs.
    Q_PROPERTY(AsyncState* providers READ providers CONSTANT)
    // The screen's state view: the list once read, also through a failed reload; the error only
    // while no list was read.
    Q_PROPERTY(QString phase READ phase NOTIFY phaseChanged)
    // Roles: provider, isDefault, expanded, busy, model, statusLabel, statusTone, needsKey,
    // needsBaseUrl, hasKey, maskedKey, capabilities (a list of {text, tone}), showsUseDefault,
    // testEnabled; in the server's order.
    Q_PROPERTY(RowListModel* tiles READ tiles CONSTANT)
    // Roles: position, provider, model, error (only for a failed step), free. Empty while it loads,
    // after it failed, and for an empty order.
    Q_PROPERTY(RowListModel* cascade READ cascade CONSTANT)
public:
    explicit AiSettingsViewModel(QObject* parent = nullptr);

    AsyncState* providers() const { return m_providers; }
    QString phase() const;
    RowListModel* tiles() const { return m_tiles; }
    RowListModel* cascade() const { return m_cascade; }

    // A field of a tile as last typed ("model", "baseUrl", "key"); the key is never the server's.
    Q_INVOKABLE QString field(const QString& provider, const QString& which) const;
    Q_INVOKABLE void setField(const QString& provider, const QString& which, const QString& text);
    Q_INVOKABLE void toggle(const QString& provider);

    Q_INVOKABLE void save(const QString& provider);
    Q_INVOKABLE void test(const QString& provider);
    Q_INVOKABLE void makeDefault(const QString& provider);
    // The error view's "Try again".
    Q_INVOKABLE void retry();

Q_SIGNALS:
    // After a successful save: the tile's key field empties.
    void keyCleared(const QString& provider);
    void phaseChanged();

protected:
    void started() override;

private:
    struct Tile {
        QString model;
        QString baseUrl;
        QString key;
        bool expanded = false;
        bool busy = false;
        std::optional<AiConnectionTest> lastTest;
    };
    enum class Action { save, test, makeDefault };

    void rebuildTiles();
    void run(const QString& provider, Action action);

    AsyncState* m_providers;
    RowListModel* m_tiles;
    RowListModel* m_cascade;
    std::shared_ptr<const AppLocalizations> m_l10n;
    QList<AiProviderConfig> m_configs;
    QHash<QString, Tile> m_state;  // by provider id, for the life of the screen
};
