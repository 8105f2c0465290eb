#include "features/customers/presentation/customer_detail_view_model.h"

#include "core/logging/log_categories.h"
#include "core/navigation/route_paths.h"
#include "features/customers/application/customer_detail.h"
#include "l10n/app_localizations.h"

namespace {

QVariantMap dealRow(const Deal& deal)
{
    return QVariantMap{{QStringLiteral("name"), deal.name},
                       {QStringLiteral("organization"), deal.organization},
                       {QStringLiteral("status"), deal.status},
                       {QStringLiteral("nextStep"), deal.nextStep.value_or(QString())},
                       {QStringLiteral("mobileNo"), deal.mobileNo.value_or(QString())}};
}

}  // namespace

CustomerDetailViewModel::CustomerDetailViewModel(QObject* parent)
    : ViewModel(logLists, parent),
      m_state(new AsyncState(this)),
      m_deals(new RowListModel({"name", "organization", "status", "nextStep", "mobileNo"}, this))
{
}

QString CustomerDetailViewModel::heroId() const { return Routes::heroTag(Routes::customer(m_name)); }

void CustomerDetailViewModel::setName(const QString& name)
{
    if (name == m_name)
        return;
    m_name = name;
    Q_EMIT nameChanged();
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
    followCustomer();
}

void CustomerDetailViewModel::followCustomer()
{
    m_customerSubscription = {};
    m_dealsSubscription = {};
    m_customer.reset();
    if (!container() || m_name.isEmpty())
        return;
    m_customerSubscription = subscribe(customerDetailProvider(m_name), [this](const di::AsyncValue<Customer>& next) {
        m_state->set(next);
        if (next.hasValue())
            m_customer = *next.value();
        rebuild();
    });
    // The deals block shows its own state: a failed read is one line under "Deals", and deals kept
    // from an earlier read stay while they are read again.
    m_dealsSubscription = subscribe(customerDealsProvider(m_name), [this](const di::AsyncValue<QList<Deal>>& next) {
        QString status;
        QList<QVariantMap> rows;
        if (next.hasError())
            status = QStringLiteral("error");
        else if (!next.hasValue())
            status = QStringLiteral("loading");
        else {
            for (const Deal& deal : *next.value())
                rows.append(dealRow(deal));
            status = rows.isEmpty() ? QStringLiteral("empty") : QStringLiteral("rows");
        }
        m_deals->setRows(std::move(rows));
        m_dealsStatus = status;
        Q_EMIT dealsChanged();
    });
}

void CustomerDetailViewModel::rebuild()
{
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
