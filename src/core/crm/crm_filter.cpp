#include "core/crm/crm_filter.h"

CrmFilter CrmFilterNotifier::apply(CrmFilter next)
{
    setState(next);
    return next;
}

CrmFilter CrmFilterNotifier::setStatus(std::optional<QString> status)
{
    return apply(CrmFilter{std::move(status), state().search});
}

CrmFilter CrmFilterNotifier::setSearch(std::optional<QString> search)
{
    return apply(CrmFilter{state().status, std::move(search)});
}

CrmFilter CrmFilterNotifier::clear()
{
    return apply(CrmFilter{});
}

di::NotifierProvider<CrmFilterNotifier> makeCrmFilterProvider(const QString& name)
{
    return di::NotifierProvider<CrmFilterNotifier>(
        name, [](di::Ref) { return std::make_shared<CrmFilterNotifier>(); },
        [](CrmFilterNotifier&, di::Ref) { return CrmFilter{}; });
}
