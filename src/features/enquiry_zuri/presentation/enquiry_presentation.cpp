#include "features/enquiry_zuri/presentation/enquiry_presentation.h"

#include "core/api/frappe_exception.h"

QString stepFailureText(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const FrappeException& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown failure");
    }
}

QString captureLabel(const CaptureSummary& capture)
{
    const QString head = capture.customerHint && !capture.customerHint->isEmpty() ? *capture.customerHint
                                                                                  : capture.spokenText;
    return head + QStringLiteral(" (") + capture.status + QLatin1Char(')');
}
