#pragma once
// What the detail page of a lead or a deal shows and does: the read's state, the page content as
// one map (absent values are left out, so the kit's fields hide them), the stages the "Stage" sheet
// offers with the current one, and the stage change with its failure notice. What depends on the
// record type is one template, `CrmRecordPage`, made from the list's providers (a CrmListProviders:
// the record's read, its status catalogue, its stage change) and the record's page content; the
// feature's QML type only names it:
//
//   class DealDetailViewModel : public CrmDetailViewModel {
//       Q_OBJECT
//       QML_ELEMENT
//   public:
//       explicit DealDetailViewModel(QObject* parent = nullptr)
//           : CrmDetailViewModel(std::make_unique<CrmRecordPage<Deal, dealProviders, dealDetailContent>>(), parent) {}
//   };
//
// (The template is a member rather than a base: a QML type's base must be a class moc has read,
// or QML's type information loses the page's properties.)

#include "core/crm/crm_status.h"
#include "core/di/container.h"
#include "core/presentation/async_state.h"
#include "core/presentation/view_model.h"
#include "l10n/app_localizations.h"

#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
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
    // What the page knows of its record type; `CrmRecordPage` below is the one kind.
    class RecordPage {
    public:
        virtual ~RecordPage() = default;
        virtual const di::Provider<di::AsyncValue<StatusCatalog>>& catalog() const = 0;
        // Mirrors the read of `name` into `state` and calls `changed` after each new record.
        virtual di::Subscription read(di::Container& container, const QString& name, AsyncState* state,
                                      std::function<void()> changed) = 0;
        virtual void invalidate(di::Container& container, const QString& name) const = 0;
        // The page for the record as read; an empty map before the first read.
        virtual QVariantMap content(const StatusCatalog& catalog, const AppLocalizations& l10n) const = 0;
        virtual QString currentStage() const = 0;
        // The stage change for the record as read (see crm::changeStage); false without a record.
        virtual QCoro::Task<bool> sendStage(QPointer<di::Container> container, std::optional<QString> picked) const = 0;
    };

    ~CrmDetailViewModel() override;

    QString name() const { return m_name; }
    void setName(const QString& name);
    AsyncState* state() const { return m_state; }
    QVariantMap content() const { return m_content; }
    QVariantList stageOptions() const;
    QString currentStage() const { return m_page->currentStage(); }

    // Reads the record again (pull to refresh, "Try again").
    Q_INVOKABLE void refresh();
    // The "Stage" sheet's answer as the sheet gives it: null when dismissed, {} for "All",
    // {value} for a stage. Sends the change when it is another stage; a refusal shows the failure
    // notice in this page's window, also when the page has gone meanwhile.
    Q_INVOKABLE void changeStage(const QVariant& choice);

Q_SIGNALS:
    void nameChanged();
    void contentChanged();

protected:
    CrmDetailViewModel(std::unique_ptr<RecordPage> page, QObject* parent);

    void started() override;

private:
    void recordChanged();

    const std::unique_ptr<RecordPage> m_page;
    QString m_name;
    AsyncState* m_state;
    QVariantMap m_content;
    StatusCatalog m_catalog;
    std::shared_ptr<const AppLocalizations> m_l10n;
    // After the page it serves, so that it closes first.
    di::Subscription m_reading;
};

// The page of one record type of a stage list (deals, leads): `providers` is the list's
// CrmListProviders, `pageOf` the record's page content, and `stageChangeable` (when given) keeps
// the stage of some records from changing here (a converted lead's belongs to its deal).
template <class Record, const auto& providers,
          QVariantMap (*pageOf)(const Record&, const StatusCatalog&, const AppLocalizations&),
          bool (*stageChangeable)(const Record&) = nullptr>
class CrmRecordPage final : public CrmDetailViewModel::RecordPage {
public:
    const di::Provider<di::AsyncValue<StatusCatalog>>& catalog() const override { return providers.statusCatalog; }

    di::Subscription read(di::Container& container, const QString& name, AsyncState* state,
                          std::function<void()> changed) override
    {
        return di::bindAsync(container, providers.detail(name), state, [this, changed](const Record& record) {
            m_record = record;
            changed();
        });
    }

    void invalidate(di::Container& container, const QString& name) const override
    {
        container.invalidate(providers.detail(name));
    }

    QVariantMap content(const StatusCatalog& catalog, const AppLocalizations& l10n) const override
    {
        return m_record ? pageOf(*m_record, catalog, l10n) : QVariantMap();
    }

    QString currentStage() const override { return m_record ? m_record->status : QString(); }

    QCoro::Task<bool> sendStage(QPointer<di::Container> container, std::optional<QString> picked) const override
    {
        if (!m_record || (stageChangeable && !stageChangeable(*m_record)))
            return []() -> QCoro::Task<bool> { co_return false; }();
        return providers.changeStage(std::move(container), *m_record, std::move(picked));
    }

private:
    std::optional<Record> m_record;
};
