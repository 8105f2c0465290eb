#pragma once
// A recorded measurement of an enquiry. It comes from two places: the server's answer to recording
// one, and the marker comment the server leaves on the enquiry, which is how a later read finds it.

#include "core/json/json.h"

#include <QString>
#include <QStringList>
#include <optional>

struct MeasurementResult {
    QString enquiry;
    std::optional<QString> address;
    std::optional<QString> taskClosed;
    QString measuredOn;
    std::optional<QString> dimensions;   // the summary line the screen shows
    QStringList photos;                  // stored file names
    bool operator==(const MeasurementResult&) const = default;

    // The record answer (its `message` object when there is one). The dimensions and photos are
    // what the caller sent and uploaded; the answer does not repeat them. Throws TypeFailure when
    // `address` or `task_closed` is present but not a text.
    static MeasurementResult fromAnswer(const Json& body, std::optional<QString> dimensions, QStringList photos);
    // A marker comment row: its whole content is the summary.
    static MeasurementResult fromComment(const Json& row, const QString& content);
};
