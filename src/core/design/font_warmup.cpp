#include "core/design/font_warmup.h"

#include "core/design/app_fonts.h"
#include "core/design/app_typography.h"

#include <QFontMetricsF>
#include <QGuiApplication>

QList<QFont> commonInterfaceFonts()
{
    QList<QFont> fonts;
    // By how many texts use each style; the colour plays no part in a font. The display style draws
    // tabular figures, whose font copies are registered only when a text first asks for them.
    for (const char* name : {"bodyMedium", "bodySmall", "bodyLarge", "labelSmall", "titleMedium", "labelMedium",
                             "titleSmall", "titleLarge", "labelLarge", "headlineMedium"})
        fonts.append(AppTypography::style(QString::fromLatin1(name), false).font());
    // As an icon sets its font: the family and the pixel size, nothing else. Outline before filled
    // (a filled icon marks the one chosen item); the buttons' and the empty states' sizes last.
    for (const auto& [filled, size] : {std::pair{false, 20}, {false, 24}, {false, 14}, {false, 16}, {true, 20},
                                       {true, 24}, {false, 18}, {false, 48}}) {
        QFont icon;
        icon.setFamily(iconFontFamily(filled));
        icon.setPixelSize(size);
        fonts.append(icon);
    }
    // The toolkit's text fields and areas: the application font, then the Material style's editor size.
    const QFont application = QGuiApplication::font();
    QFont editor = application;
    editor.setPixelSize(16);
    fonts.append(application);
    fonts.append(editor);
    return fonts;
}

QString commonLetters(const QString& language)
{
    QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,:;!?'\"()-+/%&@#"
                                     "\u00b7\u2026\u2013\u2014\u00ab\u00bb");
    if (language == QLatin1String("kk") || language == QLatin1String("ru")) {
        // Russian's alphabet, both cases; Kazakh adds nine letters to it.
        for (char16_t c = u'\u0410'; c <= u'\u044f'; ++c)
            letters.append(QChar(c));
        letters.append(QStringLiteral("\u0401\u0451"));
        if (language == QLatin1String("kk"))
            letters.append(QStringLiteral("\u04d8\u04d9\u0492\u0493\u049a\u049b\u04a2\u04a3\u04e8\u04e9\u04b0\u04b1"
                                          "\u04ae\u04af\u04ba\u04bb\u0406\u0456"));
    }
    return letters;
}

void prepareFontEngine(const QFont& font, const QString& letters)
{
    const QFontMetricsF metrics(font);
    // The height asks the font's engine for the common script, which makes it.
    metrics.height();
    if (letters.isEmpty() || font.family() == iconFontFamily(false) || font.family() == iconFontFamily(true))
        return;
    // Laid out as a screen's text is: shaped, and each letter's measures read and kept by the engine.
    metrics.horizontalAdvance(letters);
}
