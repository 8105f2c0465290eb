#pragma once
// QML singleton `Motion`: the kit's durations and the reduced-motion switch.

#include "core/design/motion.h"

#include <QObject>
#include <QQmlEngine>

class MotionSingleton : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Motion)
    QML_SINGLETON
    Q_PROPERTY(bool reducedMotion READ reducedMotion WRITE setReducedMotion NOTIFY reducedMotionChanged)
    Q_PROPERTY(int entrance READ entrance NOTIFY reducedMotionChanged)
    Q_PROPERTY(int counter READ counter NOTIFY reducedMotionChanged)
    Q_PROPERTY(int press READ press NOTIFY reducedMotionChanged)
    Q_PROPERTY(int busyCycle READ busyCycle NOTIFY reducedMotionChanged)
    Q_PROPERTY(int iconFill READ iconFill NOTIFY reducedMotionChanged)
    Q_PROPERTY(int themeSwitch READ themeSwitch NOTIFY reducedMotionChanged)
    Q_PROPERTY(int illustration READ illustration NOTIFY reducedMotionChanged)
    Q_PROPERTY(int pageArrival READ pageArrival NOTIFY reducedMotionChanged)
    Q_PROPERTY(double pageArrivalShift READ pageArrivalShift CONSTANT)
    Q_PROPERTY(double pressedScale READ pressedScale CONSTANT)
public:
    // The one switch of the process; the theme's colour animation reads it too.
    static MotionSingleton* instance();
    static MotionSingleton* create(QQmlEngine* engine, QJSEngine*);

    bool reducedMotion() const { return m_reduced; }
    void setReducedMotion(bool reduced);
    // The desktop's preference, which arrives after start-up has gone on: it counts only while
    // nothing set the switch, so the developer override and a test's setting stand.
    void takeDesktopAnswer(bool reduced);

    // The duration, or zero with reduced motion. For handlers: a binding does not see a later
    // change of `reducedMotion` through a call, so bindings write `Motion.reducedMotion ? 0 : ms`
    // or use the named durations below.
    Q_INVOKABLE int motionOf(int ms) const { return motion::motionOf(m_reduced, ms); }
    Q_INVOKABLE int entranceDelay(int index) const { return motion::entranceDelayMs(index); }
    Q_INVOKABLE double busyDotOpacity(double t, int dot) const { return motion::busyDotOpacity(t, dot); }
    Q_INVOKABLE double swipeFillOpacity(double progress) const { return motion::swipeFillOpacity(progress); }
    Q_INVOKABLE double swipeIconOpacity(double progress) const { return motion::swipeIconOpacity(progress); }

    int entrance() const { return motionOf(motion::entranceMs); }
    int counter() const { return motionOf(motion::counterMs); }
    int press() const { return motionOf(motion::pressMs); }
    int busyCycle() const { return motion::busyCycleMs; }
    int iconFill() const { return motionOf(motion::iconFillMs); }
    int themeSwitch() const { return motionOf(motion::themeSwitchMs); }
    int illustration() const { return motionOf(motion::illustrationMs); }
    int pageArrival() const { return motionOf(motion::pageArrivalMs); }
    double pageArrivalShift() const { return motion::pageArrivalShift; }
    double pressedScale() const { return motion::pressedScale; }

Q_SIGNALS:
    void reducedMotionChanged();

private:
    MotionSingleton();
    void apply(bool reduced);
    bool m_reduced = false;
    bool m_setInApp = false;
};
