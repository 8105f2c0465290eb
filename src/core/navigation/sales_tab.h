#pragma once
// The tabs of the sales screen; the query parameter "tab" of "/sales" names one of them.

#include <QString>
#include <optional>

enum class SalesTab { deals, leads, customers, quotes };

QString salesTabName(SalesTab tab);
// The tab whose name equals `name` exactly, else deals; never fails.
SalesTab salesTabFromName(const std::optional<QString>& name);
