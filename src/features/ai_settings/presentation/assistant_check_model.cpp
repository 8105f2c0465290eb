/*
 * Turns the state of the assistant check into the content of a card and offers it to QML.
 * AssistantCheckModel::attach() fills the state either from a preview map or from the check's
 * controller, and rebuild() passes it to AssistantCheckCardContent::of, which chooses the one body
 * to show. With a container, run() starts a check without waiting for it; the outcome comes back
 * through the controller subscription. With a preview, run() only moves the held state to running.
 */
#include "features/ai_settings/presentation/assistant_check_model.h"

#include "core/api/frappe_exception.h"
#include "core/di/qml_bridge.h"
#include "core/format/formatting.h"
#include "features/ai_settings/application/assistant_check_controller.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <stdexcept>

using Body = AssistantCheckCardContent::Body;

namespace {

const QString kDash = QStringLiteral("\u2014");

QString rowDetail(const CheckScenario& scenario, const AppLocalizations& l10n)
{
    // A passed row tells its duration with one decimal, a failed row its reason. A failed
    // scenario's duration is not shown, and a row without its detail gets an empty text.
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
    // The reason is set off with a dash, unless it already begins with one, which would otherwise
    // show two.
    return reason.startsWith(kDash) ? reason : kDash + QLatin1Char(' ') + reason;
}

void addResults(AssistantCheckCardContent& c, const AssistantCheckReport& report, const AppLocalizations& l10n)
{
    // Shared by the results and the timed-out body, so this flag, and not the body alone, tells
    // whether there are rows to show.
    c.showsResults = true;
    for (const CheckScenario& scenario : report.scenarios)
        c.rows.append({scenario.name, scenario.passed, rowDetail(scenario, l10n)});
    c.passedText = l10n.format(QStringLiteral("assistantCheckPassed"),
                               {{QStringLiteral("passed"), report.passedCount()},
                                {QStringLiteral("total"), report.totalCount()}});
    if (report.lastRunAt)
        c.lastRunText = l10n.format(QStringLiteral("assistantCheckLastRun"),
                                    {{QStringLiteral("time"), report.lastRunAt->toLocalTime().toString(QStringLiteral("HH:mm"))}});
}

// Failures of a run cross no boundary to QML: they end in the state.
QCoro::Task<void> runDetached(std::shared_ptr<AssistantCheckController> controller)
{
    // The caller drops this task, so an exception that left it would reach nobody; it is logged
    // here instead. The controller is taken by value to keep it alive until run() has finished.
    try {
        co_await controller->run();
    } catch (const std::exception& e) {
        qDebug() << "Assistant check not started:" << e.what();
    }
}

}  // namespace

AssistantCheckCardContent AssistantCheckCardContent::of(const di::AsyncValue<AssistantCheckReport>& state,
                                                        const AppLocalizations& l10n)
{
    AssistantCheckCardContent c;
    const std::optional<AssistantCheckReport>& value = state.value();
    // A timed-out report can still have the status running, so the flag is tested as well;
    // otherwise the card would seem to run on after the waiting has stopped.
    c.running = !state.hasError() && value && value->status == AssistantCheckStatus::running && !value->timedOut;
    c.busy = c.running || state.isLoading();
    // The order decides which body wins: an error hides an earlier report that the state still
    // holds, and a failed status comes before a timeout. In both cases earlier results are not
    // listed.
    if (state.hasError()) {
        c.body = Body::error;
        c.errorText = ::errorText(state.error());
    } else if (value && value->status == AssistantCheckStatus::failed) {
        c.body = Body::failed;
        c.errorText = value->failureReason && !value->failureReason->isEmpty()
                          ? *value->failureReason
                          : l10n.text(QStringLiteral("assistantCheckSomethingWentWrong"));
    } else if (!value || !value->timedOut) {
        // A repeated run keeps its earlier results, so this shows them while c.running is true. A
        // first run has neither results nor a time and gets no body instead of the notRun one.
        if (value && value->hasRun()) {
            c.body = Body::results;
            addResults(c, *value, l10n);
        } else {
            c.body = c.running ? Body::none : Body::notRun;
        }
    } else {
        c.body = Body::timedOut;
        // A last run time alone is not enough here: without scenarios only the timeout is shown.
        if (!value->scenarios.isEmpty())
            addResults(c, *value, l10n);
    }
    return c;
}

QString AssistantCheckCardContent::bodyName(Body body)
{
    // No default case, so a compiler can warn about a body added without a name.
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

QVariantList AssistantCheckModel::rows() const
{
    QVariantList list;
    for (const auto& row : m_content.rows)
        list.append(QVariantMap{{QStringLiteral("name"), row.name},
                                {QStringLiteral("passed"), row.passed},
                                {QStringLiteral("detail"), row.detail}});
    return list;
}

void AssistantCheckModel::setPreview(const QVariantMap& preview)
{
    // Only stores the map. attach() reads it once, so a preview has to be set before the component
    // is complete to be shown.
    if (preview == m_preview)
        return;
    m_preview = preview;
    Q_EMIT previewChanged();
}

void AssistantCheckModel::componentComplete() { attach(di::containerOf(this)); }

void AssistantCheckModel::attach(di::Container* container)
{
    // The container may be null. The preview is read first, because both the path without a
    // container and the subscriptions below depend on it.
    m_container = container;
    if (!m_preview.isEmpty()) {
        const QString kind = m_preview.value(QStringLiteral("state")).toString();
        // The report takes the detour through JSON text so that a preview is read by the same
        // fromJson as a server's report, with the same alternative keys. A text that does not
        // parse counts as an empty object, which gives a report that has not run.
        const QByteArray text = QJsonDocument(QJsonObject::fromVariantMap(
                                                  m_preview.value(QStringLiteral("report")).toMap()))
                                    .toJson(QJsonDocument::Compact);
        AssistantCheckReport report = AssistantCheckReport::fromJson(json::parse(text).value_or(Json::object()));
        if (m_preview.value(QStringLiteral("timedOut")).toBool())
            report = report.asTimedOut();
        // Loading and error keep the report as the earlier value, so a preview can show a reload
        // over old results. Any other state name, or none, means plain data.
        if (kind == QLatin1String("loading"))
            m_state = di::AsyncValue<AssistantCheckReport>::loading(report);
        else if (kind == QLatin1String("error"))
            m_state = di::AsyncValue<AssistantCheckReport>::error(
                std::make_exception_ptr(std::runtime_error(m_preview.value(QStringLiteral("error")).toString().toStdString())),
                report);
        else
            m_state = di::AsyncValue<AssistantCheckReport>::data(report);
    }
    if (!m_container) {
        // A component test without a container: English, and a preview or nothing.
        m_l10n = lookupAppLocalizations(QStringLiteral("en"));
        rebuild();
        return;
    }
    try {
        m_texts = m_container->listen(
            appLocalizationsProvider,
            [this](const auto&, const std::shared_ptr<const AppLocalizations>& next) {
                m_l10n = next;
                rebuild();
            },
            true);
        // With a preview the controller is not listened to, since its state would replace the
        // previewed one.
        if (m_preview.isEmpty()) {
            m_controller = m_container->listen(
                assistantCheckControllerProvider,
                [this](const auto&, const di::AsyncValue<AssistantCheckReport>& next) {
                    m_state = next;
                    rebuild();
                },
                true);
        }
    } catch (const std::exception& e) {
        qDebug() << "Assistant check without a server:" << e.what();
    }
    // Also reached after an exception, to show what was set before it. A repeat does no harm,
    // because rebuild() ignores content that has not changed.
    rebuild();
}

void AssistantCheckModel::rebuild()
{
    if (!m_l10n)
        return;
    AssistantCheckCardContent next = AssistantCheckCardContent::of(m_state, *m_l10n);
    // changed() is emitted only when the card looks different, so states that lead to the same
    // content cause no updates in QML.
    if (next == m_content)
        return;
    m_content = std::move(next);
    Q_EMIT changed();
}

void AssistantCheckModel::run()
{
    if (!m_preview.isEmpty()) {
        // Earlier results stay visible and an error is replaced by plain data. Nothing here ends a
        // previewed run, so the card stays running.
        m_state = di::AsyncValue<AssistantCheckReport>::data(m_state.value().value_or(AssistantCheckReport()).asRunning());
        rebuild();
        return;
    }
    // Without an open subscription the outcome could not reach the card, so no check is started.
    if (!m_container || !m_controller.isOpen())
        return;
    try {
        // The task is not awaited. This catch covers a failure to get the controller; what goes
        // wrong later, inside the coroutine, is caught in runDetached().
        runDetached(m_container->notifier(assistantCheckControllerProvider));
    } catch (const std::exception& e) {
        qDebug() << "Assistant check not started:" << e.what();
    }
}
