#include "core/design/motion_singleton.h"

#include "core/config/config_providers.h"
#include "core/di/qml_bridge.h"
#include "core/platform/desktop_settings_source.h"

#include <QCoreApplication>

MotionSingleton::MotionSingleton()
{
    // Asked, not awaited: until the desktop answers (within the first frames), motion is on.
    motion::askDesktopForReducedMotion(*desktop::systemSettingsSource(), this,
                                       [this](bool reduced) { takeDesktopAnswer(reduced); });
}

MotionSingleton* MotionSingleton::instance()
{
    static MotionSingleton* the = [] {
        auto* m = new MotionSingleton;
        // Lives as long as the application; engines only borrow it.
        if (QCoreApplication::instance())
            m->setParent(QCoreApplication::instance());
        return m;
    }();
    return the;
}

MotionSingleton* MotionSingleton::create(QQmlEngine* engine, QJSEngine*)
{
    auto* m = instance();
    QQmlEngine::setObjectOwnership(m, QQmlEngine::CppOwnership);
    // The developer override only counts in the dev build, so a stray variable on a user's
    // desktop cannot change what the product does.
    try {
        if (auto* container = di::containerOf(engine); container && container->read(appConfigProvider).isDev()) {
            if (const auto forced = motion::reducedMotionOverride())
                m->setReducedMotion(*forced);
        }
    } catch (...) {
        // No configuration in this engine (a tool or a test): the desktop's answer stands.
    }
    return m;
}

void MotionSingleton::setReducedMotion(bool reduced)
{
    m_setInApp = true;
    apply(reduced);
}

void MotionSingleton::takeDesktopAnswer(bool reduced)
{
    if (!m_setInApp)
        apply(reduced);
}

void MotionSingleton::apply(bool reduced)
{
    if (reduced == m_reduced)
        return;
    m_reduced = reduced;
    Q_EMIT reducedMotionChanged();
}
