#pragma once
// The filter of a searchable list (deals, leads, sales orders): a status and a search text, each
// optional, and the notifier that the list screens change it through. Deals and leads filter by a
// stage name of their status catalogue (`CrmFilter`); a list with statuses of its own names them
// by its own type (`CrmFilterOf<SalesOrderStatus>`).

#include "core/di/container.h"

#include <QString>
#include <optional>

template <class Status>
struct CrmFilterOf {
    std::optional<Status> status;   // none: every status
    std::optional<QString> search;  // the search box's text as typed; none when the box is empty

    bool operator==(const CrmFilterOf&) const = default;
};

using CrmFilter = CrmFilterOf<QString>;

// Each operation sets the new filter and returns it.
template <class Status>
class CrmFilterNotifierOf : public di::Notifier<CrmFilterOf<Status>> {
public:
    using Filter = CrmFilterOf<Status>;

    // Keeps the search.
    Filter setStatus(std::optional<Status> status) { return apply(Filter{std::move(status), this->state().search}); }
    // Keeps the status; the text is kept as typed (the query trims it).
    Filter setSearch(std::optional<QString> search) { return apply(Filter{this->state().status, std::move(search)}); }
    // Status and search both go.
    Filter clear() { return apply(Filter{}); }

private:
    Filter apply(Filter next)
    {
        this->setState(next);
        return next;
    }
};

using CrmFilterNotifier = CrmFilterNotifierOf<QString>;

// A filter provider starting from the default filter, kept for the container's life.
template <class Status>
constexpr di::NotifierProvider<CrmFilterNotifierOf<Status>> makeCrmFilterProviderOf(QStringView name)
{
    using Notifier = CrmFilterNotifierOf<Status>;
    return di::NotifierProvider<Notifier>(
        name, [](di::Ref) { return std::make_shared<Notifier>(); },
        [](Notifier&, di::Ref) { return CrmFilterOf<Status>{}; });
}

constexpr di::NotifierProvider<CrmFilterNotifier> makeCrmFilterProvider(QStringView name)
{
    return makeCrmFilterProviderOf<QString>(name);
}
