/*
 * Passes notices and confirmations to a QML host item that belongs to the caller's window. A call
 * looks up the window from its context object, hostOf finds or makes the host there, and the call
 * then runs one of the host's QML functions by name. Errors are first turned into text in the
 * caller's language, or English if none is found. Without a host the call is logged and dropped.
 */
#include "core/design/widgets/app_feedback.h"

#include "core/api/frappe_exception.h"
#include "core/logging/log_categories.h"

#include <QDebug>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>

namespace {

// A dynamic property on the window itself holds the host, so no separate table of windows has to
// be kept.
constexpr char kHostProperty[] = "_tavrinNoticeHost";

QQuickWindow* windowOf(QObject* context)
{
    // Starts at the context and climbs its QObject parents. An item already in a scene knows its
    // window, even if the parent chain would not reach one.
    for (QObject* o = context; o; o = o->parent()) {
        if (auto* window = qobject_cast<QQuickWindow*>(o))
            return window;
        if (auto* item = qobject_cast<QQuickItem*>(o); item && item->window())
            return item->window();
    }
    return nullptr;
}

std::shared_ptr<const AppLocalizations> localizationsOf(QObject* context)
{
    try {
        if (auto l10n = AppLocalizations::of(context))
            return l10n;
    } catch (const std::exception&) {
        // A component test without a container: English, like `L`.
    }
    return lookupAppLocalizations(QStringLiteral("en"));
}

void invoke(QObject* context, const char* method, const QVariantList& args)
{
    QQuickItem* host = AppFeedback::hostOf(context);
    if (!host) {
        qCWarning(logDesign) << "No window to show a notice in:" << args.value(0).toString();
        return;
    }
    // QML functions take untyped parameters as QVariant, and the number passed must match: one for
    // queueNotice, three for showNotice.
    switch (args.size()) {
    case 1: QMetaObject::invokeMethod(host, method, Q_ARG(QVariant, args[0])); break;
    case 3: QMetaObject::invokeMethod(host, method, Q_ARG(QVariant, args[0]), Q_ARG(QVariant, args[1]), Q_ARG(QVariant, args[2])); break;
    default: break;
    }
}

}  // namespace

QQuickItem* AppFeedback::hostOf(QObject* context)
{
    QQuickWindow* window = windowOf(context);
    if (!window)
        return nullptr;
    if (auto* host = window->property(kHostProperty).value<QQuickItem*>())
        return host;
    // A C++ view model may belong to no engine; the first item in the window then lends its own.
    QQmlEngine* engine = qmlEngine(context);
    if (!engine) {
        if (auto* root = qobject_cast<QQuickItem*>(window->contentItem()->childItems().value(0)))
            engine = qmlEngine(root);
    }
    if (!engine)
        return nullptr;
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/Tavrin/core/design/widgets/NoticeHost.qml")));
    auto* host = qobject_cast<QQuickItem*>(component.beginCreate(engine->rootContext()));
    if (!host) {
        qCWarning(logDesign) << "Notice host:" << component.errorString();
        return nullptr;
    }
    // Parented between beginCreate and completeCreate, so the host is already in the window when
    // its Component.onCompleted runs. The QObject parent owns it, the item parent shows it.
    host->setParent(window->contentItem());
    host->setParentItem(window->contentItem());
    component.completeCreate();
    window->setProperty(kHostProperty, QVariant::fromValue(static_cast<QQuickItem*>(host)));
    return host;
}

void AppFeedback::showDone(QObject* context, const QString& message)
{
    invoke(context, "showNotice", {message, QString(), QVariant()});
}

void AppFeedback::showQueued(QObject* context, const QString& message)
{
    invoke(context, "queueNotice", {message});
}

void AppFeedback::showFailure(QObject* context, const std::exception_ptr& error)
{
    showDone(context, errorMessageOf(error, *localizationsOf(context)));
}

void AppFeedbackAttached::showDone(const QString& message) { AppFeedback::showDone(m_attachee, message); }

void AppFeedbackAttached::showQueued(const QString& message) { AppFeedback::showQueued(m_attachee, message); }

void AppFeedbackAttached::showFailure(const QString& error, const QString& kind)
{
    AppFeedback::showDone(m_attachee, errorMessageOf(error, kind, *localizationsOf(m_attachee)));
}

void AppFeedbackAttached::showUndoable(const QString& message, const QJSValue& onAction, const QString& actionLabel)
{
    invoke(m_attachee, "showNotice", {message, actionLabel, QVariant::fromValue(onAction)});
}

QJSValue AppFeedbackAttached::showConfirmDialog(const QString& title, const QString& message, const QString& confirmLabel)
{
    QQuickItem* host = AppFeedback::hostOf(m_attachee);
    // The caller then gets undefined, not a promise.
    if (!host) {
        qCWarning(logDesign) << "No window to ask in:" << title;
        return {};
    }
    QVariant promise;
    QMetaObject::invokeMethod(host, "confirm", Q_RETURN_ARG(QVariant, promise), Q_ARG(QVariant, title),
                              Q_ARG(QVariant, message), Q_ARG(QVariant, confirmLabel));
    return promise.value<QJSValue>();
}
