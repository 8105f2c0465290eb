#include "core/platform/picker_dialogs.h"

#include "core/di/qml_bridge.h"

void PickerDialogs::componentComplete()
{
    if (di::Container* container = di::containerOf(this)) {
        try {
            registerWith(*container);
        } catch (...) {
            // Without a picker the screen's picks fail with their own text.
        }
    }
}

void PickerDialogs::registerWith(di::Container&) {}

QStringList PickerDialogs::pathsOf(const QList<QUrl>& files)
{
    QStringList paths;
    for (const QUrl& url : files)
        paths.append(url.isLocalFile() ? url.toLocalFile() : url.toString());
    return paths;
}
