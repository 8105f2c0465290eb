/*
 * Keeps the container pointer on the QML engine as a dynamic property and reads it back from
 * there.
 */
#include "core/di/qml_bridge.h"

namespace di {

static const char* kContainerProperty = "_tavrinContainer";

void attachContainer(QQmlEngine* engine, Container* container)
{
    engine->setProperty(kContainerProperty, QVariant::fromValue(static_cast<QObject*>(container)));
}

Container* containerOf(const QObject* object)
{
    return containerOf(qmlEngine(object));
}

Container* containerOf(const QQmlEngine* engine)
{
    if (!engine)
        return nullptr;
    // An unset property gives an invalid variant, hence a null pointer, which qobject_cast passes
    // through.
    return qobject_cast<Container*>(engine->property(kContainerProperty).value<QObject*>());
}

}  // namespace di
