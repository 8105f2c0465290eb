#pragma once
// The state of a list that is read from the server page by page.

#include <QList>
#include <optional>

template <class T>
struct PagedList {
    QList<T> items;              // server order; pages appended in the order they arrived
    bool hasMore = false;        // the last page fetched was full
    bool isLoadingMore = false;  // a further page is on its way

    bool isEmpty() const { return items.isEmpty(); }

    // Lets a controller replace one row in place (a read notification, a decided approval)
    // without touching the paging flags.
    PagedList copyWith(std::optional<QList<T>> newItems = std::nullopt, std::optional<bool> newHasMore = std::nullopt,
                       std::optional<bool> newIsLoadingMore = std::nullopt) const
    {
        return PagedList{newItems ? std::move(*newItems) : items, newHasMore.value_or(hasMore),
                         newIsLoadingMore.value_or(isLoadingMore)};
    }

    bool operator==(const PagedList&) const = default;
};
