#pragma once
// How QML objects reach the container: the engine carries it.

#include "core/di/container.h"

#include <QQmlEngine>

namespace di {

// The container that serves QML objects created by this engine.
void attachContainer(QQmlEngine* engine, Container* container);
// The container of the engine that created `object`; null outside an engine.
Container* containerOf(const QObject* object);
// The container attached to `engine`; null when none is.
Container* containerOf(const QQmlEngine* engine);

}  // namespace di
