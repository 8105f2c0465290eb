#pragma once
// The light and dark themes: Material 3 colour roles from the brand colours, the component
// colours shared by both themes' overrides, and the status colours carried as an extension.

#include "core/design/status_colors.h"

#include <QColor>

#include <array>
#include <optional>

// Every colour a theme holds, in one list so that the QML theme, the interpolation during a theme
// switch and the tests walk the same table.
#define TAVRIN_THEME_COLORS(X)                                                                     \
    X(primary) X(onPrimary) X(primaryContainer) X(onPrimaryContainer)                              \
    X(secondary) X(onSecondary) X(secondaryContainer) X(onSecondaryContainer)                      \
    X(tertiary) X(onTertiary) X(tertiaryContainer) X(onTertiaryContainer)                          \
    X(error) X(onError) X(errorContainer) X(onErrorContainer)                                      \
    X(surface) X(onSurface) X(surfaceVariant) X(onSurfaceVariant)                                  \
    X(outline) X(outlineVariant)                                                                   \
    X(surfaceContainerLowest) X(surfaceContainerLow) X(surfaceContainer)                           \
    X(surfaceContainerHigh) X(surfaceContainerHighest)                                             \
    X(inverseSurface) X(inverseOnSurface) X(inversePrimary) X(shadow) X(scrim)                     \
    X(background) X(appBarBackground) X(card) X(cardBorder) X(fieldFill) X(fieldBorder)            \
    X(divider) X(navigationBackground) X(navigationIndicator) X(textColor)

enum class ThemeColor {
#define TAVRIN_ENUM_ENTRY(name) name,
    TAVRIN_THEME_COLORS(TAVRIN_ENUM_ENTRY)
#undef TAVRIN_ENUM_ENTRY
        count
};

inline constexpr int themeColorCount = int(ThemeColor::count);

// The role's name as QML reads it from Theme ("primary", "onSurfaceVariant", ...).
const char* themeColorName(ThemeColor role);

struct ThemeColors {
    std::array<QRgb, themeColorCount> values{};

    QColor operator[](ThemeColor role) const { return QColor::fromRgba(values[size_t(role)]); }
    QRgb rgba(ThemeColor role) const { return values[size_t(role)]; }
    ThemeColors lerp(const ThemeColors& other, double t) const;
    bool operator==(const ThemeColors&) const = default;
};

// Sizes of the component overrides; the same in both themes.
struct ThemeShapes {
    static constexpr int cardRadius = 12;
    static constexpr int buttonRadius = 8;
    static constexpr int buttonMinHeight = 48;
    static constexpr int buttonPaddingX = 24;
    static constexpr int fieldRadius = 8;
    static constexpr int fieldPaddingX = 16;
    static constexpr int fieldPaddingY = 12;
    static constexpr int fieldBorderWidth = 1;
    static constexpr int fieldFocusedBorderWidth = 2;
    static constexpr int sheetRadius = 16;
    static constexpr int dialogRadius = 16;
    static constexpr int snackBarRadius = 8;
    static constexpr int chipRadius = 8;
    static constexpr int navigationBarHeight = 72;
    static constexpr int navigationIndicatorRadius = 8;
    static constexpr int dividerThickness = 1;
};

struct FieldBorder {
    int radius = ThemeShapes::fieldRadius;
    int width = ThemeShapes::fieldBorderWidth;
    QRgb color = 0;
    bool operator==(const FieldBorder&) const = default;
};

struct AppTheme {
    bool isDark = false;
    ThemeColors colors;
    int cardBorderWidth = 0;                    // 1 in the dark theme, drawn inside the edge
    std::optional<StatusColors> statusExtension;

    static AppTheme light();
    static AppTheme dark();
    static AppTheme of(bool dark) { return dark ? AppTheme::dark() : light(); }

    // The resting and enabled border of text fields.
    FieldBorder fieldBorder() const;
    FieldBorder focusedFieldBorder() const;
};

// The theme's status colours, or those of its brightness when it carries none.
StatusColors statusColorsOf(const AppTheme& theme);
