#include "core/navigation/screen_registry.h"

#include "core/logging/log_categories.h"

#include <QFile>
#include <QHash>
#include <QList>

namespace screens {

namespace {

const QHash<QString, QString>& index()
{
    // The module's qmldir names every QML type with its file ("Name version path"): one small read
    // instead of a walk over the whole resource tree. Type names are unique in the module.
    static const QHash<QString, QString> files = [] {
        QHash<QString, QString> out;
        QFile qmldir(QStringLiteral(":/Tavrin/qmldir"));
        if (!qmldir.open(QIODevice::ReadOnly | QIODevice::Text)) {
            qCWarning(logNavigation, "the module's qmldir is missing: every screen shows the placeholder");
            return out;
        }
        while (!qmldir.atEnd()) {
            const QList<QByteArray> fields = qmldir.readLine().simplified().split(' ');
            if (fields.size() != 3 || !fields[2].endsWith(".qml"))
                continue;
            out.insert(QString::fromUtf8(fields[0]), QString::fromUtf8(fields[2]));
        }
        return out;
    }();
    return files;
}

}  // namespace

QUrl placeholderUrl() { return QUrl(QStringLiteral("qrc:/Tavrin/core/navigation/PlaceholderScreen.qml")); }

bool exists(const QString& screen) { return index().contains(screen); }

QUrl urlFor(const QString& screen)
{
    const auto file = index().constFind(screen);
    return file == index().cend() ? placeholderUrl() : QUrl(QStringLiteral("qrc:/Tavrin/") + *file);
}

QUrl shellUrl()
{
    const QString adaptive = QStringLiteral("AdaptiveShell");
    return urlFor(exists(adaptive) ? adaptive : QStringLiteral("ShellFrame"));
}

}  // namespace screens
