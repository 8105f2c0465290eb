/*
 * Feeds the customer page from two independent subscriptions, one for the customer and one for its
 * deals, both keyed by the document name. Customer values go through rebuild() into the page's
 * texts; deal values go through showDeals() into rows and a phase. The language and the stage
 * catalogue arrive separately, and each reruns the step that depends on it.
 */
#include "features/customers/presentation/customer_detail_view_model.h"

#include "core/logging/log_categories.h"
#include "core/navigation/route_paths.h"
#include "features/customers/application/customer_detail.h"
#include "features/deals/presentation/deal_content.h"
#include "l10n/app_localizations.h"

CustomerDetailViewModel::CustomerDetailViewModel(QObject* parent)
    : ViewModel(logLists, parent),
      m_state(new AsyncState(this)),
      m_deals(new RowListModel({"name", "title", "subtitle", "statusLabel", "statusIntent", "meta"}, this))
{
}

QString CustomerDetailViewModel::heroId() const { return Routes::heroTag(Routes::customer(m_name)); }

void CustomerDetailViewModel::setName(const QString& name)
{
    if (name == m_name)
        return;
    m_name = name;
    Q_EMIT nameChanged();
    // Before started() the name is only stored; started() then subscribes with whatever name is
    // set by that time.
    if (m_started)
        followCustomer();
}

void CustomerDetailViewModel::started()
{
    m_started = true;
    if (!container())
        return;
    follow(appLocalizationsProvider, [this](const std::shared_ptr<const AppLocalizations>& l10n) {
        m_l10n = l10n;
        rebuild();
    });
    // The deal cards name their stage as the deals list does, by the catalogue as loaded.
    follow(customerDealStatusCatalogProvider, [this](const di::AsyncValue<StatusCatalog>& next) {
        m_catalog = next.hasValue() ? *next.value() : StatusCatalog{};
        showDeals();
    });
    followCustomer();
}

void CustomerDetailViewModel::followCustomer()
{
    // The former name's subscriptions go first, so that its answers cannot fill the values cleared
    // below. With an empty name the function stops after this clearing and nothing is followed.
    m_customerSubscription = {};
    m_dealsSubscription = {};
    m_customer.reset();
    m_dealsValue = di::AsyncValue<QList<Deal>>::loading();
    if (!container() || m_name.isEmpty())
        return;
    m_customerSubscription = subscribe(customerDetailProvider(m_name), [this](const di::AsyncValue<Customer>& next) {
        m_state->set(next);
        // A loading or failed state without a value leaves the last customer in place, so the
        // texts stay while m_state reports the phase.
        if (next.hasValue())
            m_customer = *next.value();
        rebuild();
    });
    m_dealsSubscription = subscribe(customerDealsProvider(m_name), [this](const di::AsyncValue<QList<Deal>>& next) {
        m_dealsValue = next;
        showDeals();
    });
}

// The deals block shows its own state: a failed read is one line under "Deals", and deals kept from
// an earlier read stay while they are read again.
void CustomerDetailViewModel::showDeals()
{
    QList<QVariantMap> rows;
    // An error wins over a value kept beside it: the rows are then emptied and the phase tells the
    // failure.
    if (m_dealsValue.hasValue() && !m_dealsValue.hasError()) {
        for (const Deal& deal : *m_dealsValue.value())
            rows.append(dealCardRow(deal, m_catalog));
    }
    // Must be decided before the rows are moved into the model, because isEmpty() on the moved
    // list would no longer tell whether there were deals.
    const QString status = AsyncState::decide(AsyncState::factsOf(m_dealsValue, rows.isEmpty()));
    m_deals->setRows(std::move(rows));
    if (status != m_dealsPhase) {
        m_dealsPhase = status;
        Q_EMIT dealsChanged();
    }
}

void CustomerDetailViewModel::rebuild()
{
    // The language and the customer may arrive in either order. Both callbacks call this, and the
    // texts are first made when the later one is there.
    if (!m_l10n || !m_customer)
        return;
    m_content = CustomerDetailContent::of(*m_customer, *m_l10n);
    Q_EMIT changed();
}

void CustomerDetailViewModel::refresh()
{
    const QString name = m_name;
    if (name.isEmpty())
        return;
    act("Customer not read again", [name](di::Container& c) {
        c.invalidate(customerDetailProvider(name));
        c.invalidate(customerDealsProvider(name));
    });
}
