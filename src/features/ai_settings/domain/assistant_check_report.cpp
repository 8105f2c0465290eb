/*
 * Turns the server's JSON for an assistant check into value records and back into text for the
 * log. AssistantCheckReport::fromAnswer picks the payload, fromJson reads the scenarios through
 * CheckScenario::fromJson and settles the status last, because the status can depend on what was
 * read before it. asRunning and asTimedOut return changed copies and leave the original alone. The
 * hash functions follow the same fields as the defaulted comparisons, so both records can serve as
 * keys in Qt's hash containers.
 */
#include "features/ai_settings/domain/assistant_check_report.h"

#include <QHash>
#include <QHashFunctions>
#include <initializer_list>

namespace {

bool isTrue(const Json& object, std::string_view key)
{
    // Only a JSON boolean counts: the text "true" or the number 1 under this key gives false.
    const Json* value = json::member(object, key);
    return value && value->is_boolean() && value->get<bool>();
}

QString optionalText(const std::optional<QString>& text)
{
    return text ? QStringLiteral("\"%1\"").arg(*text) : QStringLiteral("null");
}

}  // namespace

CheckScenario CheckScenario::fromJson(const Json& object)
{
    CheckScenario s;
    s.id = json::firstText(object, {"id", "key"}, json::asWritten).value_or(QString());
    s.name = json::firstText(object, {"name", "title"}, json::asWritten).value_or(QString());
    const Json* status = json::member(object, "status");
    // One sign of success is enough. With "passed": false and "status": "passed" the scenario
    // still counts as passed. The status text is compared exactly, so "Passed" does not match.
    s.passed = isTrue(object, "passed") || isTrue(object, "success")
               || (status && status->is_string() && status->get<std::string>() == "passed");
    const Json* duration = json::firstPresent(object, {"duration_seconds", "duration"});
    const Json* millis = json::member(object, "duration_ms");
    // Seconds win over milliseconds. duration_ms is used when the value picked above is missing or
    // not a number: 1500 becomes 1.5. Without a number in either place the duration stays empty,
    // which is different from 0.
    if (duration && duration->is_number())
        s.durationSeconds = duration->get<double>();
    else if (millis && millis->is_number())
        s.durationSeconds = millis->get<double>() / 1000.0;
    s.failureReason = json::firstText(object, {"failure_reason", "reason", "error"}, json::asWritten);
    return s;
}

QString CheckScenario::toString() const
{
    // The texts go into one arg() call, which fills the places in a single pass. With chained
    // calls a name that contains "%3" would be filled in by the next argument.
    return QStringLiteral("CheckScenario(id: %1, name: %2, passed: %3, duration: %4, failure: %5)")
        .arg(id, name, passed ? QStringLiteral("true") : QStringLiteral("false"),
             durationSeconds ? json::realText(*durationSeconds) : QStringLiteral("null"), optionalText(failureReason));
}

int AssistantCheckReport::passedCount() const
{
    int n = 0;
    for (const CheckScenario& s : scenarios)
        n += s.passed ? 1 : 0;
    return n;
}

AssistantCheckReport AssistantCheckReport::asRunning() const
{
    // Built from an empty report, so timedOut is cleared together with the failure. A field added
    // to the report later is lost here unless it is copied too.
    AssistantCheckReport r;
    r.status = AssistantCheckStatus::running;
    r.lastRunAt = lastRunAt;
    r.scenarios = scenarios;
    return r;
}

AssistantCheckReport AssistantCheckReport::asTimedOut() const
{
    // The status is kept, so a report that was running still says running. Readers have to look at
    // timedOut as well to know that nobody waits for it any more.
    AssistantCheckReport r = *this;
    r.timedOut = true;
    return r;
}

AssistantCheckReport AssistantCheckReport::fromJson(const Json& object)
{
    AssistantCheckReport r;
    if (const Json* list = json::firstPresent(object, {"scenarios", "tests", "items"}); list && list->is_array()) {
        // Elements that are not objects are skipped and so do not count in totalCount() either.
        for (const Json& element : *list) {
            if (element.is_object())
                r.scenarios.append(CheckScenario::fromJson(element));
        }
    }
    if (const Json* when = json::firstPresent(object, {"last_run_at", "timestamp", "finished_at"}); when && when->is_string()) {
        // A time that cannot be parsed leaves lastRunAt empty, and hasRun() then rests on the
        // scenarios alone.
        if (auto parsed = json::parseDateTime(QString::fromStdString(when->get<std::string>())))
            r.lastRunAt = parsed->toLocalTime();
    }
    r.failureReason = json::firstText(object, {"failure_reason", "reason", "error"}, json::asWritten);
    const QString status = json::firstText(object, {"status"}, json::asWritten).value_or(QString()).toLower();
    // Needs the scenarios and lastRunAt read above, because hasRun() looks at both. A report with
    // one scenario and no status, or an unknown one, becomes completed; with neither results nor a
    // time it becomes notRun. An explicit running or failed wins over any results.
    if (status == QLatin1String("running"))
        r.status = AssistantCheckStatus::running;
    else if (status == QLatin1String("failed"))
        r.status = AssistantCheckStatus::failed;
    else if (status == QLatin1String("completed") || r.hasRun())
        r.status = AssistantCheckStatus::completed;
    else
        r.status = AssistantCheckStatus::notRun;
    return r;
}

AssistantCheckReport AssistantCheckReport::fromAnswer(const Json& answer)
{
    // A `message` picked here is final: if it is a text, the result is the empty report and `data`
    // is not tried.
    const Json* payload = json::firstPresent(answer, {"message"});
    if (!payload)
        payload = json::member(answer, "data");
    return payload && payload->is_object() ? fromJson(*payload) : AssistantCheckReport();
}

QString AssistantCheckReport::toString() const
{
    return QStringLiteral("AssistantCheckReport(status: %1, lastRunAt: %2, scenarios: %3, failure: %4, timedOut: %5)")
        .arg(statusName(status),
             lastRunAt ? lastRunAt->toString(Qt::ISODateWithMs) : QStringLiteral("null"),
             QString::number(scenarios.size()), optionalText(failureReason),
             timedOut ? QStringLiteral("true") : QStringLiteral("false"));
}

QString statusName(AssistantCheckStatus status)
{
    // There is no default case, so a compiler can warn when a status is added without a name. The
    // empty text after the switch answers values outside the enum.
    switch (status) {
    case AssistantCheckStatus::notRun: return QStringLiteral("notRun");
    case AssistantCheckStatus::running: return QStringLiteral("running");
    case AssistantCheckStatus::completed: return QStringLiteral("completed");
    case AssistantCheckStatus::failed: return QStringLiteral("failed");
    }
    return {};
}

size_t qHash(const CheckScenario& s, size_t seed)
{
    // Each optional is hashed as a value plus a presence flag. The flag keeps a missing duration
    // apart from a real -1.0, and a missing reason apart from an empty one.
    return qHashMulti(seed, s.id, s.name, s.passed, s.durationSeconds.value_or(-1.0), s.durationSeconds.has_value(),
                      s.failureReason.value_or(QString()), s.failureReason.has_value());
}

size_t qHash(const AssistantCheckReport& r, size_t seed)
{
    // The time is hashed as its instant, because QDateTime compares equal for the same instant in
    // different time zones, and equal reports must hash alike.
    size_t h = qHashMulti(seed, int(r.status), r.lastRunAt ? r.lastRunAt->toMSecsSinceEpoch() : qint64(-1),
                          r.lastRunAt.has_value(), r.failureReason.value_or(QString()), r.failureReason.has_value(),
                          r.timedOut);
    // Each hash seeds the next, so the order of the scenarios counts, as it does when two lists
    // are compared.
    for (const CheckScenario& s : r.scenarios)
        h = qHash(s, h);
    return h;
}

QDebug operator<<(QDebug debug, const CheckScenario& scenario)
{
    // Restores the caller's stream settings on return; otherwise noquote() would also affect what
    // is written to the stream afterwards.
    QDebugStateSaver saver(debug);
    debug.noquote() << scenario.toString();
    return debug;
}

QDebug operator<<(QDebug debug, const AssistantCheckReport& report)
{
    QDebugStateSaver saver(debug);
    debug.noquote() << report.toString();
    return debug;
}
