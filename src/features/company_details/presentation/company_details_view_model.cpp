/*
 * Keeps the form's texts apart from the record they came from. Each state of the followed read
 * passes through apply, which picks the phase and decides whether the record may overwrite the
 * texts. A save checks the texts, sends a copy of them, and lets the record read afterwards
 * replace only what was not typed meanwhile. Whether m_loaded holds a record links the two:
 * without one there is nothing to save, and the next record fills the whole form.
 */
#include "features/company_details/presentation/company_details_view_model.h"

#include "core/api/frappe_exception.h"
#include "core/design/widgets/app_feedback.h"
#include "core/logging/log_categories.h"
#include "features/company_details/application/company_details_controller.h"
#include "l10n/app_localizations.h"

namespace {

// Without a container there is no active language to read, so the texts fall back to English.
std::shared_ptr<const AppLocalizations> localizationsIn(di::Container* container)
{
    if (container)
        return container->read(appLocalizationsProvider);
    return lookupAppLocalizations(QStringLiteral("en"));
}

// The fields a save checks; their messages are the four error properties. A new check in
// companyDetailsFieldCheck takes effect only once its field is listed here.
constexpr CompanyDetailsField kChecked[] = {CompanyDetailsField::bin, CompanyDetailsField::email,
                                            CompanyDetailsField::bankAccount, CompanyDetailsField::bik};

}  // namespace

CompanyDetailsViewModel::CompanyDetailsViewModel(QObject* parent) : ViewModel(logSettings, parent) {}

void CompanyDetailsViewModel::started()
{
    follow(companyDetailsProvider, [this](const di::AsyncValue<CompanyDetails>& next) { apply(next); });
}

void CompanyDetailsViewModel::apply(const di::AsyncValue<CompanyDetails>& value)
{
    m_last = value;
    m_refreshing = value.isLoading();
    // A read with nothing on hand (the first, or one under a new session) shows the placeholder;
    // any other re-reads what shows, which stays until its answer comes: the form, or the error.
    AsyncState::Facts facts = AsyncState::factsOf(value);
    // While loading, an older record counts as a value only if the form is showing. After a failed
    // read the phase is "error", so a retry that still carries the old record does not bring the
    // form back early. These facts use the old phase, so they are gathered before m_phase changes.
    facts.hasValue = value.hasValue() && (!value.isLoading() || m_phase == QLatin1String("content"));
    facts.retrying = value.hasValue();
    facts.showsError = m_phase == QLatin1String("error");
    m_phase = AsyncState::decide(facts);
    if (value.isLoading()) {
        // Loading with no record at all drops the form's record, so the next answer fills every
        // field, typed ones included.
        if (!value.hasValue())
            m_loaded.reset();
    } else if (value.hasError()) {
        m_error = errorText(value.error());
        m_errorKind = AsyncState::kindName(value.error());
        m_loaded.reset();
        // The form is gone, and the next record fills it whole, so a pending refill has nothing
        // left to do.
        m_refillAfterSave = false;
    } else if (value.hasValue()) {
        m_error.clear();
        m_errorKind.clear();
        // Tested before m_loaded is set below, since its emptiness marks the first record of a new
        // form. A plain refresh takes neither branch and leaves the texts as they are.
        if (!m_loaded) {
            m_checks.clear();
            m_failureText.clear();
            fill(*value.value(), false);
        } else if (m_refillAfterSave) {
            m_refillAfterSave = false;
            fill(*value.value(), true);
        }
        // Updated even when the texts stay, because the next save takes company and name from
        // here.
        m_loaded = *value.value();
    }
    Q_EMIT changed();
}

void CompanyDetailsViewModel::fill(const CompanyDetails& record, bool onlyUntouched)
{
    const std::pair<CompanyDetailsField, QString> values[] = {
        {CompanyDetailsField::name, record.name},       {CompanyDetailsField::bin, record.bin},
        {CompanyDetailsField::city, record.city},       {CompanyDetailsField::address, record.address},
        {CompanyDetailsField::phone, record.phone},     {CompanyDetailsField::email, record.email},
        {CompanyDetailsField::website, record.website}, {CompanyDetailsField::bankName, record.bankName},
        {CompanyDetailsField::bankAccount, record.bankAccount}, {CompanyDetailsField::bik, record.bik}};
    for (const auto& [field, text] : values)
        if (!onlyUntouched || !m_touched.contains(field))
            m_texts[field] = text;
    // A full fill has overwritten whatever was typed, so no field counts as touched any more.
    if (!onlyUntouched)
        m_touched.clear();
    // Touched fields can take their text again without loss, since setField has already stored
    // what was typed.
    Q_EMIT filled();
}

QString CompanyDetailsViewModel::field(const QString& name) const
{
    const auto field = companyDetailsFieldNamed(name);
    return field ? m_texts.value(*field) : QString();
}

void CompanyDetailsViewModel::setField(const QString& name, const QString& text)
{
    const auto field = companyDetailsFieldNamed(name);
    // The name is shown only: it is changed in the company's profile, never here.
    if (!field || *field == CompanyDetailsField::name)
        return;
    // Stored without a signal: the text came from the field itself, which already shows it.
    m_texts[*field] = text;
    m_touched.insert(*field);
}

void CompanyDetailsViewModel::refresh()
{
    act("Company details not read again", [](di::Container& c) { c.invalidate(companyDetailsProvider); });
}

bool CompanyDetailsViewModel::save()
{
    if (m_saving || !m_loaded)
        return false;
    const auto l10n = localizationsIn(container());
    // Every attempt starts afresh, so a corrected field loses its message even when another one
    // still fails.
    m_checks.clear();
    for (CompanyDetailsField field : kChecked) {
        const QString key = companyDetailsFieldCheck(field, m_texts.value(field));
        if (!key.isEmpty())
            m_checks[field] = l10n->text(key);
    }
    if (!m_checks.isEmpty()) {
        Q_EMIT changed();
        return false;
    }
    // A copy, so typing during the save does not change what is sent.
    const CompanyDetails toSave = companyDetailsToSave(*m_loaded, m_texts);
    // Cleared before the save starts, so that only typing from now on counts. If the city is
    // edited while the save runs, the refill keeps that edit and replaces the other fields with
    // the stored values.
    m_touched.clear();
    const bool started = launchAction(
        "Company details not saved", m_saving, m_failureText, [this] { Q_EMIT changed(); },
        [toSave](di::Container& c) -> QCoro::Task<void> {
            auto saving = c.notifier(companyDetailsControllerProvider)->save(toSave);
            co_await std::move(saving);
        },
        [this](const std::exception_ptr& failure) {
            return companyDetailsFailureText(failure, *localizationsIn(container()));
        },
        [this] {
            // The save invalidated the read: its answer refills the untouched fields. When it came
            // before this point (a read that needs no wait), it is applied now.
            if (m_last && !m_last->isLoading() && !m_last->hasError() && m_last->hasValue() && m_loaded) {
                fill(*m_last->value(), true);
                Q_EMIT changed();
            } else {
                // No finished record is at hand, so apply does the refill when the next one
                // arrives.
                m_refillAfterSave = true;
            }
            const QString notice = localizationsIn(container())->text(QStringLiteral("companyDetailsSaved"));
            AppFeedback::showQueued(this, notice);
            Q_EMIT saved(notice);
        });
    return started;
}
