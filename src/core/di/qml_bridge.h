#pragma once
// How view models reach the container and show an asynchronous value to QML.

#include "core/api/frappe_exception.h"
#include "core/di/container.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace di {

// The container that serves QML objects created by this engine.
void attachContainer(QQmlEngine* engine, Container* container);
// The container of the engine that created `object`; null outside an engine.
Container* containerOf(const QObject* object);
// The container attached to `engine`; null when none is.
Container* containerOf(const QQmlEngine* engine);

}  // namespace di

// The three states of an asynchronous value as QML properties. Error text and kind are kept
// apart so the error view can choose its own title.
class AsyncState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by a view model")
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool hasValue READ hasValue NOTIFY changed)
    Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString errorKind READ errorKind NOTIFY changed)
public:
    using QObject::QObject;

    bool loading() const { return m_loading; }
    bool hasValue() const { return m_hasValue; }
    bool hasError() const { return m_hasError; }
    QString error() const { return m_error; }
    // "network", "auth", "validation", "permission", "notFound", "conflict", "server" or "other".
    QString errorKind() const { return m_errorKind; }

    template <class T>
    void set(const di::AsyncValue<T>& value)
    {
        apply(value.isLoading(), value.hasValue(), value.hasError() ? value.error() : nullptr);
    }
    void apply(bool loading, bool hasValue, const std::exception_ptr& error);

    static QString kindName(const std::exception_ptr& error);

Q_SIGNALS:
    void changed();

private:
    bool m_loading = true;
    bool m_hasValue = false;
    bool m_hasError = false;
    QString m_error;
    QString m_errorKind;
};

namespace di {

// Mirrors an asynchronous provider into `state` and hands each new data to `onValue`.
template <class P, class F>
Subscription bindAsync(Container& container, const P& provider, AsyncState* state, F onValue)
{
    return container.listen(
        provider,
        [state, onValue](const auto&, const auto& next) {
            state->set(next);
            if (next.hasValue())
                onValue(*next.value());
        },
        true);
}

}  // namespace di
