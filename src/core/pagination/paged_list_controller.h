#pragma once
// The base of every paged server list. A derived controller (or a plain loader function) only
// supplies one page at an offset; reading the first page, appending further pages, deciding where
// the list ends and the loading flags live here, so every list behaves the same.
//
//   class LeadsController : public PagedListController<Lead> {
//       QCoro::Task<QList<Lead>> fetchPage(int offset, int limit) override;
//   };
//   constinit const di::NotifierProvider<LeadsController> leadsControllerProvider(
//       u"leadsControllerProvider",
//       [](di::Ref ref) { return std::make_shared<LeadsController>(ref.watch(leadFilterProvider)); },
//       PagedListController<Lead>::start, di::Lifetime::AutoDispose);
//
// or, without a class of its own, pagedListProvider<Lead, [](di::Ref ref) { return loader; }>(u"name").
//
// A list whose pages do not map one server row to one list row (rows merged or skipped) overrides
// readPage instead, and says itself where its next page starts and whether one follows.

#include "core/di/container.h"
#include "core/pagination/paged_list.h"

#include <QList>
#include <QTimer>
#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

#include <concepts>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

// What one read of a list gave: the rows to append, where the next page starts (none: at the count
// of rows held) and whether another page may follow.
template <class T>
struct PageRead {
    QList<T> items;
    std::optional<int> nextOffset;
    bool hasMore = false;
};

template <class T>
class PagedListController : public di::Notifier<di::AsyncValue<PagedList<T>>>,
                            public std::enable_shared_from_this<PagedListController<T>> {
public:
    using Value = di::AsyncValue<PagedList<T>>;
    // Reads `limit` rows starting at `offset` (the rows already loaded). Offsets of further pages
    // are always whole pages, so a page index is offset / limit.
    using PageLoader = std::function<QCoro::Task<QList<T>>(int offset, int limit)>;

    static constexpr int pageSize = 20;

    PagedListController() = default;
    explicit PagedListController(PageLoader loader) : m_loader(std::move(loader)) {}
    ~PagedListController() override = default;

    // The provider's first state: loading. The first page is asked for one event-loop turn later,
    // once the container has stored this controller, so a loader that answers at once cannot
    // race the provider's own set-up. A template so that it is the init of a provider of any
    // controller derived from this one.
    template <std::derived_from<PagedListController> Self>
    static Value start(Self& controller, di::Ref)
    {
        PagedListController& self = controller;
        std::weak_ptr<PagedListController> weak = self.weak_from_this();
        if (di::Container* container = self.container()) {
            QTimer::singleShot(0, container, [weak] {
                auto controller = weak.lock();
                if (controller && controller->m_generation == 0 && controller->ref().mounted())
                    controller->runFirstPage(true);
            });
        }
        return Value::loading();
    }

    // Appends the next page. Does nothing while a page loads, at the end of the list, while the
    // first page is being read, or without any loaded rows. A failure ends paging (the rows stay)
    // and is rethrown. A row changed while the page loads keeps its change.
    QCoro::Task<void> loadMore()
    {
        if (!this->hasState() || m_firstPageRunning)
            co_return;
        const Value current = this->state();
        if (!current.hasValue())
            co_return;
        const PagedList<T> earlier = *current.value();
        if (earlier.isLoadingMore || !earlier.hasMore)
            co_return;

        // Held so that a controller disposed mid-page lives until its page comes back.
        const auto keep = this->weak_from_this().lock();
        const quint64 generation = m_generation;
        // Set before the first wait: overlapping calls see it and do nothing.
        this->setState(Value::data(earlier.copyWith(std::nullopt, std::nullopt, true)));

        PageRead<T> page;
        try {
            page = co_await readPage(m_nextOffset.value_or(int(earlier.items.size())), earlier.items);
        } catch (...) {
            const std::exception_ptr error = std::current_exception();
            if (speaksFor(generation))
                this->setState(Value::data(heldNow(earlier).copyWith(std::nullopt, false, false)));
            std::rethrow_exception(error);
        }
        if (!speaksFor(generation))
            co_return;  // a refresh started meanwhile; its first page wins
        m_nextOffset = page.nextOffset;
        QList<T> items = heldNow(earlier).items;
        items.append(page.items);
        this->setState(Value::data(PagedList<T>{std::move(items), page.hasMore, false}));
    }

    // Reads the first page again. Completes when it has been read or has failed; never throws
    // (the failure becomes the error state). Not retried: the user asked for this one.
    QCoro::Task<void> refresh()
    {
        const auto keep = this->weak_from_this().lock();
        co_await runFirstPage(false);
    }

protected:
    // One page at `offset`. Derived controllers read it through their repository.
    virtual QCoro::Task<QList<T>> fetchPage(int offset, int limit)
    {
        if (!m_loader)
            throw std::logic_error("paged list without a page loader");
        return m_loader(offset, limit);
    }

    // One read at `offset`, after the rows `held` (none for the first page). By default one page
    // of fetchPage: its rows are appended, the next page starts at the count of rows held, and a
    // page of fewer than pageSize rows ends the list.
    virtual QCoro::Task<PageRead<T>> readPage(int offset, QList<T> held)
    {
        Q_UNUSED(held);
        QList<T> rows = co_await fetchPage(offset, pageSize);
        const bool full = rows.size() == pageSize;
        co_return PageRead<T>{std::move(rows), std::nullopt, full};
    }

private:
    // The rows as they are now, once a page is back: a row changed while the page was on its way (a
    // notification marked read, a decision dropped) keeps its change; `earlier` only when the state
    // no longer holds rows.
    PagedList<T> heldNow(const PagedList<T>& earlier) const
    {
        if (this->hasState() && this->state().hasValue())
            return *this->state().value();
        return earlier;
    }

    // True while this controller still speaks for its provider and no newer first-page read began.
    bool speaksFor(quint64 generation) const { return generation == m_generation && this->ref().mounted(); }

    QCoro::Task<void> runFirstPage(bool withRetry)
    {
        const auto keep = this->weak_from_this().lock();
        const quint64 generation = ++m_generation;
        m_firstPageRunning = true;

        // A refresh keeps showing the rows it replaces until it is done; a page that was loading
        // is forgotten, its answer will be dropped.
        std::optional<PagedList<T>> previous;
        if (this->hasState() && this->state().hasValue())
            previous = this->state().value()->copyWith(std::nullopt, std::nullopt, false);
        this->setState(Value::loading(previous));

        int attempt = 0;
        for (;;) {
            std::optional<PageRead<T>> page;
            std::exception_ptr error;
            try {
                page.emplace(co_await readPage(0, {}));
            } catch (...) {
                error = std::current_exception();
            }
            if (!speaksFor(generation))
                co_return;
            if (!error) {
                m_firstPageRunning = false;
                m_nextOffset = page->nextOffset;
                this->setState(Value::data(PagedList<T>{std::move(page->items), page->hasMore, false}));
                co_return;
            }
            if (withRetry) {
                di::Container* container = this->container();
                if (container && container->retryRule()) {
                    if (auto delay = container->retryRule()(attempt, error)) {
                        ++attempt;
                        co_await QCoro::sleepFor(*delay);
                        if (!speaksFor(generation))
                            co_return;
                        continue;
                    }
                }
            }
            m_firstPageRunning = false;
            this->setState(Value::error(error, previous));
            co_return;
        }
    }

    PageLoader m_loader;
    std::optional<int> m_nextOffset;  // as the last read that landed said; none: the rows held
    quint64 m_generation = 0;  // bumped by every first-page read
    bool m_firstPageRunning = false;
};

template <class T>
using PagedListProvider = di::NotifierProvider<PagedListController<T>>;

// A paged list whose pages come from a loader made by `makeLoader`; what the loader watches
// through the Ref (a filter, a repository) restarts the list from its first page.
template <class T, typename PagedListController<T>::PageLoader (*makeLoader)(di::Ref)>
constexpr PagedListProvider<T> pagedListProvider(QStringView name, di::Lifetime lifetime = di::Lifetime::AutoDispose)
{
    return PagedListProvider<T>(
        name, [](di::Ref ref) { return std::make_shared<PagedListController<T>>(makeLoader(std::move(ref))); },
        &PagedListController<T>::start, lifetime);
}
