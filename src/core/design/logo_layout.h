#pragma once
// Which brand image AppLogo shows. QML: `AppLogo { layout: LogoLayout.Lockup }`.

#include <QObject>
#include <QQmlEngine>

namespace LogoLayouts {
Q_NAMESPACE
QML_NAMED_ELEMENT(LogoLayout)

enum Layout {
    Mark = 0,    // the mark alone, 452 x 591
    Lockup = 1,  // mark and name side by side, 528 x 193 (as wide as the name, so it centres)
};
Q_ENUM_NS(Layout)

// Aspect ratios of the brand images (width / height); other artwork needs these changed with it.
inline constexpr double markAspect = 452.0 / 591.0;
inline constexpr double lockupAspect = 528.0 / 193.0;

}  // namespace LogoLayouts
