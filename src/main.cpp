#include "app/startup.h"

#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(TavrinPlugin)

int main(int argc, char** argv)
{
    AppConfig config{QStringLiteral(TAVRIN_BASE_URL), QStringLiteral(TAVRIN_ENV)};
    // The stand-in build may be pointed at another stand-in (the end-to-end tests start their own).
    if (config.isDev()) {
        for (int i = 1; i < argc; ++i) {
            const QString arg = QString::fromLocal8Bit(argv[i]);
            if (arg.startsWith(QLatin1String("--base-url=")))
                config.baseUrl = arg.mid(11);
        }
    }
    return runApplication(argc, argv, config);
}
