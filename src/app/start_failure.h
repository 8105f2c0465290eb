#pragma once
// The window shown when the app cannot start (a preferences location that cannot be opened): the
// reason in words, and a button that closes it. A line on a terminal nobody sees is no message.

#include <QString>

class QQmlApplicationEngine;
class QQuickWindow;

// Loads the window into `engine` in the language of `locale` (English when it is not one of the
// app's) and returns it; null when it could not be made.
QQuickWindow* showStartFailure(QQmlApplicationEngine& engine, const QString& reason, const QString& locale);
