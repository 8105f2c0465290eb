#pragma once
// One query searched in sales orders, work orders and stock positions at once, five rows of each.
// Each section keeps its own failure, so one failing read never hides the others; nothing is
// written to the server and nothing is kept on the device (the search has no history).
//
//   container.listen(globalSearchResultsProvider(query.trimmed()), ...);

#include "core/di/container.h"
#include "features/orders/domain/sales_order.h"
#include "features/production/domain/work_order.h"
#include "features/warehouse/domain/stock_page.h"

#include <QList>
#include <QString>
#include <exception>
#include <functional>

template <class T>
struct SearchResultSection {
    QList<T> items;                // at most five
    int total = 0;                 // the count the section's label shows
    std::exception_ptr error;      // the failure of this section's read, or none

    // A failed section is not empty.
    bool isEmpty() const { return items.isEmpty() && !error; }
    bool isNotEmpty() const { return !items.isEmpty(); }
    bool operator==(const SearchResultSection& other) const
    {
        return items == other.items && total == other.total && error == other.error;
    }
};

struct GlobalSearchResults {
    SearchResultSection<SalesOrder> orders;
    SearchResultSection<WorkOrder> workOrders;
    SearchResultSection<StockPosition> stock;

    bool isEmpty() const { return orders.isEmpty() && workOrders.isEmpty() && stock.isEmpty(); }
    bool operator==(const GlobalSearchResults&) const = default;

    // Three sections without rows, with total 0 and no failure.
    static const GlobalSearchResults empty;
};

// The rows each section asks for.
inline constexpr int kSearchSectionSize = 5;

// One section's read: the first kSearchSectionSize records matching the text and the count the
// section's label shows. It throws what the read throws; the search keeps that in the section.
template <class T>
struct SearchPage {
    QList<T> items;
    int total = 0;
};
template <class T>
using SectionSearch = std::function<QCoro::Task<SearchPage<T>>(QString query)>;

// Each section searches through the feature that owns its records, on the repository of the
// session in effect, so a change of session searches anew (joined in app/composition.cpp).
extern const di::Provider<SectionSearch<SalesOrder>> salesOrderSearchProvider;
extern const di::Provider<SectionSearch<WorkOrder>> workOrderSearchProvider;
extern const di::Provider<SectionSearch<StockPosition>> stockSearchProvider;

// The query text as typed; every opening of the search screen starts with the empty text, since the
// provider is dropped when nothing watches it.
class SearchQueryNotifier : public di::Notifier<QString> {
public:
    void set(QString query) { setState(std::move(query)); }
    void clear() { setState(QString()); }
};

extern const di::NotifierProvider<SearchQueryNotifier> searchQueryProvider;

// The results for one query, keyed by the text (the screen passes it trimmed; a key with blanks
// around it searches the trimmed text). A blank key gives the empty result at once without a
// request. Otherwise the three reads start together and the value comes when the last has ended; a
// read's failure lands in its section, never in the value. Each key is dropped when nothing
// watches it, and the answers of its reads then go nowhere.
extern const di::Family<di::FutureProvider<GlobalSearchResults>, QString> globalSearchResultsProvider;
