#pragma once
// The filter of a searchable CRM list (deals, leads): a stage and a search text, each optional, and
// the notifier that the list screens change it through.

#include "core/di/container.h"

#include <QString>
#include <optional>

struct CrmFilter {
    std::optional<QString> status;  // a stage name of the list's status catalogue; none: every stage
    std::optional<QString> search;  // the search box's text as typed; none when the box is empty

    bool operator==(const CrmFilter&) const = default;
};

// Each operation sets the new filter and returns it.
class CrmFilterNotifier : public di::Notifier<CrmFilter> {
public:
    // Keeps the search.
    CrmFilter setStatus(std::optional<QString> status);
    // Keeps the stage; the text is kept as typed (the query trims it).
    CrmFilter setSearch(std::optional<QString> search);
    // Stage and search both go.
    CrmFilter clear();

private:
    CrmFilter apply(CrmFilter next);
};

// A filter provider starting from the default filter, kept for the container's life.
di::NotifierProvider<CrmFilterNotifier> makeCrmFilterProvider(const QString& name);
