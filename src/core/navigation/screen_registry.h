#pragma once
// Finds the QML file that shows a screen: any "<Screen>.qml" of the application's QML module.
// Screens of later work that do not exist yet show the placeholder page.

#include <QString>
#include <QUrl>

namespace screens {

// The URL of "<screen>.qml" in the module, or the placeholder page's URL when there is none.
QUrl urlFor(const QString& screen);
// Whether the module holds "<screen>.qml".
bool exists(const QString& screen);
QUrl placeholderUrl();
// The shell around the branches: the adaptive shell once it exists, else the plain frame.
QUrl shellUrl();

}  // namespace screens
