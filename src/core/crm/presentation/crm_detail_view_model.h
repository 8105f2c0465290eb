#pragma once
// What the detail page of a lead or a deal shows and does beside its own fields: the read's state,
// the page content as one map (absent values are left out, so the kit's fields hide them), the
// stages the "Stage" sheet offers with the current one, and the stage change with its failure
// notice. A record's own view model reads its record and makes its content:
//
//   class DealDetailViewModel : public CrmDetailViewModel {
//       void startReading(const QString& name) override;    // mirror(dealDetailProvider(name), ...)
//       QVariantMap makeContent() const override;           // DealDetailContent of the record
//       QCoro::Task<bool> sendStage(di::Container&, std::optional<QString> picked) override;
//   };

#include "core/crm/crm_status.h"
#include "core/presentation/async_state.h"
#include "core/presentation/view_model.h"
#include "l10n/app_localizations.h"

#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

class CrmDetailViewModel : public ViewModel {
    Q_OBJECT
    QML_ANONYMOUS
    // The record's document name, from the route; read once when the page is made.
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(AsyncState* state READ state CONSTANT)
    Q_PROPERTY(QVariantMap content READ content NOTIFY contentChanged)
    Q_PROPERTY(QVariantList stageOptions READ stageOptions NOTIFY contentChanged)
    // The record's stage as the sheet's current value.
    Q_PROPERTY(QString currentStage READ currentStage NOTIFY contentChanged)

public:
    QString name() const { return m_name; }
    void setName(const QString& name);
    AsyncState* state() const { return m_state; }
    QVariantMap content() const { return m_content; }
    QVariantList stageOptions() const;
    virtual QString currentStage() const = 0;

    // Reads the record again (pull to refresh, "Try again").
    Q_INVOKABLE virtual void refresh() = 0;
    // The "Stage" sheet's answer as the sheet gives it: null when dismissed, {} for "All",
    // {value} for a stage. Sends the change when it is another stage; a refusal shows the failure
    // notice in this page's window, also when the page has gone meanwhile.
    Q_INVOKABLE void changeStage(const QVariant& choice);

Q_SIGNALS:
    void nameChanged();
    void contentChanged();

protected:
    CrmDetailViewModel(LogCategory category, const di::Provider<di::AsyncValue<StatusCatalog>>& catalog,
                       QObject* parent);

    void started() override;
    // Mirrors the read of `name` into `state()` and calls `recordChanged()` with each new record.
    virtual void startReading(const QString& name) = 0;
    // The page for the record, the catalogue and the language; an empty map before the first read.
    virtual QVariantMap makeContent() const = 0;
    // The stage change for the record as read (see crm::changeStage): must not touch this view model
    // after its first suspension.
    virtual QCoro::Task<bool> sendStage(di::Container& container, std::optional<QString> picked) = 0;

    void recordChanged();
    const StatusCatalog& catalog() const { return m_catalog; }
    const AppLocalizations* l10n() const { return m_l10n.get(); }

private:
    const di::Provider<di::AsyncValue<StatusCatalog>>& m_catalogProvider;
    QString m_name;
    AsyncState* m_state;
    QVariantMap m_content;
    StatusCatalog m_catalog;
    std::shared_ptr<const AppLocalizations> m_l10n;
};
