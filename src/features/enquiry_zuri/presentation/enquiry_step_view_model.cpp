/*
 * Drives the step that turns a capture into an enquiry: it holds the typed customer name and the
 * chosen measurer, runs the conversion and offers the matching customers when the name is
 * ambiguous. The button, a candidate and "create as new" all go through convert, told apart by
 * their Origin. An ambiguous answer leaves the work as a value, and the finishing callback turns
 * it into candidate rows or into a block on that name. The measurer rows are built separately,
 * from the staff list and the localizations.
 */
#include "features/enquiry_zuri/presentation/enquiry_step_view_model.h"

#include "core/api/frappe_exception.h"
#include "features/enquiry_zuri/application/enquiry_zuri_actions_controller.h"
#include "features/enquiry_zuri/presentation/enquiry_presentation.h"
#include "l10n/app_localizations.h"

#include <memory>

EnquiryStepViewModel::EnquiryStepViewModel(QObject* parent)
    : ViewModel(logEnquiry, parent), m_candidates(new RowListModel({"name", "title", "subtitle"}, this)),
      m_measurers(new RowListModel({"value", "label"}, this))
{
}

void EnquiryStepViewModel::started()
{
    if (!container())
        return;
    // Held in shared pointers because two callbacks fill them and may run in either order; rebuild
    // gives rows only once both values are there.
    auto members = std::make_shared<std::optional<QList<TeamMember>>>();
    auto l10n = std::make_shared<std::shared_ptr<const AppLocalizations>>();
    auto rebuild = [this, members, l10n] {
        const bool shown = members->has_value() && *l10n;
        QList<QVariantMap> rows;
        if (shown)
            for (const TeamMember& member : **members)
                rows.append(QVariantMap{{QStringLiteral("value"), member.email},
                                        {QStringLiteral("label"), member.displayName + QStringLiteral(" (")
                                                                      + member.position.localizedName(**l10n)
                                                                      + QLatin1Char(')')}});
        // Without both values this clears the rows, so a list shown before does not outlive a
        // failed read.
        m_measurers->setRows(std::move(rows));
        m_measurersShown = shown;
        Q_EMIT changed();
    };
    ViewModel::follow(appLocalizationsProvider, [l10n, rebuild](const std::shared_ptr<const AppLocalizations>& next) {
        *l10n = next;
        rebuild();
    });
    // A staff list that fails stays hidden: the enquiry goes without a measurer.
    ViewModel::follow(enquiryMeasurersProvider, [members, rebuild](const di::AsyncValue<QList<TeamMember>>& next) {
        // An error wins over a value that comes with it. With neither, as during a first load, the
        // last list stays.
        if (next.hasValue() && !next.hasError())
            *members = *next.value();
        else if (next.hasError())
            members->reset();
        rebuild();
    });
}

void EnquiryStepViewModel::setCapture(const QString& capture)
{
    if (capture == m_capture)
        return;
    m_capture = capture;
    Q_EMIT changed();
}

void EnquiryStepViewModel::setCustomerName(const QString& name)
{
    if (name == m_customerName)
        return;
    m_customerName = name;
    // The block belongs to the name it was raised for, so another name lifts it and clears the
    // error text. m_ambiguousName is kept, so going back to the old name can block again.
    if (m_newCustomerBlocked) {
        m_newCustomerBlocked = false;
        m_error.clear();
    }
    Q_EMIT changed();
}

void EnquiryStepViewModel::setMeasurer(const QString& email)
{
    if (email == m_measurer)
        return;
    m_measurer = email;
    Q_EMIT changed();
}

int EnquiryStepViewModel::measurerIndex() const
{
    // Gives -1 when no row has the chosen value, for example while the rows are empty. m_measurer
    // is not changed by that and still goes with the conversion.
    const QList<QVariantMap>& rows = m_measurers->rows();
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows[i].value(QStringLiteral("value")).toString() == m_measurer)
            return int(i);
    return -1;
}

void EnquiryStepViewModel::createEnquiry()
{
    convert(Origin::button, std::nullopt);
}

void EnquiryStepViewModel::chooseCandidate(const QString& name)
{
    // This is the candidate's document name, not the title shown; the typed name is passed along
    // as well.
    convert(Origin::candidate, name);
}

void EnquiryStepViewModel::createAsNew()
{
    convert(Origin::asNew, std::nullopt);
}

void EnquiryStepViewModel::setCandidates(const QList<CustomerCandidate>& candidates)
{
    QList<QVariantMap> rows;
    for (const CustomerCandidate& candidate : candidates)
        rows.append(QVariantMap{{QStringLiteral("name"), candidate.name},
                                {QStringLiteral("title"), candidate.customerName},
                                {QStringLiteral("subtitle"), candidate.mobileNo.value_or(QString())}});
    m_candidates->setRows(std::move(rows));
}

void EnquiryStepViewModel::convert(Origin origin, std::optional<QString> chosen)
{
    if (!container())
        return;
    // A candidate's tile and "Create as new customer" are not refused while a conversion runs: they
    // take the busy state over, and whichever ends first ends it.
    if (origin != Origin::button)
        m_busy = false;
    // Taken before the launch, so the work and the finishing callback see the same values even
    // when the fields are edited while the conversion runs.
    const QString name = m_customerName.trimmed();
    const std::optional<QString> measurer = m_measurer.isEmpty() ? std::nullopt : std::optional<QString>(m_measurer);
    const QString capture = m_capture;
    // Several customers of that name are an answer, not a failure: the work hands them on.
    auto ambiguity = std::make_shared<std::optional<AmbiguousCustomerException>>();
    launchAction(
        "Enquiry not created", m_busy, m_error, [this] { Q_EMIT changed(); },
        [ambiguity, chosen, name, measurer, capture](di::Container& c) -> QCoro::Task<void> {
            // Only the ambiguity is caught here; any other exception leaves the coroutine for
            // launchAction to deal with.
            try {
                auto actions = c.read(enquiryZuriActionsProvider);
                co_await actions->convert(capture, chosen, name, measurer);
            } catch (const AmbiguousCustomerException& e) {
                *ambiguity = e;
            }
        },
        {},
        [this, origin, name, ambiguity] {
            // Without an ambiguity the candidates of an earlier attempt no longer apply.
            if (!*ambiguity) {
                m_candidates->setRows({});
                m_newCustomerBlocked = false;
            } else if (origin == Origin::asNew && name == m_ambiguousName) {
                // Creating as new was refused for the very name whose candidates are already
                // listed, so the name is blocked and the rows stay. For example, the button with
                // "ABC" lists candidates and records the name; createAsNew with " ABC " trims to
                // the same name and, if still ambiguous, ends here.
                m_newCustomerBlocked = true;
            } else {
                // Recorded for the next createAsNew to compare with. A createAsNew under a
                // different name also comes here, so the candidates of that name are shown before
                // it can be blocked.
                m_ambiguousName = name;
                m_newCustomerBlocked = false;
                setCandidates((*ambiguity)->candidates());
            }
            Q_EMIT changed();
        });
}
