#include "core/design/app_fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QResource>
#include <QStringList>

QString iconFontFamily(bool filled)
{
    return filled ? QStringLiteral("Material Symbols Rounded Filled") : QStringLiteral("Material Symbols Rounded");
}

QString iconFontPath(bool filled)
{
    return filled ? QStringLiteral(":/fonts/MaterialSymbolsRounded-Filled.ttf")
                  : QStringLiteral(":/fonts/MaterialSymbolsRounded.ttf");
}

namespace {

// The font straight from the program's image: the fonts are stored uncompressed, so the font
// database reads the bytes where they lie instead of a copy on the heap.
bool addFont(const QString& path)
{
    const QResource resource(path);
    const int id = resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression
                       ? QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
                             reinterpret_cast<const char*>(resource.data()), qsizetype(resource.size())))
                       : QFontDatabase::addApplicationFont(path);
    if (id < 0)
        qWarning("font %s could not be loaded", qPrintable(path));
    return id >= 0;
}

}  // namespace

bool registerAppFonts()
{
    static const bool loaded = [] {
        const QStringList files{
            QStringLiteral(":/fonts/Inter-Regular.otf"),
            QStringLiteral(":/fonts/Inter-Medium.otf"),
            QStringLiteral(":/fonts/Inter-SemiBold.otf"),
            QStringLiteral(":/fonts/InterTabular-Regular.otf"),
            QStringLiteral(":/fonts/InterTabular-Medium.otf"),
            QStringLiteral(":/fonts/InterTabular-SemiBold.otf"),
            iconFontPath(false),
            iconFontPath(true),
        };
        bool ok = true;
        for (const auto& file : files)
            ok = addFont(file) && ok;
        // Texts outside the kit (plain Text items, the toolkit's own controls) use the application font:
        // make it Inter too, so no screen falls back to whatever the system has.
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QFont font = QGuiApplication::font();
            font.setFamilies({QStringLiteral("Inter")});
            QGuiApplication::setFont(font);
        }
        return ok;
    }();
    return loaded;
}
