#pragma once
// What the enquiry flow's screen and step cards share: the line a capture is listed under (and,
// through the list, their logging category). A failed step action shows `errorText` of its failure in
// its card's banner: the server's message for a server refusal, anything else (an unreadable answer, a
// file that cannot be read) its own text.

#include "core/logging/log_categories.h"
#include "features/enquiry_zuri/domain/capture_summary.h"

#include <QString>
#include <exception>

class AppLocalizations;

// "<customer hint, else spoken text> (<status>)".
QString captureLabel(const CaptureSummary& capture);

// A measurement comment as the done view shows it: without the server's "TAVRIN: замер" marker and
// a dash or colon right after it, trimmed; "" when nothing else is left (the view then says
// "Выполнен"). The marker only finds the comment; it is no word of the measurement.
QString measurementSummary(const QString& content);

// A day the server wrote as an ISO date (a proposal's "valid till", an order's delivery date) in
// the active language's yMMMd, as the rest of the app writes days ("Dec 24, 2026"); any other text
// as it stands.
QString pipelineDayText(const QString& text, const AppLocalizations& l10n);
