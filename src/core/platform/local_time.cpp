#include "core/platform/local_time.h"

#include <QByteArray>
#include <QtGlobal>
#include <ctime>

namespace desktop {

void pinLocalTimeZone()
{
    // An empty TZ is set (the C library reads it as UTC) and stays.
    if (qEnvironmentVariableIsSet("TZ"))
        return;
    qputenv("TZ", QByteArray(kSystemZoneTz));
    tzset();
}

}  // namespace desktop
