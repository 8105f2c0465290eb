#pragma once
// What the enquiry flow's screen and step cards share: the line a capture is listed under (and,
// through the list, their logging category). A failed step action shows `errorText` of its failure in
// its card's banner: the server's message for a server refusal, anything else (an unreadable answer, a
// file that cannot be read) its own text.

#include "core/logging/log_categories.h"
#include "features/enquiry_zuri/domain/capture_summary.h"

#include <QString>
#include <exception>

// "<customer hint, else spoken text> (<status>)".
QString captureLabel(const CaptureSummary& capture);
