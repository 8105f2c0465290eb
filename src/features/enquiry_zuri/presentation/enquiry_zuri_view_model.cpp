/*
 * Follows the recent captures provider: each list it delivers goes through setCaptures(), which
 * keeps the captures for lookups and rebuilds the picker's rows. What is shown is worked out on
 * demand from that list and the selection, so one changed() signal refreshes it all. retry() only
 * invalidates the provider.
 */
#include "features/enquiry_zuri/presentation/enquiry_zuri_view_model.h"

#include "features/enquiry_zuri/application/enquiry_pipeline.h"
#include "features/enquiry_zuri/presentation/enquiry_presentation.h"

EnquiryZuriViewModel::EnquiryZuriViewModel(QObject* parent)
    : ViewModel(logEnquiry, parent), m_state(new AsyncState(this)),
      m_captures(new RowListModel({"value", "label"}, this))
{
    connect(m_state, &AsyncState::changed, this, &EnquiryZuriViewModel::changed);
}

QString EnquiryZuriViewModel::phase() const
{
    return AsyncState::decide({.hasValue = m_loaded, .hasError = m_state->hasError(), .empty = m_list.isEmpty()});
}

void EnquiryZuriViewModel::started()
{
    mirror(recentCapturesProvider, m_state, [this](const QList<CaptureSummary>& list) { setCaptures(list); });
}

void EnquiryZuriViewModel::setCaptures(const QList<CaptureSummary>& captures)
{
    m_list = captures;
    m_loaded = true;
    QList<QVariantMap> rows;
    rows.reserve(captures.size());
    for (const CaptureSummary& capture : captures)
        rows.append(QVariantMap{{QStringLiteral("value"), capture.name}, {QStringLiteral("label"), captureLabel(capture)}});
    m_captures->setRows(std::move(rows));
    Q_EMIT changed();
}

QString EnquiryZuriViewModel::shownCapture() const
{
    if (!m_selected.isEmpty())
        return m_selected;
    return m_list.isEmpty() ? QString() : m_list.first().name;
}

int EnquiryZuriViewModel::shownIndex() const
{
    const QString shown = shownCapture();
    for (qsizetype i = 0; i < m_list.size(); ++i)
        if (m_list[i].name == shown)
            return int(i);
    // A selection that a reload dropped from the list is still the shown capture but has no row:
    // with A and B listed and C selected, this gives -1.
    return -1;
}

void EnquiryZuriViewModel::select(const QString& name)
{
    // Picking the capture already shown by default still counts, as m_selected is empty then: it
    // pins that capture, so a newer one arriving first no longer replaces it.
    if (name.isEmpty() || name == m_selected)
        return;
    m_selected = name;
    Q_EMIT changed();
}

void EnquiryZuriViewModel::retry()
{
    act("Captures not read again", [](di::Container& c) { c.invalidate(recentCapturesProvider); });
}
