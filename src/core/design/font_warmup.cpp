#include "core/design/font_warmup.h"

#include "core/design/app_fonts.h"
#include "core/design/app_typography.h"

#include <QFontMetricsF>

QList<QFont> commonInterfaceFonts()
{
    QList<QFont> fonts;
    // By how many texts use each style; the colour plays no part in a font. The display style draws
    // tabular figures, whose font copies are registered only when a text first asks for them.
    for (const char* name : {"bodyMedium", "bodySmall", "bodyLarge", "labelSmall", "titleMedium", "labelMedium",
                             "titleSmall", "titleLarge", "labelLarge", "headlineMedium"})
        fonts.append(AppTypography::style(QString::fromLatin1(name), false).font());
    // As an icon sets its font: the family and the pixel size, nothing else. Outline before filled
    // (a filled icon marks the one chosen item).
    for (const auto& [filled, size] : {std::pair{false, 20}, {false, 24}, {false, 14}, {false, 16}, {true, 20}, {true, 24}}) {
        QFont icon;
        icon.setFamily(iconFontFamily(filled));
        icon.setPixelSize(size);
        fonts.append(icon);
    }
    return fonts;
}

void prepareFontEngine(const QFont& font)
{
    // The height asks the font's engine for the common script, which makes it.
    QFontMetricsF(font).height();
}
