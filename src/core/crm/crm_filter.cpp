/*
 * Builds the filter provider for lists whose status is a string.
 */
#include "core/crm/crm_filter.h"

di::NotifierProvider<CrmFilterNotifier> makeCrmFilterProvider(const QString& name)
{
    return makeCrmFilterProviderOf<QString>(name);
}
