#include "core/navigation/screen_registry.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QHash>

namespace screens {

namespace {

const QHash<QString, QUrl>& index()
{
    // QML type names are file base names and unique in the module, so a base name finds one file.
    static const QHash<QString, QUrl> files = [] {
        QHash<QString, QUrl> out;
        QDirIterator it(QStringLiteral(":/Tavrin"), {QStringLiteral("*.qml")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            out.insert(QFileInfo(path).completeBaseName(), QUrl(QStringLiteral("qrc") + path));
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
    return index().value(screen, placeholderUrl());
}

}  // namespace screens
