/*
 * Follows the pipeline of one capture and gives it to QML as plain properties. A subscription
 * feeds setPipeline, which stores a copy for the getters to read, and one shared signal tells the
 * bindings to read them again. Following begins once a capture is set and started() has run, in
 * either order.
 */
#include "features/enquiry_zuri/presentation/enquiry_pipeline_view_model.h"

#include "features/enquiry_zuri/application/enquiry_pipeline.h"
#include "features/enquiry_zuri/presentation/enquiry_presentation.h"
#include "core/navigation/route_paths.h"
#include "l10n/app_localizations.h"

QList<QVariantMap> stepBadgeRows(EnquiryZuriStep current)
{
    // Indexed by step number minus one, so the order must match EnquiryZuriStep; a new step needs
    // a label here and a higher loop end.
    static const char* const labels[] = {"enquiryZuriStepEnquiry", "enquiryZuriStepMeasurement",
                                         "enquiryZuriStepProposal", "enquiryZuriStepOrder"};
    QList<QVariantMap> rows;
    for (int number = 1; number <= 4; ++number) {
        // With the proposal (3) current, 1 and 2 are done and 4 is other.
        const QString badge = number == stepNumber(current) ? QStringLiteral("current")
                              : number < stepNumber(current) ? QStringLiteral("done")
                                                             : QStringLiteral("other");
        rows.append(QVariantMap{{QStringLiteral("number"), number},
                                {QStringLiteral("labelKey"), QString::fromLatin1(labels[number - 1])},
                                {QStringLiteral("badge"), badge}});
    }
    return rows;
}

EnquiryPipelineViewModel::EnquiryPipelineViewModel(QObject* parent)
    : ViewModel(logEnquiry, parent), m_state(new AsyncState(this)),
      m_steps(new RowListModel({"number", "labelKey", "badge"}, this))
{
    // loaded and phase also depend on the error held in m_state, so its changes must be passed on.
    connect(m_state, &AsyncState::changed, this, &EnquiryPipelineViewModel::changed);
}

void EnquiryPipelineViewModel::started()
{
    // From here on setCapture follows at once; a capture set earlier is picked up by the call at
    // the end.
    m_started = true;
    follow(appLocalizationsProvider, [this](const std::shared_ptr<const AppLocalizations>& l10n) {
        m_l10n = l10n;
        Q_EMIT changed();
    });
    followCapture();
}

void EnquiryPipelineViewModel::setCapture(const QString& capture)
{
    if (capture == m_capture)
        return;
    m_capture = capture;
    Q_EMIT captureChanged();
    if (m_started)
        followCapture();
}

void EnquiryPipelineViewModel::followCapture()
{
    // The old subscription goes before the data, so that the previous capture cannot fill the
    // emptied model again.
    m_subscription = di::Subscription();
    const bool hadData = m_data.has_value();
    m_data.reset();
    if (hadData)
        Q_EMIT changed();
    if (m_capture.isEmpty() || !container())
        return;
    guarded("Pipeline not followed", [this] {
        m_subscription = di::bindAsync(*container(), enquiryPipelineProvider(m_capture), m_state,
                                       [this](const EnquiryZuriPipelineData& data) { setPipeline(data); });
    });
}

void EnquiryPipelineViewModel::setPipeline(const EnquiryZuriPipelineData& data)
{
    m_data = data;
    m_steps->setRows(stepBadgeRows(data.step));
    Q_EMIT changed();
}

QString EnquiryPipelineViewModel::phase() const
{
    return AsyncState::decide({.hasValue = m_data.has_value(), .hasError = m_state->hasError()});
}

QString EnquiryPipelineViewModel::measurementDimensions() const
{
    if (!m_data || !m_data->measurement)
        return {};
    return measurementSummary(m_data->measurement->dimensions.value_or(QString()));
}

QString EnquiryPipelineViewModel::validTill() const
{
    const QString text = hasProposal() ? m_data->proposal->validTill.value_or(QString()) : QString();
    // Until the localizations arrive the server's own text is shown; their arrival emits changed,
    // and the day is then formatted.
    return m_l10n ? pipelineDayText(text, *m_l10n) : text;
}

QString EnquiryPipelineViewModel::deliverOn() const
{
    const QString text = hasOrder() ? m_data->order->deliverOn : QString();
    return m_l10n ? pipelineDayText(text, *m_l10n) : text;
}

QString EnquiryPipelineViewModel::orderPath() const
{
    return hasOrder() ? Routes::order(m_data->order->salesOrder) : QString();
}

void EnquiryPipelineViewModel::retry()
{
    // Copied, so the work keeps to the capture that was shown when retry was called.
    const QString capture = m_capture;
    act("Pipeline not read again", [capture](di::Container& c) { c.invalidate(enquiryPipelineProvider(capture)); });
}
