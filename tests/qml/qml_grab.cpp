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

Q_IMPORT_QML_PLUGIN(TavrinPlugin)

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 5) {
        std::fprintf(stderr, "usage: qml_grab <qrc url> <out.png> <width> <height> [dark]\n");
        return 2;
    }
    QQuickStyle::setStyle(QStringLiteral("Material"));
    registerAppFonts();
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine, QUrl(QString::fromLocal8Bit(argv[1])));
    const bool dark = argc > 5 && QByteArray(argv[5]) == "dark";
    QObject* object = component.createWithInitialProperties({{QStringLiteral("dark"), dark}});
    if (!object) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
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
    QTimer::singleShot(1500, &app, [&] {
        const bool ok = window.grabWindow().save(out);
        app.exit(ok ? 0 : 1);
    });
    return app.exec();
}
