#pragma once
// The server's quality check of its assistant: a run of typical workshop scenarios, each passed or
// failed. Both records are read leniently (alternative keys, text forms) and never fail.

#include "core/json/json.h"

#include <QDateTime>
#include <QDebug>
#include <QList>
#include <QString>
#include <optional>

enum class AssistantCheckStatus { notRun, running, completed, failed };

struct CheckScenario {
    QString id;
    QString name;
    bool passed = false;
    std::optional<double> durationSeconds;
    std::optional<QString> failureReason;

    bool operator==(const CheckScenario&) const = default;

    static CheckScenario fromJson(const Json& object);
    // For the debug log: the class and its fields.
    QString toString() const;
};

struct AssistantCheckReport {
    AssistantCheckStatus status = AssistantCheckStatus::notRun;
    std::optional<QDateTime> lastRunAt;  // local time
    QList<CheckScenario> scenarios;
    std::optional<QString> failureReason;
    // Set only on the device, when it stopped waiting for a check that kept running.
    bool timedOut = false;

    bool operator==(const AssistantCheckReport&) const = default;

    int totalCount() const { return int(scenarios.size()); }
    int passedCount() const;
    bool hasRun() const { return !scenarios.isEmpty() || lastRunAt.has_value(); }

    // The same run, started anew: earlier results stay, the failure goes.
    AssistantCheckReport asRunning() const;
    AssistantCheckReport asTimedOut() const;

    static AssistantCheckReport fromJson(const Json& object);
    // A get_last_run or run_check answer: `message`, else `data`; an object is a report, anything
    // else the empty report (no run at all).
    static AssistantCheckReport fromAnswer(const Json& answer);
    QString toString() const;
};

size_t qHash(const CheckScenario& scenario, size_t seed = 0);
size_t qHash(const AssistantCheckReport& report, size_t seed = 0);

QString statusName(AssistantCheckStatus status);
QDebug operator<<(QDebug debug, const CheckScenario& scenario);
QDebug operator<<(QDebug debug, const AssistantCheckReport& report);
