/*
 * Opens addresses through QDesktopServices, passing its answer back unchanged, and makes that
 * launcher the default value of urlLauncherProvider.
 */
#include "core/contact/url_launcher.h"

#include <QDesktopServices>

bool DesktopUrlLauncher::open(const QUrl& url) { return QDesktopServices::openUrl(url); }

constinit const di::Provider<std::shared_ptr<UrlLauncher>> urlLauncherProvider(
    u"urlLauncherProvider",
    [](di::Ref) -> std::shared_ptr<UrlLauncher> { return std::make_shared<DesktopUrlLauncher>(); });
