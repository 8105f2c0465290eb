#pragma once
// The hardware screen: the paged cards, the search text and the filter chips of the hardware filter
// (kept in the container, so they outlive the screen) and the empty list's words.
//
//   HardwareViewModel { id: hardware }
//   CrmListSection { query: hardware.query; onQueryEdited: (text) => hardware.setQuery(text) ... }
//   SelectableChip { selected: modelData.selected; toggles: true
//                    onToggled: (checked) => hardware.tapChip(modelData.key, checked) }

#include "core/pagination/paged_list_model.h"
#include "core/presentation/view_model.h"
#include "features/hardware/domain/hardware_item.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>

class AppLocalizations;

class HardwareViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // Roles: id, title, subtitle, chipLabel, chipIntent, leadingIcon, leadingMirrored, meta.
    Q_PROPERTY(PagedListModel* rows READ rows CONSTANT)
    // The search as the filter holds it; "" when there is none.
    Q_PROPERTY(QString query READ query NOTIFY filterChanged)
    // {key, label, icon, mirrored, selected}: "All types" and the five types.
    Q_PROPERTY(QVariantList typeChips READ typeChips NOTIFY filterChanged)
    // The same for the overlays; empty unless hinges are chosen.
    Q_PROPERTY(QVariantList overlayChips READ overlayChips NOTIFY filterChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY filterChanged)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY filterChanged)
    Q_PROPERTY(bool canClearFilter READ canClearFilter NOTIFY filterChanged)

public:
    explicit HardwareViewModel(QObject* parent = nullptr);
    ~HardwareViewModel() override;

    PagedListModel* rows() const { return m_rows; }
    QString query() const { return m_filter.query.value_or(QString()); }
    QVariantList typeChips() const { return m_typeChips; }
    QVariantList overlayChips() const { return m_overlayChips; }
    QString emptyTitle() const { return m_emptyTitle; }
    QString emptyMessage() const { return m_emptyMessage; }
    bool canClearFilter() const { return m_canClearFilter; }

    // The search box's text; blanks clear the search.
    Q_INVOKABLE void setQuery(const QString& text);
    // A chip's tap with the chip's new state (on or off). "All types" and "Any overlay" clear their
    // group whatever the state; a key that names no chip changes nothing.
    Q_INVOKABLE void tapChip(const QString& key, bool on);
    // "Clear filter": search, type and overlay all go.
    Q_INVOKABLE void clearFilter();

Q_SIGNALS:
    void filterChanged();

protected:
    void started() override;

private:
    void update();
    void bindRows();

    PagedListModel* m_rows;
    HardwareFilter m_filter;
    std::shared_ptr<const AppLocalizations> m_l10n;
    QVariantList m_typeChips;
    QVariantList m_overlayChips;
    QString m_emptyTitle;
    QString m_emptyMessage;
    bool m_canClearFilter = false;
};
