/*
 * Connects the hardware list screen to the filter and the paged catalogue. Changes of filter or
 * language flow in and refresh the chips, the empty state and the query shown; the user's input
 * flows out to the filter's notifier. The view model does not change its own copy of the filter on
 * input: it waits for the new filter to come back through the provider it follows.
 */
#include "features/hardware/presentation/hardware_view_model.h"

#include "core/logging/log_categories.h"
#include "features/hardware/application/hardware_controller.h"
#include "features/hardware/presentation/hardware_content.h"
#include "l10n/app_localizations.h"

#include <QPointer>

// These names must equal the keys of the card's row map.
HardwareViewModel::HardwareViewModel(QObject* parent)
    : ListViewModel(logLists, {"id", "title", "subtitle", "chipLabel", "chipIntent", "leadingIcon", "leadingMirrored", "meta"},
                    parent)
{
}

HardwareViewModel::~HardwareViewModel() = default;

void HardwareViewModel::started()
{
    if (!container())
        return;
    follow(hardwareFilterProvider, [this](const HardwareFilter& filter) {
        m_filter = filter;
        update();
    });
    // A new language makes the cards again with its words.
    follow(appLocalizationsProvider, [this](const std::shared_ptr<const AppLocalizations>& l10n) {
        // Stored first, because both calls below read it.
        m_l10n = l10n;
        update();
        bindRows();
    });
}

void HardwareViewModel::update()
{
    // The filter can arrive before the language does. The chips and empty words then wait, while
    // the query is shown at once.
    if (m_l10n) {
        showChips(hardwareTypeChips(m_filter, *m_l10n) + hardwareOverlayChips(m_filter, *m_l10n));
        showEmpty(hardwareEmptyState(m_filter, *m_l10n));
    }
    showFilter(m_filter.query, QVariant());
}

void HardwareViewModel::bindRows()
{
    // The row function captures this shared pointer, so its texts stay alive after a language
    // change replaces the member.
    const std::shared_ptr<const AppLocalizations> l10n = m_l10n;
    QPointer<di::Container> container(this->container());
    if (!l10n || !container)
        return;
    guarded("Hardware not shown", [&] {
        bindPagedList(*container, hardwareControllerProvider, rows(),
                      [l10n](const HardwareItem& item) { return HardwareCardContent::of(item, *l10n).toRow(); });
    });
}

void HardwareViewModel::writeQuery(di::Container& container, std::optional<QString> query)
{
    container.notifier(hardwareFilterProvider)->setQuery(query.value_or(QString()));
}

void HardwareViewModel::writeChip(di::Container& container, const QString& key, bool on)
{
    // The type group is tried first, and a key known to neither group changes nothing.
    if (const ChipChoice<HardwareType> type = hardwareTypeAfterTap(key, on); type.known)
        container.notifier(hardwareFilterProvider)->setHardwareType(type.value);
    else if (const ChipChoice<HingeOverlay> overlay = hardwareOverlayAfterTap(key, on); overlay.known)
        container.notifier(hardwareFilterProvider)->setOverlay(overlay.value);
}

void HardwareViewModel::writeCleared(di::Container& container)
{
    container.notifier(hardwareFilterProvider)->clear();
}
