/*
 * Turns the state of an assistant check into a flat card content and hands it to QML. started()
 * either builds m_state from the preview map or follows the language and the controller. Each
 * change then goes through rebuild(), which derives a fresh content with
 * AssistantCheckCardContent::of and announces it only when it differs from the one shown. run()
 * marks a preview as running, or launches the controller's run, whose progress comes back through
 * the followed state.
 */
#include "features/ai_settings/presentation/assistant_check_view_model.h"

#include "core/api/frappe_exception.h"
#include "core/format/formatting.h"
#include "features/ai_settings/application/assistant_check_controller.h"
#include "l10n/app_localizations.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <stdexcept>

using Body = AssistantCheckCardContent::Body;

namespace {

const QString kDash = QStringLiteral("\u2014");

// Empty when a passed row has no duration or a failed one has no reason; a passed row's reason and
// a failed row's duration are not shown.
QString rowDetail(const CheckScenario& scenario, const AppLocalizations& l10n)
{
    if (scenario.passed) {
        if (!scenario.durationSeconds)
            return {};
        return l10n.format(QStringLiteral("assistantCheckDuration"),
                           {{QStringLiteral("seconds"),
                             formatting::fixedDecimal(*scenario.durationSeconds, l10n.localeName(), 1)}});
    }
    if (!scenario.failureReason)
        return {};
    const QString& reason = *scenario.failureReason;
    // The dash is added only when missing: "Wrong price" becomes "— Wrong price", while a reason
    // that already starts with the dash stays as it is.
    return reason.startsWith(kDash) ? reason : kDash + QLatin1Char(' ') + reason;
}

void addResults(AssistantCheckCardContent& c, const AssistantCheckReport& report, const AppLocalizations& l10n)
{
    c.showsResults = true;
    for (const CheckScenario& scenario : report.scenarios)
        c.rows.append({scenario.name, scenario.passed, rowDetail(scenario, l10n)});
    c.passedText = l10n.format(QStringLiteral("assistantCheckPassed"),
                               {{QStringLiteral("passed"), report.passedCount()},
                                {QStringLiteral("total"), report.totalCount()}});
    // Without a last run lastRunText stays empty. The time is converted to the local zone and
    // carries no date.
    if (report.lastRunAt)
        c.lastRunText = l10n.format(QStringLiteral("assistantCheckLastRun"),
                                    {{QStringLiteral("time"), report.lastRunAt->toLocalTime().toString(QStringLiteral("HH:mm"))}});
}

}  // namespace

AssistantCheckCardContent AssistantCheckCardContent::of(const di::AsyncValue<AssistantCheckReport>& state,
                                                        const AppLocalizations& l10n)
{
    AssistantCheckCardContent c;
    const std::optional<AssistantCheckReport>& value = state.value();
    // A timed-out report may still have the status running, so timedOut has to be checked too, or
    // the card would go on showing a run. An error likewise ends it, even when the state still
    // carries a running report.
    c.running = !state.hasError() && value && value->status == AssistantCheckStatus::running && !value->timedOut;
    c.busy = c.running || state.isLoading();
    // The order decides which body wins. An error hides a report carried along with it, and a
    // failed report comes before a timeout.
    if (state.hasError()) {
        c.body = Body::error;
        c.errorText = ::errorText(state.error());
    } else if (value && value->status == AssistantCheckStatus::failed) {
        c.body = Body::failed;
        c.errorText = value->failureReason && !value->failureReason->isEmpty()
                          ? *value->failureReason
                          : l10n.text(QStringLiteral("somethingWentWrong"));
    } else if (!value || !value->timedOut) {
        // A report that has run shows its results even while running is true. Otherwise a running
        // one gives none, and anything else, including a state with no value yet, gives notRun.
        if (value && value->hasRun()) {
            c.body = Body::results;
            addResults(c, *value, l10n);
        } else {
            c.body = c.running ? Body::none : Body::notRun;
        }
    } else {
        c.body = Body::timedOut;
        // Guarded so that a timeout before the first scenario shows the notice alone, without a
        // footer counting 0 of 0.
        if (!value->scenarios.isEmpty())
            addResults(c, *value, l10n);
    }
    return c;
}

QString AssistantCheckCardContent::bodyName(Body body)
{
    // No default label, so a compiler that checks enum switches can point out a Body value added
    // without a name here. QML receives these strings through the body property, so bindings that
    // compare them must change along with them.
    switch (body) {
    case Body::none: return QStringLiteral("none");
    case Body::error: return QStringLiteral("error");
    case Body::failed: return QStringLiteral("failed");
    case Body::results: return QStringLiteral("results");
    case Body::notRun: return QStringLiteral("notRun");
    case Body::timedOut: return QStringLiteral("timedOut");
    }
    return {};
}

// The role names must match the keys rebuild() puts into each row map. The model is created once
// and only refilled, which is what lets the rows property be CONSTANT.
AssistantCheckViewModel::AssistantCheckViewModel(QObject* parent)
    : ViewModel(logSettings, parent), m_rows(new RowListModel({"name", "passed", "detail"}, this))
{
}

// Only stores the map. started() turns it into m_state, so it must be set before then to be seen.
void AssistantCheckViewModel::setPreview(const QVariantMap& preview)
{
    if (preview == m_preview)
        return;
    m_preview = preview;
    Q_EMIT previewChanged();
}

void AssistantCheckViewModel::started()
{
    if (!m_preview.isEmpty()) {
        const QString kind = m_preview.value(QStringLiteral("state")).toString();
        // The map goes through JSON text because the report is read by json::parse rather than
        // from Qt's JSON types. Text that does not parse falls back to an empty object.
        const QByteArray text = QJsonDocument(QJsonObject::fromVariantMap(
                                                  m_preview.value(QStringLiteral("report")).toMap()))
                                    .toJson(QJsonDocument::Compact);
        AssistantCheckReport report = AssistantCheckReport::fromJson(json::parse(text).value_or(Json::object()));
        if (m_preview.value(QStringLiteral("timedOut")).toBool())
            report = report.asTimedOut();
        // The loading and error states carry the report as well, so of() can still find a value in
        // them. Any other kind, a missing one included, counts as data.
        if (kind == QLatin1String("loading"))
            m_state = di::AsyncValue<AssistantCheckReport>::loading(report);
        else if (kind == QLatin1String("error"))
            m_state = di::AsyncValue<AssistantCheckReport>::error(
                std::make_exception_ptr(std::runtime_error(m_preview.value(QStringLiteral("error")).toString().toStdString())),
                report);
        else
            m_state = di::AsyncValue<AssistantCheckReport>::data(report);
    }
    if (!container()) {
        // A component test without a container: English, and a preview or nothing.
        m_l10n = lookupAppLocalizations(QStringLiteral("en"));
        rebuild();
        return;
    }
    // Without a server the card keeps its start state.
    if (follow(appLocalizationsProvider, [this](const std::shared_ptr<const AppLocalizations>& next) {
            m_l10n = next;
            rebuild();
        })
        && m_preview.isEmpty()) {
        m_following = follow(assistantCheckControllerProvider, [this](const di::AsyncValue<AssistantCheckReport>& next) {
            m_state = next;
            rebuild();
        });
    }
    // Shows a preview's state, and is harmless otherwise: rebuild() returns without a language and
    // emits nothing for equal content.
    rebuild();
}

void AssistantCheckViewModel::rebuild()
{
    if (!m_l10n)
        return;
    AssistantCheckCardContent next = AssistantCheckCardContent::of(m_state, *m_l10n);
    if (next == m_content)
        return;
    // Content and rows are both replaced before changed() is emitted, so a binding that reacts to
    // it reads matching values. next is moved from here, hence the loop over m_content.
    m_content = std::move(next);
    QList<QVariantMap> rows;
    for (const auto& row : m_content.rows)
        rows.append(QVariantMap{{QStringLiteral("name"), row.name},
                                {QStringLiteral("passed"), row.passed},
                                {QStringLiteral("detail"), row.detail}});
    m_rows->setRows(std::move(rows));
    Q_EMIT changed();
}

// Without a preview, nothing is launched unless started() managed to follow the controller.
void AssistantCheckViewModel::run()
{
    if (!m_preview.isEmpty()) {
        // The state becomes data whatever the preview's kind was, so a previewed error or loading
        // gives way to a running report. With no value to start from, an empty report is used.
        m_state = di::AsyncValue<AssistantCheckReport>::data(m_state.value().value_or(AssistantCheckReport()).asRunning());
        rebuild();
        return;
    }
    // Failures of a run cross no boundary to QML: they end in the state.
    if (m_following)
        launch("Assistant check not started",
               [](di::Container& c) -> QCoro::Task<void> {
                   // Held until the run ends, whatever happens to the provider meanwhile.
                   const auto controller = c.notifier(assistantCheckControllerProvider);
                   co_await controller->run();
               });
}
