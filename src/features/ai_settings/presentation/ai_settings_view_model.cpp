/*
 * Joins the server's provider list with what the user does on the tiles and publishes the result
 * as rows for QML. started() subscribes to the texts, the providers and the fallback order; each
 * new provider list replaces m_configs, while m_state keeps the user's side by provider id.
 * rebuildTiles() is the one place that makes tile rows from both, through
 * AiProviderTileContent::of. The actions go through run(), which marks the tile busy, waits for
 * the repository and, on success, has the provider list read again.
 */
#include "features/ai_settings/presentation/ai_settings_view_model.h"

#include "core/api/frappe_exception.h"
#include "core/api/strip_html.h"
#include "core/logging/log_categories.h"
#include "features/ai_settings/data/ai_settings_repository.h"
#include "l10n/app_localizations.h"

#include <QPointer>

AiProviderTileContent AiProviderTileContent::of(const AiProviderConfig& config,
                                                const std::optional<AiConnectionTest>& lastTest,
                                                const AppLocalizations& l10n)
{
    AiProviderTileContent c;
    c.model = config.model.value_or(QString());
    // A test made on this tile outranks the stored outcome both ways: after a failed one the tile
    // no longer says connected, even if config.lastTestOk is true.
    const bool ok = lastTest ? lastTest->ok : config.lastTestOk;
    // Checked first, so a provider without a setup is shown as such even when its last test was
    // good.
    if (!config.configured) {
        c.statusLabel = l10n.text(QStringLiteral("aiSettingsNotSetUp"));
        c.statusTone = QStringLiteral("muted");
    } else if (ok) {
        c.statusLabel = l10n.text(QStringLiteral("aiSettingsConnected"));
        c.statusTone = QStringLiteral("success");
    } else if (lastTest) {
        // Only a failed test on this tile says so: the server's stored outcome alone never does.
        c.statusLabel = l10n.text(QStringLiteral("aiSettingsConnectionFailed"));
        c.statusTone = QStringLiteral("danger");
    } else {
        // Set up, but not known to work: the model stands in for a status, and the label is empty
        // when no model is set.
        c.statusLabel = c.model;
        c.statusTone = QStringLiteral("muted");
    }
    for (const auto& [name, value] : config.capabilities) {
        QString shown = name;
        // Takes out the nine characters of "supports_", wherever they first occur:
        // "supports_tools" with the value "yes" becomes "tools: yes" in the success tone.
        if (const qsizetype at = shown.indexOf(QLatin1String("supports_")); at >= 0)
            shown.remove(at, 9);
        c.capabilities.append({shown + QStringLiteral(": ") + value,
                               value == QLatin1String("yes")  ? QStringLiteral("success")
                               : value == QLatin1String("no") ? QStringLiteral("muted")
                                                              : QStringLiteral("warning")});
    }
    c.showsUseDefault = !config.isDefault && config.configured;
    c.testEnabled = config.configured;
    return c;
}

QString AiSettingsViewModel::phase() const
{
    // A copy, so the flag set below affects only this screen's decision and not the facts
    // m_providers reports.
    AsyncState::Facts facts = m_providers->facts();
    facts.keepsShownData = true;
    return AsyncState::decide(facts);
}

AiSettingsViewModel::AiSettingsViewModel(QObject* parent)
    : ViewModel(logSettings, parent),
      m_providers(new AsyncState(this)),
      m_tiles(new RowListModel({"provider", "isDefault", "expanded", "busy", "model", "statusLabel", "statusTone",
                                "needsKey", "needsBaseUrl", "hasKey", "maskedKey", "capabilities", "showsUseDefault",
                                "testEnabled"},
                               this)),
      m_cascade(new RowListModel({"position", "provider", "model", "error", "free"}, this))
{
    // phase() is computed on each read from m_providers, so its change is the moment for QML to
    // read the phase again.
    connect(m_providers, &AsyncState::changed, this, &AiSettingsViewModel::phaseChanged);
}

void AiSettingsViewModel::started()
{
    // Texts and providers may arrive in either order: rebuildTiles() does nothing until the texts
    // are there, and this call then builds the tiles from the list already held. A change of
    // language relabels them the same way.
    follow(appLocalizationsProvider, [this](const std::shared_ptr<const AppLocalizations>& next) {
        m_l10n = next;
        rebuildTiles();
    });
    mirror(aiProvidersProvider, m_providers, [this](const AiProviderList& list) {
        // Replaced as a whole, while m_state is only added to. A provider that drops out of the
        // list loses its row but keeps its state, and finds it again if it returns.
        m_configs = list.providers;
        for (const AiProviderConfig& config : m_configs) {
            // Filled once, when the tile first shows: a reload never overwrites what was typed.
            if (!m_state.contains(config.provider))
                m_state.insert(config.provider, Tile{config.model.value_or(QString()), config.baseUrl.value_or(QString())});
        }
        rebuildTiles();
    });
    // Read once while the screen is open; a failed or loading order shows nothing. A step's last error
    // is the provider's own words, shown as they are but never with markup or an exception class.
    follow(aiCascadeProvider, [this](const di::AsyncValue<QList<AiCascadeStep>>& next) {
        // A step that last went well gets an empty error below, even if it still carries an old
        // error text.
        QList<QVariantMap> rows;
        if (next.hasValue()) {
            for (const AiCascadeStep& step : *next.value())
                rows.append(QVariantMap{{QStringLiteral("position"), step.position},
                                        {QStringLiteral("provider"), step.provider},
                                        {QStringLiteral("model"), step.model},
                                        {QStringLiteral("error"), !step.lastOk ? plainServerText(step.lastError) : QString()},
                                        {QStringLiteral("free"), step.free}});
        }
        m_cascade->setRows(std::move(rows));
    });
}

void AiSettingsViewModel::rebuildTiles()
{
    if (!m_l10n)
        return;
    QList<QVariantMap> rows;
    for (const AiProviderConfig& config : m_configs) {
        // A copy of the tile's state, or a default one (closed, idle, untested) if the id has
        // none.
        const Tile tile = m_state.value(config.provider);
        const AiProviderTileContent c = AiProviderTileContent::of(config, tile.lastTest, *m_l10n);
        QVariantList capabilities;
        for (const auto& capability : c.capabilities)
            capabilities.append(QVariantMap{{QStringLiteral("text"), capability.text}, {QStringLiteral("tone"), capability.tone}});
        // What was typed is not part of the row: "model" is the configured model, and the form
        // reads its own texts through field(). Rebuilding the rows therefore carries no half-typed
        // text.
        rows.append(QVariantMap{{QStringLiteral("provider"), config.provider},
                                {QStringLiteral("isDefault"), config.isDefault},
                                {QStringLiteral("expanded"), tile.expanded},
                                {QStringLiteral("busy"), tile.busy},
                                {QStringLiteral("model"), c.model},
                                {QStringLiteral("statusLabel"), c.statusLabel},
                                {QStringLiteral("statusTone"), c.statusTone},
                                {QStringLiteral("needsKey"), config.needsKey},
                                {QStringLiteral("needsBaseUrl"), config.needsBaseUrl},
                                {QStringLiteral("hasKey"), config.hasKey},
                                {QStringLiteral("maskedKey"), config.maskedKey.value_or(QString())},
                                {QStringLiteral("capabilities"), capabilities},
                                {QStringLiteral("showsUseDefault"), c.showsUseDefault},
                                {QStringLiteral("testEnabled"), c.testEnabled}});
    }
    m_tiles->setRows(std::move(rows));
}

QString AiSettingsViewModel::field(const QString& provider, const QString& which) const
{
    // An unknown provider gives an empty tile and so an empty text, the same answer as for an
    // unknown field name.
    const Tile tile = m_state.value(provider);
    if (which == QLatin1String("model"))
        return tile.model;
    if (which == QLatin1String("baseUrl"))
        return tile.baseUrl;
    if (which == QLatin1String("key"))
        return tile.key;
    return {};
}

void AiSettingsViewModel::setField(const QString& provider, const QString& which, const QString& text)
{
    // Only changes a tile that exists and never creates one. The rows are not rebuilt, since no
    // role shows the typed text, and rebuilding them at every key press would be wasted work.
    auto it = m_state.find(provider);
    if (it == m_state.end())
        return;
    if (which == QLatin1String("model"))
        it->model = text;
    else if (which == QLatin1String("baseUrl"))
        it->baseUrl = text;
    else if (which == QLatin1String("key"))
        it->key = text;
}

void AiSettingsViewModel::toggle(const QString& provider)
{
    auto it = m_state.find(provider);
    if (it == m_state.end())
        return;
    it->expanded = !it->expanded;
    rebuildTiles();
}

void AiSettingsViewModel::save(const QString& provider) { run(provider, Action::save); }
void AiSettingsViewModel::test(const QString& provider) { run(provider, Action::test); }
void AiSettingsViewModel::makeDefault(const QString& provider) { run(provider, Action::makeDefault); }

void AiSettingsViewModel::retry()
{
    // Only the list is read again; m_state is not touched, so open forms and typed text outlast
    // the retry.
    act("Provider list not read again", [](di::Container& c) { c.invalidate(aiProvidersProvider); });
}

void AiSettingsViewModel::run(const QString& provider, Action action)
{
    auto it = m_state.find(provider);
    // One action at a time for each provider: a second press while the first runs is dropped.
    // Other providers have their own flag and can run at the same time. Without a container there
    // is nothing to launch on, and leaving here keeps the tile from staying busy.
    if (it == m_state.end() || it->busy || !container())
        return;
    it->busy = true;
    rebuildTiles();
    // What the action sends is taken now, as the fields stand at the press.
    const QString model = it->model.trimmed();
    const QString baseUrl = it->baseUrl.trimmed();
    const QString key = it->key;
    // The screen can close while the server is still answering. The pointer then turns null, and
    // the steps after the wait skip the view model instead of using a destroyed one.
    QPointer<AiSettingsViewModel> self(this);
    launch("Provider action", [self, provider, action, model, baseUrl, key](di::Container& c) -> QCoro::Task<void> {
        QPointer<di::Container> container(&c);
        const auto repository = c.read(aiSettingsRepositoryProvider);
        std::optional<AiConnectionTest> tested;
        bool done = false;
        try {
            // test() sends only the provider id, so unsaved text in the form plays no part in the
            // request, while makeDefault() also sends the typed model. A test that ends with ok ==
            // false is a result and not an exception: it counts as done and is stored on the tile.
            switch (action) {
            case Action::save: co_await repository->save(provider, model, baseUrl, key); break;
            case Action::test: tested = co_await repository->test(provider); break;
            case Action::makeDefault: co_await repository->setDefault(provider, model); break;
            }
            done = true;
        } catch (...) {
            // Nothing on the screen reports it: the tile is usable again and keeps what was typed.
            if (self)
                qCDebug(self->category()) << "AI provider action failed:" << errorText(std::current_exception());
        }
        if (self) {
            // Looked up afresh, because a provider list arriving during the wait can insert into
            // m_state and so invalidate the iterator from before the launch.
            auto tile = self->m_state.find(provider);
            if (tile != self->m_state.end()) {
                tile->busy = false;
                // The typed key goes only after a successful save; after a failure it stays for
                // another try. It is cleared before keyCleared is emitted, so a handler that calls
                // field() already reads the empty text.
                if (done && action == Action::save)
                    tile->key.clear();
                if (tested)
                    tile->lastTest = tested;
            }
            // The key is in no row, so rebuilding the tiles would not empty the input; this signal
            // tells the form.
            if (done && action == Action::save)
                Q_EMIT self->keyCleared(provider);
            // Runs after failures too, since the row must show that the tile is no longer busy.
            self->rebuildTiles();
        }
        // Depends on the container and not on the screen, so a change made just before the screen
        // closed still leads to a fresh list. After a failed action the list is left as it is.
        if (done && container)
            container->invalidate(aiProvidersProvider);
    });
}
