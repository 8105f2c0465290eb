#pragma once
// Short notices at the bottom of the window and the destructive confirmation. A notice replaces the
// one on screen at once, except a queued one (`showQueued`), which waits until the notice showing
// has gone. One notice host per window, made the first time anything in that window shows a notice.
//
// QML: `AppFeedback.showDone(text)`, `AppFeedback.showQueued(text)`, `AppFeedback.showFailure(error,
// kind)` (an `AsyncState`'s `error` and `errorKind`), `AppFeedback.showUndoable(text, onAction, label)` and
// `AppFeedback.showConfirmDialog(title, message, confirmLabel)`, a promise of true or false.

#include "core/presentation/failure_text.h"  // errorMessageOf, the text of a failure notice
#include "l10n/app_localizations.h"

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <exception>

class AppFeedbackAttached : public QObject {
    Q_OBJECT
public:
    explicit AppFeedbackAttached(QObject* attachee) : QObject(attachee), m_attachee(attachee) {}

    Q_INVOKABLE void showDone(const QString& message);
    Q_INVOKABLE void showQueued(const QString& message);
    Q_INVOKABLE void showFailure(const QString& error, const QString& kind = {});
    Q_INVOKABLE void showUndoable(const QString& message, const QJSValue& onAction, const QString& actionLabel);
    Q_INVOKABLE QJSValue showConfirmDialog(const QString& title, const QString& message, const QString& confirmLabel);

private:
    QObject* m_attachee;
};

class AppFeedback : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Use the attached form: AppFeedback.showDone(text)")
    QML_ATTACHED(AppFeedbackAttached)
public:
    static AppFeedbackAttached* qmlAttachedProperties(QObject* object) { return new AppFeedbackAttached(object); }

    // For C++ view models: the notice host of the window `context` is shown in.
    static void showDone(QObject* context, const QString& message);
    // A plain notice that waits until the notice on screen (and any queued before it) has gone.
    static void showQueued(QObject* context, const QString& message);
    static void showFailure(QObject* context, const std::exception_ptr& error);
    // The window's notice host (made on first use); null when `context` is in no window yet.
    static QQuickItem* hostOf(QObject* context);
};
