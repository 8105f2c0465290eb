#pragma once
// Hands an address to the desktop (dialler, messenger, mail program, browser). Tests replace it
// through urlLauncherProvider.

#include "core/di/container.h"

#include <QUrl>
#include <memory>

class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;
    // True when the desktop opened the address.
    virtual bool open(const QUrl& url) = 0;
};

// QDesktopServices: the user's default application for the address's scheme.
class DesktopUrlLauncher : public UrlLauncher {
public:
    bool open(const QUrl& url) override;
};

extern const di::Provider<std::shared_ptr<UrlLauncher>> urlLauncherProvider;
