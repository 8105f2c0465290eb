/*
 * Reads the developer arguments into a plain struct and later applies the window size from it;
 * arguments it does not know are passed over silently.
 */
#include "core/navigation/dev_navigation.h"

#include "core/logging/log_categories.h"

#include <QDebug>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QRegularExpression>

DevNavigationArgs parseDevNavigationArgs(const QStringList& arguments)
{
    DevNavigationArgs out;
    static const QRegularExpression sizePattern(QStringLiteral("^(\\d{2,5})x(\\d{2,5})$"));
    for (const QString& arg : arguments) {
        if (arg == QLatin1String("--gallery")) {
            out.gallery = true;
        } else if (arg.startsWith(QLatin1String("--size="))) {
            // mid(7) drops "--size=", so "--size=400x800" gives 400 by 800, while "9x800" fails
            // because each side needs two to five digits. A later valid size replaces an earlier
            // one.
            const auto m = sizePattern.match(arg.mid(7));
            if (m.hasMatch())
                out.size = QSize(m.captured(1).toInt(), m.captured(2).toInt());
            else
                qCWarning(logNavigation) << "--size must look like 400x800:" << arg.mid(7);
        }
    }
    return out;
}

void applyDevSize(QQmlApplicationEngine& engine, const DevNavigationArgs& args)
{
    if (!args.size)
        return;
    for (QObject* root : engine.rootObjects()) {
        if (auto* window = qobject_cast<QQuickWindow*>(root))
            window->resize(*args.size);
    }
}
