// Developer aid: loads a QML component in a window of the given size and saves it as a PNG.
#include "core/design/app_fonts.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>
#include <cstdio>

// Loads one QML component from the command line, waits for it to draw, and saves the window as an
// image. The module is linked in statically, so without this import the engine could not find its
// types. The exit code is 0 for a saved picture, 1 for a failed load or save, and 2 for missing
// arguments.
Q_IMPORT_QML_PLUGIN(TavrinPlugin)

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 5) {
        std::fprintf(stderr, "usage: qml_grab <qrc url> <out.png> <width> <height> [light|dark] [popups]\n");
        return 2;
    }
    QQuickStyle::setStyle(QStringLiteral("Material"));
    registerAppFonts();
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine, QUrl(QString::fromLocal8Bit(argv[1])), QQmlComponent::PreferSynchronous);
    // PreferSynchronous is only a preference, so events are processed until loading ends one way
    // or the other.
    while (component.isLoading())
        QCoreApplication::processEvents();
    if (!component.isReady()) {
        std::fprintf(stderr, "status %d: %s\n", int(component.status()), qPrintable(component.errorString()));
        return 1;
    }
    const bool dark = argc > 5 && QByteArray(argv[5]) == "dark";
    QVariantMap initial{{QStringLiteral("dark"), dark}};
    // Passed only on request, because a component without a showPopups property would report an
    // error for it. "dark" is always passed.
    if (argc > 6 && QByteArray(argv[6]) == "popups")
        initial.insert(QStringLiteral("showPopups"), true);
    QObject* object = component.createWithInitialProperties(initial);
    if (!object) {
        for (const auto& error : component.errors())
            std::fprintf(stderr, "%s\n", qPrintable(error.toString()));
        return 1;
    }
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item) {
        std::fprintf(stderr, "not an item\n");
        return 1;
    }
    QQuickWindow window;
    window.resize(QString::fromLocal8Bit(argv[3]).toInt(), QString::fromLocal8Bit(argv[4]).toInt());
    item->setParentItem(window.contentItem());
    item->setWidth(window.width());
    item->setHeight(window.height());
    window.show();
    const QString out = QString::fromLocal8Bit(argv[2]);
    // Gives the scene 1.5 seconds to render and settle before the grab.
    QTimer::singleShot(1500, &app, [&] {
        const bool ok = window.grabWindow().save(out);
        app.exit(ok ? 0 : 1);
    });
    return app.exec();
}
