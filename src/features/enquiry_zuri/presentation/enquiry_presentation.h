#pragma once
// What the enquiry flow's screen and step cards share: the words a failed step action shows in its
// card's banner, and the line a capture is listed under (and, through the list, their logging category).

#include "core/logging/log_categories.h"
#include "features/enquiry_zuri/domain/capture_summary.h"

#include <QString>
#include <exception>

// A server refusal shows the server's message; anything else (an unreadable answer, a file that
// cannot be read) its own text.
QString stepFailureText(const std::exception_ptr& failure);

// "<customer hint, else spoken text> (<status>)".
QString captureLabel(const CaptureSummary& capture);
