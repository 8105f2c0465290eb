#include "core/design/app_fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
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
            QStringLiteral(":/fonts/InterTabular-Regular.otf"),
            QStringLiteral(":/fonts/InterTabular-Medium.otf"),
            QStringLiteral(":/fonts/InterTabular-SemiBold.otf"),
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
