#include "features/hardware/presentation/hardware_view_model.h"

#include "core/logging/log_categories.h"
#include "features/hardware/application/hardware_controller.h"
#include "features/hardware/presentation/hardware_content.h"
#include "l10n/app_localizations.h"

#include <QPointer>

namespace {

QVariantList mapsOf(const QList<HardwareChip>& chips)
{
    QVariantList out;
    for (const HardwareChip& chip : chips)
        out.append(chip.toMap());
    return out;
}

}  // namespace

HardwareViewModel::HardwareViewModel(QObject* parent)
    : ViewModel(logLists, parent),
      m_rows(new PagedListModel(
          {"id", "title", "subtitle", "chipLabel", "chipIntent", "leadingIcon", "leadingMirrored", "meta"}, this))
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
        m_l10n = l10n;
        update();
        bindRows();
    });
}

void HardwareViewModel::update()
{
    if (m_l10n) {
        m_typeChips = mapsOf(hardwareTypeChips(m_filter, *m_l10n));
        m_overlayChips = mapsOf(hardwareOverlayChips(m_filter, *m_l10n));
        const HardwareEmptyContent empty = HardwareEmptyContent::of(m_filter, *m_l10n);
        m_emptyTitle = empty.title;
        m_emptyMessage = empty.message;
        m_canClearFilter = empty.canClearFilter;
    }
    Q_EMIT filterChanged();
}

void HardwareViewModel::bindRows()
{
    const std::shared_ptr<const AppLocalizations> l10n = m_l10n;
    QPointer<di::Container> container(this->container());
    if (!l10n || !container)
        return;
    guarded("Hardware not shown", [&] {
        bindPagedList(*container, hardwareControllerProvider, rows(),
                      [l10n](const HardwareItem& item) { return HardwareCardContent::of(item, *l10n).toRow(); });
    });
}

void HardwareViewModel::setQuery(const QString& text)
{
    act("Search not changed", [text](di::Container& c) { c.notifier(hardwareFilterProvider)->setQuery(text); });
}

void HardwareViewModel::tapChip(const QString& key, bool on)
{
    if (const ChipChoice<HardwareType> type = hardwareTypeAfterTap(key, on); type.known) {
        act("Type not chosen",
            [type](di::Container& c) { c.notifier(hardwareFilterProvider)->setHardwareType(type.value); });
        return;
    }
    if (const ChipChoice<HingeOverlay> overlay = hardwareOverlayAfterTap(key, on); overlay.known)
        act("Overlay not chosen",
            [overlay](di::Container& c) { c.notifier(hardwareFilterProvider)->setOverlay(overlay.value); });
}

void HardwareViewModel::clearFilter()
{
    act("Filter not cleared", [](di::Container& c) { c.notifier(hardwareFilterProvider)->clear(); });
}
