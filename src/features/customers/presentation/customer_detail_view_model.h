#pragma once
// The customer page: the customer read by its document name, its company facts as texts, and the
// block of its deals, which loads and fails on its own without touching the rest of the page.
//
//   CustomerDetailViewModel { id: page; name: root.route.args.id }
//   DetailScaffold { value: page.state; refreshAction: () => page.refresh() ... }

#include "core/presentation/row_list_model.h"
#include "core/presentation/view_model.h"
#include "features/customers/domain/customer.h"
#include "core/crm/crm_status.h"
#include "features/customers/presentation/customer_content.h"
#include "features/deals/domain/deal.h"

#include <QVariant>
#include <memory>
#include <optional>

class AppLocalizations;

class CustomerDetailViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // The organisation's document name, from the path.
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(AsyncState* state READ state CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    // The tag shared with the list card's title.
    Q_PROPERTY(QString heroId READ heroId NOTIFY nameChanged)
    // null where the customer has no such value (the page then leaves the field or button out).
    Q_PROPERTY(QVariant website READ website NOTIFY changed)
    Q_PROPERTY(QVariant industry READ industry NOTIFY changed)
    Q_PROPERTY(QVariant territory READ territory NOTIFY changed)
    Q_PROPERTY(QVariant employees READ employees NOTIFY changed)
    Q_PROPERTY(QVariant annualRevenue READ annualRevenue NOTIFY changed)
    Q_PROPERTY(QVariant updated READ updated NOTIFY changed)
    Q_PROPERTY(bool hasCompany READ hasCompany NOTIFY changed)
    // The deals block's own state view phase: "loading", "error", "empty" or "content".
    Q_PROPERTY(QString dealsPhase READ dealsPhase NOTIFY dealsChanged)
    // The deal cards' rows (the deals list's: name, title, subtitle, statusLabel, statusIntent, meta).
    Q_PROPERTY(RowListModel* deals READ deals CONSTANT)
public:
    explicit CustomerDetailViewModel(QObject* parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString& name);
    AsyncState* state() const { return m_state; }
    QString title() const { return m_content.title; }
    QString subtitle() const { return m_content.subtitle; }
    QString heroId() const;
    QVariant website() const { return optional(m_content.website); }
    QVariant industry() const { return optional(m_content.industry); }
    QVariant territory() const { return optional(m_content.territory); }
    QVariant employees() const { return optional(m_content.employees); }
    QVariant annualRevenue() const { return optional(m_content.annualRevenue); }
    QVariant updated() const { return optional(m_content.updated); }
    bool hasCompany() const { return m_content.hasCompany; }
    QString dealsPhase() const { return m_dealsPhase; }
    RowListModel* deals() const { return m_deals; }

    // Pull to refresh: the customer and its deals are read again.
    Q_INVOKABLE void refresh();

Q_SIGNALS:
    void nameChanged();
    void changed();
    void dealsChanged();

protected:
    void started() override;

private:
    void followCustomer();
    void rebuild();
    void showDeals();

    QString m_name;
    AsyncState* m_state;
    RowListModel* m_deals;
    QString m_dealsPhase = QStringLiteral("loading");
    di::AsyncValue<QList<Deal>> m_dealsValue = di::AsyncValue<QList<Deal>>::loading();
    StatusCatalog m_catalog;
    std::optional<Customer> m_customer;
    std::shared_ptr<const AppLocalizations> m_l10n;
    CustomerDetailContent m_content;
    di::Subscription m_customerSubscription;
    di::Subscription m_dealsSubscription;
    bool m_started = false;
};
