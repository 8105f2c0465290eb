#pragma once
// The sales screen's "Quotes" tab: the paged quote cards, the status and search of the quotes
// filter (kept in the container, so they outlive the tab), the status sheet's options and the empty
// list's wording. A status travels to the sheet as its position among the eight. Each card's marks
// are taken from the clock when its row is made.
//
//   QuotesViewModel { id: quotes }
//   ListTab { viewModel: quotes; historyKey: "quotes"; filterTitle: L.quotesFilterTitle; ... }

#include "core/presentation/list_view_model.h"
#include "features/quotes/domain/quote.h"

#include <memory>

class AppLocalizations;

class QuotesViewModel : public ListViewModel {
    Q_OBJECT
    QML_ELEMENT
    // Roles of `rows`: name, title, subtitle, chipLabel, chipIntent, meta.
public:
    explicit QuotesViewModel(QObject* parent = nullptr);

protected:
    void started() override;
    void writeQuery(di::Container& container, std::optional<QString> query) override;
    void writeStatus(di::Container& container, const std::optional<QVariant>& status) override;
    void writeCleared(di::Container& container) override;

private:
    void update();
    void bindRows();

    QuoteFilter m_filter;
    std::shared_ptr<const AppLocalizations> m_l10n;
};
