/*
 * Words the enquiry flow's data for the screen: a capture's label, a measurement without its
 * marker, and a day in the active language.
 */
#include "features/enquiry_zuri/presentation/enquiry_presentation.h"

#include "core/format/formatting.h"
#include "core/json/json.h"
#include "l10n/app_localizations.h"

#include <QRegularExpression>

QString captureLabel(const CaptureSummary& capture)
{
    // An empty hint counts as none: with the spoken text "Two blinds" the label is "Two blinds
    // (Recorded)".
    const QString head = capture.customerHint && !capture.customerHint->isEmpty() ? *capture.customerHint
                                                                                  : capture.spokenText;
    return head + QStringLiteral(" (") + capture.status + QLatin1Char(')');
}

QString measurementSummary(const QString& content)
{
    // Not anchored, and only the first match is removed: "TAVRIN: замер — 200x150" gives
    // "200x150", and words before the marker stay.
    static const QRegularExpression marker(QStringLiteral("TAVRIN:\\s*замер\\s*[—–:-]?"));
    QString text = content;
    const QRegularExpressionMatch match = marker.match(text);
    if (match.hasMatch())
        text.remove(match.capturedStart(), match.capturedLength());
    return text.trimmed();
}

QString pipelineDayText(const QString& text, const AppLocalizations& l10n)
{
    // Trimmed for the parse only; a text that is no date is returned with its spaces.
    const std::optional<QDateTime> day = json::parseDateTime(text.trimmed());
    if (!day)
        return text;
    return formatting::date(*day, QStringLiteral("yMMMd"), l10n.localeName());
}
