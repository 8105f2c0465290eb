#pragma once
// The hardware screen: the list kit's vocabulary (ListViewModel) over the hardware filter, which is
// kept in the container, so search, chips and rows outlive the screen: the paged cards, the search
// text, the type chips and (while hinges are chosen) the overlay chips, and the empty list's words.
//
//   HardwareViewModel { id: hardware }
//   ListTab { viewModel: hardware; searchHint: L.hardwareSearchHint; delegate: ... }

#include "core/presentation/list_view_model.h"
#include "features/hardware/domain/hardware_item.h"

#include <QtQml/qqmlregistration.h>
#include <memory>

class AppLocalizations;

class HardwareViewModel : public ListViewModel {
    Q_OBJECT
    QML_ELEMENT
    // Roles of `rows`: id, title, subtitle, chipLabel, chipIntent, leadingIcon, leadingMirrored, meta.
    // A blank search clears it. A chip's tap with its new state: "All types" and "Any overlay" clear
    // their group whatever the state; a key that names no chip changes nothing. "Clear filter":
    // search, type and overlay all go.
public:
    explicit HardwareViewModel(QObject* parent = nullptr);
    ~HardwareViewModel() override;

protected:
    void started() override;
    void writeQuery(di::Container& container, std::optional<QString> query) override;
    void writeChip(di::Container& container, const QString& key, bool on) override;
    void writeCleared(di::Container& container) override;

private:
    void update();
    void bindRows();

    HardwareFilter m_filter;
    std::shared_ptr<const AppLocalizations> m_l10n;
};
