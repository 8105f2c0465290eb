/*
 * Keeps the materials screen in step with the language and the filter. started() follows both
 * providers, and each change is stored in a member before rebuild() derives the chips, the empty
 * state and the query from the two. The write methods change only the filter notifier, so a user's
 * action reaches the screen by coming back through the followed filter.
 */
#include "features/materials/presentation/materials_view_model.h"

#include "core/logging/log_categories.h"
#include "features/materials/application/materials_controller.h"
#include "features/materials/presentation/material_content.h"
#include "l10n/app_localizations.h"

// These role names are the keys that MaterialCardContent::row() fills.
MaterialsViewModel::MaterialsViewModel(QObject* parent)
    : ListViewModel(logProduction, {"key", "title", "subtitle", "statusLabel", "statusIntent", "leadingIcon", "meta"},
                    parent)
{
}

void MaterialsViewModel::started()
{
    if (!container())
        return;
    follow(appLocalizationsProvider, [this](const std::shared_ptr<const AppLocalizations>& l10n) {
        // Stored first, because both rebuild() and the row maker read m_l10n.
        m_l10n = l10n;
        rebuild();
        // The cards' words follow the language too.
        bindRows();
    });
    follow(materialsFilterProvider, [this](const MaterialsFilter& filter) {
        m_filter = filter;
        rebuild();
    });
}

void MaterialsViewModel::bindRows()
{
    guarded("Materials not shown", [this] {
        // The model is this view model's child and holds the subscription, so the row maker never
        // outlives `this`.
        bindPagedList(*container(), materialsControllerProvider, rows(), [this](const MaterialItem& item) {
            // Until a language is there a row is an empty map; the language callback binds the
            // rows again and so fills them.
            return m_l10n ? MaterialCardContent::of(item, *m_l10n).row() : QVariantMap();
        });
    });
}

void MaterialsViewModel::rebuild()
{
    // A filter that arrives before the language is only remembered in m_filter; the language
    // callback then draws with it.
    if (!m_l10n)
        return;
    showChips(materialChips(m_filter, *m_l10n));
    showEmpty(materialsEmptyState(m_filter, *m_l10n));
    showFilter(m_filter.query, QVariant());
}

void MaterialsViewModel::writeQuery(di::Container& container, std::optional<QString> query)
{
    // None and an empty text are the same request here: both clear the query.
    container.notifier(materialsFilterProvider)->setQuery(query.value_or(QString()));
}

void MaterialsViewModel::writeChip(di::Container& container, const QString& key, bool on)
{
    applyMaterialChip(*container.notifier(materialsFilterProvider), key, on);
}

void MaterialsViewModel::writeCleared(di::Container& container)
{
    container.notifier(materialsFilterProvider)->clear();
}
