#pragma once
// An asynchronous value as QML properties, and the binding that keeps one up to date with a
// provider. The failure's kind is named here, where the server's failures are known; the container
// itself knows nothing of them.

#include "core/di/container.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The three states of an asynchronous value as QML properties. Error text and kind are kept
// apart so the error view can choose its own title. `decide` is the one rule by which every screen
// and block picks the state its StateView shows.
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
    // What a screen or a block knows when it picks the state it shows. A view model passes what it
    // holds: a screen whose reload shows the placeholder has no value on hand while it reads, one
    // that keeps its rows has them; one that combines two reads passes what both give.
    struct Facts {
        // Something was asked for (a search with a query, a block that was opened); else "start".
        bool asked = true;
        // A read runs.
        bool loading = false;
        // A value to show is on hand: read now, or kept from before while it is read again.
        bool hasValue = false;
        // The last read failed.
        bool hasError = false;
        // The value on hand shows nothing.
        bool empty = false;
        // A failed read over a value on hand leaves the value on screen (the page tells of the
        // failure itself); a read that never gave one still shows the error.
        bool keepsShownData = false;
        // The read that runs is the user's retry ("Try again", a refresh) of what shows now.
        bool retrying = false;
        // The error view shows now.
        bool showsError = false;
        // A failure lets the value read before go: a read that follows it shows the placeholder
        // until its answer, never data from before the failure.
        bool failureDropsValue = false;
    };

    // The state view's phase: "start", "loading", "error", "empty" or "content", and no other.
    // The error view stays until the retry answers: neither the placeholder nor data from before
    // the failure replaces it while the user's retry runs.
    static QString decide(const Facts& facts);

    // The facts of an asynchronous value as the container holds it (the value kept while reloading).
    template <class T>
    static Facts factsOf(const di::AsyncValue<T>& value, bool empty = false)
    {
        return {.loading = value.isLoading(), .hasValue = value.hasValue(), .hasError = value.hasError(), .empty = empty};
    }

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
    QString phase(bool empty = false) const { return decide(facts(empty)); }
    // This read's facts, for a screen that adds what it knows to them.
    Facts facts(bool empty = false) const
    {
        return {.loading = m_loading, .hasValue = m_hasValue, .hasError = m_hasError, .empty = empty};
    }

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
