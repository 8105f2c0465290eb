#pragma once
// Finds the QML file that shows a screen: any "<Screen>.qml" of the application's QML module.
// Screens of later work that do not exist yet show the placeholder page.

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace screens {

// The URL of "<screen>.qml" in the module, or the placeholder page's URL when there is none.
QUrl urlFor(const QString& screen);
// Whether the module holds "<screen>.qml".
bool exists(const QString& screen);
QUrl placeholderUrl();
// The shell around the branches: the adaptive shell once it exists, else the plain frame.
QUrl shellUrl();

}  // namespace screens

// The same index for QML: a frame that holds other screens (the operations tabs) finds them by name
// as the router does, so a screen added later shows there without a change to the frame.
//     NamedScreen { screen: "WarehouseScreen" }   // or Screens.urlFor("WarehouseScreen")
class Screens : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE static QUrl urlFor(const QString& screen) { return screens::urlFor(screen); }
    Q_INVOKABLE static bool exists(const QString& screen) { return screens::exists(screen); }
    Q_INVOKABLE static QUrl placeholderUrl() { return screens::placeholderUrl(); }
};
