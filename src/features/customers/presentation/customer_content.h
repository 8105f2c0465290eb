#pragma once
// What the customers tab and the customer page show of a customer, decided here so that tests reach
// it without QML: the list row, the page's texts, and the empty list's wording.
//
//   const CustomerDetailContent page = CustomerDetailContent::of(customer, l10n);
//   if (!page.hasCompany) ...  // the "Company" section is left out

#include "core/presentation/list_empty_state.h"
#include "features/customers/domain/customer.h"

#include <QString>
#include <QVariantMap>
#include <optional>

class AppLocalizations;

// One row of the customers list, as the card's roles: name, title, subtitle, meta ({icon, text}:
// territory, then employees, each only when present), path (the detail's location) and heroId.
QVariantMap customerRow(const Customer& customer);

struct CustomerDetailContent {
    QString title;
    QString subtitle;                      // the industry, else empty
    std::optional<QString> website;        // as the server has it; the button is disabled without one
    std::optional<QString> industry;
    std::optional<QString> territory;
    std::optional<QString> employees;
    std::optional<QString> annualRevenue;  // in the customer's currency, tenge without one; none for 0
    std::optional<QString> updated;        // the language's abbreviated date and the 24-hour time
    bool hasCompany = false;               // any of the five facts above

    static CustomerDetailContent of(const Customer& customer, const AppLocalizations& l10n);
    bool operator==(const CustomerDetailContent&) const = default;
};

// The empty customers list: the message for no search or for a search that found nothing, and
// whether "Clear filter" is offered (only with a search).
ListEmptyState customersEmptyState(const std::optional<QString>& search, const AppLocalizations& l10n);
