#pragma once
// An asynchronous value as QML properties, and the binding that keeps one up to date with a
// provider. The failure's kind is named here, where the server's failures are known; the container
// itself knows nothing of them.

#include "core/di/container.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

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

    // The state view's phase of a screen that shows this read as it stands: "error" whenever the
    // last read failed (also over rows read before), then "empty" or "content" once a value is there
    // (a reload keeps it on screen), else "loading". `empty` is whether the value shows nothing.
    QString phase(bool empty = false) const;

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
