#include "app/startup.h"

#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(TavrinPlugin)

int main(int argc, char** argv)
{
    return runApplication(argc, argv, AppConfig{QStringLiteral(TAVRIN_BASE_URL), QStringLiteral(TAVRIN_ENV)});
}
