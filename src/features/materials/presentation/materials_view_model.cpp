#include "features/materials/presentation/materials_view_model.h"

#include "core/logging/log_categories.h"
#include "features/materials/application/materials_controller.h"
#include "features/materials/presentation/material_content.h"
#include "l10n/app_localizations.h"

MaterialsViewModel::MaterialsViewModel(QObject* parent)
    : ViewModel(logProduction, parent),
      m_rows(new PagedListModel({"key", "title", "subtitle", "statusLabel", "statusIntent", "leadingIcon", "meta"}, this)),
      m_chips(new RowListModel({"key", "label", "icon", "selected", "groupStart"}, this))
{
}

void MaterialsViewModel::started()
{
    if (!container())
        return;
    follow(appLocalizationsProvider, [this](const std::shared_ptr<const AppLocalizations>& l10n) {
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
        bindPagedList(*container(), materialsControllerProvider, m_rows, [this](const MaterialItem& item) {
            return m_l10n ? MaterialCardContent::of(item, *m_l10n).row() : QVariantMap();
        });
    });
}

void MaterialsViewModel::rebuild()
{
    if (!m_l10n)
        return;
    QList<QVariantMap> chips;
    for (const MaterialChipContent& chip : materialChips(m_filter, *m_l10n))
        chips.append(QVariantMap{{QStringLiteral("key"), chip.key},
                                 {QStringLiteral("label"), chip.label},
                                 {QStringLiteral("icon"), chip.icon},
                                 {QStringLiteral("selected"), chip.selected},
                                 {QStringLiteral("groupStart"), chip.groupStart}});
    m_chips->setRows(std::move(chips));
    const MaterialsEmptyContent empty = MaterialsEmptyContent::of(m_filter, *m_l10n);
    m_emptyTitle = empty.title;
    m_emptyMessage = empty.message;
    Q_EMIT filterChanged();
}

void MaterialsViewModel::setQuery(const QString& text)
{
    act("Search not changed",
        [text](di::Container& c) { c.notifier(materialsFilterProvider)->setQuery(text); });
}

void MaterialsViewModel::toggleChip(const QString& key, bool on)
{
    act("Filter not changed",
        [key, on](di::Container& c) { applyMaterialChip(*c.notifier(materialsFilterProvider), key, on); });
}

void MaterialsViewModel::clearFilter()
{
    act("Filter not cleared", [](di::Container& c) { c.notifier(materialsFilterProvider)->clear(); });
}
