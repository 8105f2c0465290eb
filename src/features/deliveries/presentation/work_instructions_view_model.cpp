/*
 * Keeps a list model in step with three sources in the container: the translations, the staff list
 * and the instructions. Each source's callback stores its part in a member and then has the rows
 * built anew from the parts present, so the sources may arrive in any order. The phase and the
 * error texts are settled before the rows are rebuilt, and one signal announces them together.
 */
#include "features/deliveries/presentation/work_instructions_view_model.h"

#include "core/api/frappe_exception.h"
#include "core/logging/log_categories.h"
#include "core/presentation/async_state.h"
#include "features/deliveries/application/deliveries_providers.h"
#include "features/deliveries/presentation/work_instructions_content.h"
#include "l10n/app_localizations.h"

// The role names here must match the keys of the maps filled in `rebuild`. The model is a child of
// this object and is deleted with it.
WorkInstructionsViewModel::WorkInstructionsViewModel(QObject* parent)
    : ViewModel(logSettings, parent),
      m_instructions(new RowListModel(
          {"name", "employee", "instruction", "status", "statusTone", "meta", "response", "answerTime"}, this))
{
}

void WorkInstructionsViewModel::started()
{
    // A language change rebuilds the tiles from the stored rows, without a new request.
    follow(appLocalizationsProvider, [this](const std::shared_ptr<const AppLocalizations>& next) {
        m_l10n = next;
        rebuild();
    });
    if (container()) {
        followStaff();
        follow(workInstructionsProvider,
               [this](const di::AsyncValue<QList<WorkInstructionRow>>& next) { apply(next); });
    } else {
        // With no container there are no instructions to follow: the list is published empty and
        // the phase stays "loading".
        rebuild();
    }
}

void WorkInstructionsViewModel::followStaff()
{
    // Until the staff list is read, and when it cannot be, people are shown by their e-mails.
    follow(deliveryStaffProvider, [this](const di::AsyncValue<QList<TeamMember>>& next) {
        // Names read earlier are kept when an update carries no value.
        if (!next.hasValue())
            return;
        m_names = staffNamesOf(*next.value());
        rebuild();
    });
}

void WorkInstructionsViewModel::apply(const di::AsyncValue<QList<WorkInstructionRow>>& value)
{
    // "Try again" shows the skeleton, not a list from before the failure.
    AsyncState::Facts facts = AsyncState::factsOf(value, value.hasValue() && value.value()->isEmpty());
    // `m_phase` still holds the phase of the previous update here, so this must be read before
    // `decide` overwrites it.
    facts.showsError = m_phase == QLatin1String("error");
    facts.failureDropsValue = true;
    m_phase = AsyncState::decide(facts);
    // The error is tested before the value, so it wins if an update carries both.
    if (value.hasError()) {
        // The error view stands alone: a list from before the failure is not shown.
        m_error = errorText(value.error());
        m_errorKind = AsyncState::kindName(value.error());
        m_rows.reset();
    } else if (m_phase == QLatin1String("loading")) {
        m_rows.reset();
    } else if (value.hasValue()) {
        // Also while the list is read again: it stays until the new one arrives.
        m_rows = *value.value();
        m_error.clear();
        m_errorKind.clear();
    }
    rebuild();
}

void WorkInstructionsViewModel::rebuild()
{
    QList<QVariantMap> rows;
    // Until both the instructions and the translations are there, the model is given an empty
    // list, which also clears tiles shown earlier.
    if (m_rows && m_l10n) {
        for (const WorkInstructionRow& row : *m_rows) {
            const InstructionTileContent c = InstructionTileContent::of(row, *m_l10n, m_names);
            rows.append(QVariantMap{{QStringLiteral("name"), c.name},
                                    {QStringLiteral("employee"), c.employee},
                                    {QStringLiteral("instruction"), c.instruction},
                                    {QStringLiteral("status"), c.status},
                                    {QStringLiteral("statusTone"), c.statusTone},
                                    {QStringLiteral("meta"), c.meta},
                                    {QStringLiteral("response"), c.response},
                                    {QStringLiteral("answerTime"), c.answerTime}});
        }
    }
    // The rows go in before the signal, so a handler of `changed` finds them already matching the
    // new phase.
    m_instructions->setRows(std::move(rows));
    Q_EMIT changed();
}

void WorkInstructionsViewModel::reload()
{
    // Nothing is awaited or set here: the outcome comes back through the subscription and `apply`.
    act("Work instructions not read again", [](di::Container& c) { c.invalidate(workInstructionsProvider); });
}
