#pragma once
// What the enquiry flow's screen and step cards share: their logging category and the line a capture
// is listed under. A failed step action shows `errorText` of its failure in its card's banner: the
// server's message for a server refusal, anything else (an unreadable answer, a file that cannot be
// read) its own text.

#include "features/enquiry_zuri/domain/capture_summary.h"

#include <QLoggingCategory>
#include <QString>
#include <exception>

Q_DECLARE_LOGGING_CATEGORY(logEnquiry)

// "<customer hint, else spoken text> (<status>)".
QString captureLabel(const CaptureSummary& capture);
