#include "core/design/app_fonts.h"

#include <QFontDatabase>
#include <QLoggingCategory>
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

bool registerAppFonts()
{
    static const bool loaded = [] {
        const QStringList files{
            QStringLiteral(":/fonts/Inter-Regular.otf"),
            QStringLiteral(":/fonts/Inter-Medium.otf"),
            QStringLiteral(":/fonts/Inter-SemiBold.otf"),
            iconFontPath(false),
            iconFontPath(true),
        };
        bool ok = true;
        for (const auto& file : files) {
            if (QFontDatabase::addApplicationFont(file) < 0) {
                qWarning("font %s could not be loaded", qPrintable(file));
                ok = false;
            }
        }
        return ok;
    }();
    return loaded;
}
