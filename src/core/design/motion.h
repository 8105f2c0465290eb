#pragma once
// The motion rules of the kit: durations, the reduced-motion switch and the small computations
// of the animated views, kept here so that tests can check them.

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace desktop {
class SettingsSource;
}

namespace motion {

inline constexpr int entranceMs = 300;
inline constexpr int entranceStepMs = 20;
inline constexpr int entranceMaxSteps = 6;
inline constexpr int counterMs = 420;
inline constexpr int pressMs = 100;
inline constexpr int busyCycleMs = 1400;
inline constexpr int iconFillMs = 200;
inline constexpr int themeSwitchMs = 200;
inline constexpr int illustrationMs = 500;
// A page arriving on a stack: it slides a quarter of its width and fades in.
inline constexpr int pageArrivalMs = 450;
inline constexpr double pageArrivalShift = 0.25;
inline constexpr double pressedScale = 0.97;

// The duration, or zero when reduced motion is asked for.
constexpr int motionOf(bool reducedMotion, int ms) { return reducedMotion ? 0 : ms; }

// Wait before an item of a list enters: 20 ms per position, at most six positions.
int entranceDelayMs(int index);

// Opacity of busy dot `dot` (0..2) at cycle value t (0..1): a wave from the first dot to the last.
double busyDotOpacity(double t, int dot);

// What AnimatedCounter shows for a number: rounded to the nearest integer, plain digits, no grouping.
QString counterText(double shown);
QString counterText(const std::optional<double>& shown, const QString& placeholder);

// Swipe-to-complete background: the fill's and the icon's opacity for a progress (clamped to 0..1).
double swipeFillOpacity(double progress);
double swipeIconOpacity(double progress);

// Whether GNOME's "enable-animations" (also honoured by most other desktops' settings bridges) asks
// for reduced motion; nullopt for a value that is not a boolean.
std::optional<bool> reducedMotionOfAnimations(const QVariant& enableAnimations);
// Asks `source` whether the desktop wants no animations and calls `apply` with the answer when it
// arrives, unless `context` is gone first; where nothing can be read, `apply` is not called (no
// reduced motion).
void askDesktopForReducedMotion(desktop::SettingsSource& source, QObject* context, std::function<void(bool)> apply);
// Dev builds may force the answer with TAVRIN_REDUCED_MOTION=1 (or 0); nullopt when unset.
std::optional<bool> reducedMotionOverride();

}  // namespace motion
