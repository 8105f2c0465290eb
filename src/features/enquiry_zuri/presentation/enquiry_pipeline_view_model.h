#pragma once
// One capture's pipeline as the stepper and the four step cards read it. QML sets `capture`; the
// view model follows that capture's pipeline (a new capture releases the previous one).

#include "core/presentation/row_list_model.h"
#include "core/presentation/view_model.h"
#include "features/enquiry_zuri/domain/enquiry_zuri_pipeline_data.h"

#include <memory>
#include <optional>

class AppLocalizations;

// The badges of the stepper, in step order: `number`, `labelKey` (catalogue key of its label) and
// `badge`: "done" (its number is below the current step's), "current" or "other".
QList<QVariantMap> stepBadgeRows(EnquiryZuriStep current);

class EnquiryPipelineViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString capture READ capture WRITE setCapture NOTIFY captureChanged)
    Q_PROPERTY(AsyncState* state READ state CONSTANT)
    Q_PROPERTY(RowListModel* steps READ steps CONSTANT)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    // The state view's phase: "error" whenever the last read failed (also over steps read before),
    // "content" once the pipeline is loaded, else "loading" (also after another capture is chosen).
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(int step READ step NOTIFY changed)
    // The capture.
    Q_PROPERTY(QString spokenText READ spokenText NOTIFY changed)
    Q_PROPERTY(QString captureStatus READ captureStatus NOTIFY changed)
    Q_PROPERTY(QString customerHint READ customerHint NOTIFY changed)
    Q_PROPERTY(QString productHint READ productHint NOTIFY changed)
    // The enquiry; "" for what is unknown.
    Q_PROPERTY(bool enquiryCreated READ enquiryCreated NOTIFY changed)
    Q_PROPERTY(QString enquiry READ enquiry NOTIFY changed)
    Q_PROPERTY(QString customerName READ customerName NOTIFY changed)
    // The measurement counts as done once its comment or a proposal exists. `measurementDimensions`
    // is the comment without its marker (measurementSummary), "" when there is no measurement or
    // nothing else in it.
    Q_PROPERTY(bool measurementDone READ measurementDone NOTIFY changed)
    Q_PROPERTY(QString measurementDimensions READ measurementDimensions NOTIFY changed)
    Q_PROPERTY(int measurementPhotoCount READ measurementPhotoCount NOTIFY changed)
    Q_PROPERTY(bool hasProposal READ hasProposal NOTIFY changed)
    Q_PROPERTY(QString quotation READ quotation NOTIFY changed)
    Q_PROPERTY(QString validTill READ validTill NOTIFY changed)
    Q_PROPERTY(bool hasOrder READ hasOrder NOTIFY changed)
    Q_PROPERTY(QString salesOrder READ salesOrder NOTIFY changed)
    // The proposal's "valid till" and the order's delivery date in the active language's days.
    Q_PROPERTY(QString deliverOn READ deliverOn NOTIFY changed)
    // "View order": the order's own page ("/orders/<name>"), so that it opens on this order.
    Q_PROPERTY(QString orderPath READ orderPath NOTIFY changed)
public:
    explicit EnquiryPipelineViewModel(QObject* parent = nullptr);

    QString capture() const { return m_capture; }
    void setCapture(const QString& capture);
    AsyncState* state() const { return m_state; }
    RowListModel* steps() const { return m_steps; }
    // A pipeline to show: read, and its last read did not fail (a failed reload after an action
    // shows the error view, not the steps as they were).
    bool loaded() const { return m_data.has_value() && !m_state->hasError(); }
    QString phase() const;
    int step() const { return m_data ? stepNumber(m_data->step) : 0; }

    QString spokenText() const { return m_data ? m_data->capture.spokenText : QString(); }
    QString captureStatus() const { return m_data ? m_data->capture.status : QString(); }
    QString customerHint() const { return m_data ? m_data->capture.customerHint.value_or(QString()) : QString(); }
    QString productHint() const { return m_data ? m_data->capture.productHint.value_or(QString()) : QString(); }
    bool enquiryCreated() const { return m_data && m_data->isEnquiryCreated(); }
    QString enquiry() const { return m_data ? m_data->enquiry.value_or(QString()) : QString(); }
    QString customerName() const { return m_data ? m_data->customerName.value_or(QString()) : QString(); }
    bool measurementDone() const { return m_data && (m_data->measurement || m_data->proposal); }
    QString measurementDimensions() const;
    int measurementPhotoCount() const { return m_data && m_data->measurement ? int(m_data->measurement->photos.size()) : 0; }
    bool hasProposal() const { return m_data && m_data->proposal; }
    QString quotation() const { return hasProposal() ? m_data->proposal->quotation : QString(); }
    QString validTill() const;
    bool hasOrder() const { return m_data && m_data->order; }
    QString salesOrder() const { return hasOrder() ? m_data->order->salesOrder : QString(); }
    QString deliverOn() const;
    QString orderPath() const;

    Q_INVOKABLE void retry();

    void setPipeline(const EnquiryZuriPipelineData& data);

Q_SIGNALS:
    void captureChanged();
    void changed();

protected:
    void started() override;

private:
    void followCapture();

    QString m_capture;
    AsyncState* m_state;
    RowListModel* m_steps;
    std::optional<EnquiryZuriPipelineData> m_data;
    std::shared_ptr<const AppLocalizations> m_l10n;
    di::Subscription m_subscription;
    bool m_started = false;
};
