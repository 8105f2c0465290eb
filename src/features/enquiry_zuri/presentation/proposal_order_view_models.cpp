/*
 * Checks the proposal and order forms and hands them to the enquiry actions controller. draft()
 * turns the typed texts into a single item, accept() sends the chosen day as text. Both refuse to
 * start while busy, put the missing field's label in the banner, and otherwise leave the busy flag
 * and the error to launchAction().
 */
#include "features/enquiry_zuri/presentation/proposal_order_view_models.h"
#include "core/api/frappe_exception.h"

#include "features/enquiry_zuri/application/enquiry_zuri_actions_controller.h"
#include "features/enquiry_zuri/presentation/enquiry_presentation.h"
#include "l10n/app_localizations.h"

#include <QLocale>
#include <QPointer>
#include <cmath>

double proposalNumber(const QString& text, double fallback)
{
    QLocale c = QLocale::c();
    // Without this option the C locale accepts a comma as a thousands separator, and "1,500" would
    // read as 1500 instead of giving the fallback.
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(text.trimmed(), &ok);
    // A non-finite number would not survive the trip as JSON.
    return ok && std::isfinite(value) ? value : fallback;
}

QString deliveryDateText(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

namespace {

// The text of a label in the active language, for a banner that names the field.
QString labelText(di::Container* container, const char* key)
{
    // With no container, or when reading the language fails, the English text is used, so that
    // naming a missing field cannot itself fail.
    std::shared_ptr<const AppLocalizations> l10n;
    try {
        l10n = container ? container->read(appLocalizationsProvider) : nullptr;
    } catch (...) {
    }
    if (!l10n)
        l10n = lookupAppLocalizations(QStringLiteral("en"));
    return l10n->text(QString::fromLatin1(key));
}

}  // namespace

ProposalStepViewModel::ProposalStepViewModel(QObject* parent) : ViewModel(logEnquiry, parent) {}

void ProposalStepViewModel::set(QString& field, const QString& value)
{
    if (field == value)
        return;
    field = value;
    Q_EMIT changed();
}

void ProposalStepViewModel::draft()
{
    if (m_busy || !container())
        return;
    const QString name = m_itemName.trimmed();
    // The name is the only field that can stop a draft. An empty quantity counts as 1 and an empty
    // price as 0.
    if (name.isEmpty()) {
        m_error = labelText(container(), "enquiryZuriItemName");
        Q_EMIT changed();
        return;
    }
    const QList<ProposalItem> items{
        ProposalItem{name, proposalNumber(m_quantity, 1), proposalNumber(m_unitPrice, 0), m_description.trimmed()}};
    // The values are copied into the task, which therefore does not need the form: later edits do
    // not alter a draft under way.
    launchAction(
        "Proposal not drafted", m_busy, m_error, [this] { Q_EMIT changed(); },
        [capture = m_capture, enquiry = m_enquiry, items](di::Container& c) -> QCoro::Task<void> {
            co_await c.read(enquiryZuriActionsProvider)->draftProposal(capture, enquiry, items);
        });
}

OrderStepViewModel::OrderStepViewModel(QObject* parent) : ViewModel(logEnquiry, parent) {}

void OrderStepViewModel::setCapture(const QString& v)
{
    if (v != m_capture) {
        m_capture = v;
        Q_EMIT changed();
    }
}

void OrderStepViewModel::setQuotation(const QString& v)
{
    if (v != m_quotation) {
        m_quotation = v;
        Q_EMIT changed();
    }
}

void OrderStepViewModel::setDeliveryDate(const QDate& date)
{
    // An unreadable date from chooseDate() arrives here as an invalid one: the day chosen before
    // and the banner both stay.
    if (!date.isValid())
        return;
    m_date = date;
    m_error.clear();
    Q_EMIT changed();
}

QVariantMap OrderStepViewModel::pickerBounds() const
{
    return DatePickerBounds::from(QDate::currentDate(), kDeliveryDateDaysAhead).toVariantMap();
}

void OrderStepViewModel::accept()
{
    if (m_busy || !container())
        return;
    // Checked here as well as in canAccept, so a call that does not come from an enabled button
    // cannot send an empty date.
    if (!m_date.isValid()) {
        m_error = labelText(container(), "enquiryZuriDeliveryDateMissing");
        Q_EMIT changed();
        return;
    }
    // The leading :: picks the free function; inside the class the name means the member without
    // parameters.
    launchAction(
        "Order not accepted", m_busy, m_error, [this] { Q_EMIT changed(); },
        [capture = m_capture, date = ::deliveryDateText(m_date), quotation = m_quotation](di::Container& c) -> QCoro::Task<void> {
            co_await c.read(enquiryZuriActionsProvider)->acceptOrder(capture, date, quotation);
        });
}
