/*
 * Holds the type scale as plain values and turns a style into a QFont on demand. Styles are looked
 * up by name from a freshly built list, and the modifiers return changed copies, so they can be
 * chained.
 */
#include "core/design/app_typography.h"

#include "core/design/app_fonts.h"

QFont TextStyle::font() const
{
    QFont f;
    // The plain family stays behind the tabular one, should that copy be missing.
    if (tabular && family == AppTypography::fontFamily) {
        registerTabularFonts();
        f.setFamilies({AppTypography::tabularFontFamily, family});
    } else {
        f.setFamilies({family});
    }
    // The size becomes whole pixels only here, so 14 scaled by 1.3 is kept as 18.2 and drawn at
    // 18. The minimum of 1 is there because Qt rejects a pixel size of zero or less.
    f.setPixelSize(qMax(1, qRound(size)));
    f.setWeight(QFont::Weight(weight));
    f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    // Hinting bends Inter's shapes at small sizes; the design was drawn unhinted.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

TextStyle TextStyle::scaled(double factor) const
{
    TextStyle s = *this;
    s.size *= factor;
    s.lineHeight *= factor;
    s.letterSpacing *= factor;
    return s;
}

namespace AppTypography {

QRgb textColor(bool dark)
{
    // The same values as the textColor role in app_theme.cpp.
    return dark ? 0xFFE6E6E6 : 0xFF1A1C19;
}

std::vector<TextStyle> textTheme(bool dark)
{
    auto make = [dark](const char* name, double size, int weight, double lineHeight, double spacing,
                       bool tabular = false) {
        TextStyle s;
        s.name = QString::fromLatin1(name);
        s.size = size;
        s.weight = weight;
        s.lineHeight = lineHeight;
        s.letterSpacing = spacing;
        s.tabular = tabular;
        s.rgba = textColor(dark);
        return s;
    };
    return {
        make("displaySmall", 36, 600, 44, 0, true),
        make("headlineMedium", 28, 600, 36, -0.2),
        make("titleLarge", 22, 600, 28, 0),
        make("titleMedium", 16, 600, 24, 0),
        make("titleSmall", 14, 600, 20, 0),
        make("bodyLarge", 16, 400, 24, 0),
        make("bodyMedium", 14, 400, 20, 0),
        make("bodySmall", 12, 400, 16, 0),
        make("labelLarge", 14, 600, 20, 0),
        make("labelMedium", 12, 500, 16, 0),
        make("labelSmall", 11, 500, 16, 0.2),
    };
}

TextStyle style(const QString& name, bool dark)
{
    const auto styles = textTheme(dark);
    for (const auto& s : styles)
        if (s.name == name)
            return s;
    // Index 6 is bodyMedium, counting from displaySmall at 0; inserting or moving an entry above
    // it in textTheme changes this fallback.
    return styles[6];
}

TextStyle overline(const TextStyle& style)
{
    TextStyle s = style;
    // Replaces the spacing instead of adding to it, so order matters: scaling by 1.5 afterwards
    // gives 1.2, scaling beforehand leaves 0.8.
    s.letterSpacing = 0.8;
    return s;
}

TextStyle tabular(const TextStyle& style)
{
    TextStyle s = style;
    // Only the flag changes; font() picks the other family from it, and only while the style's
    // family is Inter.
    s.tabular = true;
    return s;
}

}  // namespace AppTypography
