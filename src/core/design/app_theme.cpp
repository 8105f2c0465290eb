/*
 * Builds the light and dark colour tables and looks colours up by role. A table is a flat array
 * indexed by the enum value; the enum, the array size and the name table all come from one macro
 * list, so a role has the same position in each. The two theme factories fill a fresh table and
 * return it by value, so themes share no state here and can be copied or blended independently.
 * Field borders and status colours are derived from a finished theme on request.
 */
#include "core/design/app_theme.h"

namespace {

using C = ThemeColor;

// The role is used as an index without a bounds check, so it must be a real role and not `count`.
// Values are 0xAARRGGBB: an opaque colour needs the leading FF.
void set(ThemeColors& t, ThemeColor role, QRgb value) { t.values[size_t(role)] = value; }

// Brand colours and component colours are fixed by the brand. The roles marked "derived" were
// computed once from the brand colours with a tonal palette per key colour (CIE L*C*h: tone = L*,
// the key's hue and chroma kept, chroma reduced until the colour fits sRGB; the neutral palettes
// take the surface's hue at chroma 4 and 8) and picked at the Material 3 tones of each role.
// src/core/design/derive_colour_roles.py reproduces them; they are frozen here so that a theme
// never shifts between builds.
ThemeColors lightColors()
{
    // The table starts zeroed, so a role without a line below stays 0, which is transparent black,
    // and still compiles. A role added to TAVRIN_THEME_COLORS therefore needs a value both here
    // and in darkColors.
    ThemeColors t;
    set(t, C::primary, 0xFF2B382A);
    set(t, C::primaryContainer, 0xFFD7DCD3);
    set(t, C::secondary, 0xFF1F5F8B);
    set(t, C::secondaryContainer, 0xFFDCE4E9);
    set(t, C::tertiary, 0xFF5C5F5A);
    set(t, C::tertiaryContainer, 0xFFE4E2D8);
    set(t, C::error, 0xFFB3261E);
    set(t, C::surface, 0xFFF7F5EE);
    set(t, C::onSurface, 0xFF1E2A1E);
    // derived
    set(t, C::onPrimary, 0xFFFEFFFE);
    set(t, C::onPrimaryContainer, 0xFF131E11);
    set(t, C::onSecondary, 0xFFFFFFFF);
    set(t, C::onSecondaryContainer, 0xFF001E31);
    set(t, C::onTertiary, 0xFFFEFFFD);
    set(t, C::onTertiaryContainer, 0xFF1A1C18);
    set(t, C::onError, 0xFFFFFFFF);
    set(t, C::errorContainer, 0xFFFFDAD3);
    set(t, C::onErrorContainer, 0xFF390C00);
    set(t, C::surfaceVariant, 0xFFE7E2D3);
    set(t, C::onSurfaceVariant, 0xFF4A473A);
    set(t, C::outline, 0xFF7B776A);
    set(t, C::outlineVariant, 0xFFCAC6B8);
    set(t, C::surfaceContainerLowest, 0xFFFFFFFE);
    set(t, C::surfaceContainerLow, 0xFFF6F4EC);
    set(t, C::surfaceContainer, 0xFFF0EEE6);
    set(t, C::surfaceContainerHigh, 0xFFEAE8E0);
    set(t, C::surfaceContainerHighest, 0xFFE5E2DB);
    set(t, C::inverseSurface, 0xFF32302B);
    set(t, C::inverseOnSurface, 0xFFF3F1E9);
    set(t, C::inversePrimary, 0xFFBBCBB9);
    set(t, C::shadow, 0xFF000000);
    set(t, C::scrim, 0xFF000000);
    // components
    set(t, C::background, 0xFFF7F5EE);
    set(t, C::appBarBackground, 0xFFF7F5EE);
    set(t, C::card, 0xFFEDEAE0);
    set(t, C::cardBorder, 0x003D4A3B);  // none; the dark border's colour, transparent, so a switch fades it
    set(t, C::fieldFill, 0xFFEDEAE0);
    set(t, C::fieldBorder, 0xFF7F8479);
    set(t, C::divider, 0xFFDAD7CA);
    set(t, C::navigationBackground, 0xFFF7F5EE);
    set(t, C::navigationIndicator, 0xFFD7DCD3);
    set(t, C::textColor, 0xFF1A1C19);
    // The textColor entry equals AppTypography::textColor(false); the value is written in both
    // places, so change them together.
    return t;
}

// Sets the same roles as lightColors. Here cardBorder is opaque, to go with the border width of 1
// that AppTheme::dark sets.
ThemeColors darkColors()
{
    ThemeColors t;
    set(t, C::primary, 0xFFDEDAD0);
    set(t, C::primaryContainer, 0xFF3B4C39);
    set(t, C::secondary, 0xFF7FC4F5);
    set(t, C::secondaryContainer, 0xFF29383F);
    set(t, C::tertiary, 0xFFA8ADA4);
    set(t, C::tertiaryContainer, 0xFF33392F);
    set(t, C::error, 0xFFFF897D);
    set(t, C::surface, 0xFF1B241A);
    set(t, C::onSurface, 0xFFE6E3D9);
    // derived (see lightColors)
    set(t, C::onPrimary, 0xFF333028);
    set(t, C::onPrimaryContainer, 0xFFE6E2D8);
    set(t, C::onSecondary, 0xFF00344C);
    set(t, C::onSecondaryContainer, 0xFFC9E6FF);
    set(t, C::onTertiary, 0xFF2E322A);
    set(t, C::onTertiaryContainer, 0xFFDFE4DB);
    set(t, C::onError, 0xFF68000C);
    set(t, C::errorContainer, 0xFF871F20);
    set(t, C::onErrorContainer, 0xFFFFDAD5);
    set(t, C::surfaceVariant, 0xFF40493F);
    set(t, C::onSurfaceVariant, 0xFFBECABD);
    set(t, C::outline, 0xFF899487);
    set(t, C::outlineVariant, 0xFF40493F);
    set(t, C::surfaceContainerLowest, 0xFF091008);
    set(t, C::surfaceContainerLow, 0xFF191D18);
    set(t, C::surfaceContainer, 0xFF1D211C);
    set(t, C::surfaceContainerHigh, 0xFF272B26);
    set(t, C::surfaceContainerHighest, 0xFF313631);
    set(t, C::inverseSurface, 0xFFDEE4DD);
    set(t, C::inverseOnSurface, 0xFF2D322D);
    set(t, C::inversePrimary, 0xFF615E56);
    set(t, C::shadow, 0xFF000000);
    set(t, C::scrim, 0xFF000000);
    // components
    set(t, C::background, 0xFF1B241A);
    set(t, C::appBarBackground, 0xFF1B241A);
    set(t, C::card, 0xFF2B382A);
    set(t, C::cardBorder, 0xFF3D4A3B);
    set(t, C::fieldFill, 0xFF2B382A);
    set(t, C::fieldBorder, 0xFF7D8277);
    set(t, C::divider, 0xFF3D4A3B);
    set(t, C::navigationBackground, 0xFF1B241A);
    set(t, C::navigationIndicator, 0xFF3B4C39);
    set(t, C::textColor, 0xFFE6E6E6);
    return t;
}

}  // namespace

const char* themeColorName(ThemeColor role)
{
    // The list is expanded in the same order as the enum, each entry turned into a string, so
    // names[int(role)] is that role's own name.
    static const char* const names[] = {
#define TAVRIN_NAME_ENTRY(name) #name,
        TAVRIN_THEME_COLORS(TAVRIN_NAME_ENTRY)
#undef TAVRIN_NAME_ENTRY
    };
    const int index = int(role);
    // `count` and values cast from outside the enum give an empty string instead of a read past
    // the table.
    return index >= 0 && index < themeColorCount ? names[index] : "";
}

ThemeColors ThemeColors::lerp(const ThemeColors& other, double t) const
{
    ThemeColors result;
    // Each role is blended on its own with the same t, which is passed on unclamped. Only colours
    // are covered: the brightness flag, card border width and status colours belong to AppTheme.
    for (int i = 0; i < themeColorCount; ++i)
        result.values[i] = lerpRgb(values[i], other.values[i], t);
    return result;
}

AppTheme AppTheme::light()
{
    // The values follow the declaration order of AppTheme's fields: isDark, colors,
    // cardBorderWidth, statusExtension. Reordering those fields means reordering them here and in
    // dark().
    return AppTheme{false, lightColors(), 0, StatusColors::of(false)};
}

AppTheme AppTheme::dark()
{
    return AppTheme{true, darkColors(), 1, StatusColors::of(true)};
}

FieldBorder AppTheme::fieldBorder() const
{
    // Radius and width are the same in both themes; only the colour depends on the theme.
    return FieldBorder{ThemeShapes::fieldRadius, ThemeShapes::fieldBorderWidth, colors.rgba(ThemeColor::fieldBorder)};
}

FieldBorder AppTheme::focusedFieldBorder() const
{
    // Focus changes the width from 1 to 2 and the colour to primary, while the radius stays 8 so
    // the corners keep their shape.
    return FieldBorder{ThemeShapes::fieldRadius, ThemeShapes::fieldFocusedBorderWidth, colors.rgba(ThemeColor::primary)};
}

StatusColors statusColorsOf(const AppTheme& theme)
{
    // light() and dark() both fill the extension, so the fallback serves themes built another way:
    // a default-constructed AppTheme has isDark false and gets the light set.
    return theme.statusExtension ? *theme.statusExtension : StatusColors::of(theme.isDark);
}
