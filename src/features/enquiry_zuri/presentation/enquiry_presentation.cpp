#include "features/enquiry_zuri/presentation/enquiry_presentation.h"

QString captureLabel(const CaptureSummary& capture)
{
    const QString head = capture.customerHint && !capture.customerHint->isEmpty() ? *capture.customerHint
                                                                                  : capture.spokenText;
    return head + QStringLiteral(" (") + capture.status + QLatin1Char(')');
}
