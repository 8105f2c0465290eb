#pragma once
// The five status tones and their colours. Everything that colours a status (chips, tiles,
// banners, figures) takes its colour from here through a tone, never by naming a colour.

#include <QColor>
#include <QString>

#include <array>
#include <optional>

enum class StatusIntent { success, warning, danger, info, neutral };

inline constexpr int statusIntentCount = 5;

// "success", "warning", ...; the form view models hand to QML.
QString statusIntentName(StatusIntent intent);
// Reads a name or an index ("2", 2 as text) back; unknown text gives no tone.
std::optional<StatusIntent> statusIntentFromName(const QString& name);

// ARGB interpolation of each channel, rounded to the nearest step; t outside 0..1 is clamped.
QRgb lerpRgb(QRgb a, QRgb b, double t);

struct StatusColors {
    std::array<QRgb, statusIntentCount> colors{};  // in the order of StatusIntent

    QColor color(StatusIntent intent) const { return QColor::fromRgba(colors[size_t(intent)]); }

    static StatusColors of(bool dark);
    // Each slot moves towards the other's colour of the same slot; without another set this one
    // stays as it is, so a theme that lost its extension still animates from something sane.
    StatusColors lerp(const std::optional<StatusColors>& other, double t) const;

    bool operator==(const StatusColors&) const = default;
};
