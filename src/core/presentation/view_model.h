#pragma once
// The base of every view model that QML creates inside a screen. It finds the container through
// the engine once the component is complete (tests call `attach`), follows providers for as long
// as it lives, and runs actions so that nothing a provider or a coroutine throws reaches QML:
//
//   class ProfileViewModel : public ViewModel {
//       Q_OBJECT
//       QML_ELEMENT
//       Q_PROPERTY(QString user READ user NOTIFY changed)
//   public:
//       explicit ProfileViewModel(QObject* parent = nullptr) : ViewModel(logProfile, parent) {}
//       Q_INVOKABLE void signOut() {
//           launch("Sign-out", [](di::Container& c) { return c.notifier(sessionProvider)->signOut(); });
//       }
//   protected:
//       void started() override {
//           follow(sessionProvider, [this](const di::AsyncValue<Session>& s) { ... Q_EMIT changed(); });
//       }
//   };
//
// Without a container (a component test that installs none) the view model keeps its start values
// and its actions do nothing.

#include "core/di/container.h"
#include "core/di/qml_bridge.h"
#include "core/presentation/async_state.h"
#include "core/logging/start_detached.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QSet>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <vector>

class ViewModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ANONYMOUS
public:
    explicit ViewModel(LogCategory category, QObject* parent = nullptr);
    ~ViewModel() override;

    // The container to work with; QML view models find theirs through their engine. Only the first
    // call counts; null means none.
    void attach(di::Container* container);

    void classBegin() override {}
    void componentComplete() override;

protected:
    // A text for QML, or null when there is none (the screen then leaves its row out).
    static QVariant optional(const std::optional<QString>& value) { return value ? QVariant(*value) : QVariant(); }

    // Called once, after `attach`, with or without a container: follow providers, set start values.
    // A failure is logged and leaves the start values.
    virtual void started() {}

    di::Container* container() const { return m_container; }
    LogCategory category() const { return m_category; }

    // Calls `onChange(next)` with the provider's value now and at each change, for the view model's
    // life. False (and logged) when the provider cannot be built or there is no container.
    template <class P, class F>
    bool follow(const P& provider, F onChange, bool fireImmediately = true)
    {
        di::Subscription subscription = subscribe(provider, std::move(onChange), fireImmediately);
        if (!subscription.isOpen())
            return false;
        m_subscriptions.push_back(std::move(subscription));
        return true;
    }

    // The same for a view model that follows a provider only for a while (its scope may change):
    // the caller keeps the subscription. Closed (and logged) when the provider cannot be built.
    template <class P, class F>
    di::Subscription subscribe(const P& provider, F onChange, bool fireImmediately = true)
    {
        di::Subscription subscription;
        if (m_container)
            guarded("Not followed", [&] {
                subscription = m_container->listen(
                    provider, [onChange](const auto&, const auto& next) { onChange(next); }, fireImmediately);
            });
        return subscription;
    }

    // Mirrors an asynchronous provider into `state` and hands each new data to `onValue`.
    template <class P, class F>
    bool mirror(const P& provider, AsyncState* state, F onValue)
    {
        if (!m_container)
            return false;
        return guarded("Not mirrored", [&] { m_subscriptions.push_back(di::bindAsync(*m_container, provider, state, onValue)); });
    }

    // Runs a synchronous action on the container; a failure is logged as "<what>: <text>". False
    // when it failed or there is no container.
    bool act(const char* what, const std::function<void(di::Container&)>& action);

    // Starts a coroutine that nobody awaits, made from the container of this moment; see
    // startDetached. Does nothing without a container.
    void launch(const char* what, std::function<QCoro::Task<void>(di::Container&)> work);

    using Work = std::function<QCoro::Task<void>(di::Container&)>;
    using Describe = std::function<QString(const std::exception_ptr&)>;

    // A user's action that shows that it runs and, when it fails, why: `busy` is set, `error`
    // cleared and `changed` called at once; `work` starts as `launch` starts it; when it ends, and
    // only if this view model is still there, `busy` is cleared, a failure's text (by `describe`,
    // `errorText` when none is given) goes to `error`, `changed` is called again and, when the work
    // passed, `then`. `busy` and `error` are members of the view model. False, and nothing done,
    // while `busy` is set or without a container: a second press sends nothing.
    //
    //   launchAction("Proposal not drafted", m_busy, m_error, [this] { Q_EMIT changed(); },
    //                [items](di::Container& c) { return c.read(actionsProvider)->draft(items); });
    bool launchAction(const char* what, bool& busy, QString& error, std::function<void()> changed, Work work,
                      Describe describe = {}, std::function<void()> then = {});

    // The same for an action whose failure has nothing to show (it is logged): only `busy`.
    bool launchAction(const char* what, bool& busy, std::function<void()> changed, Work work);

    // The same for an action on one row of several: `key` is in `busy` while it runs. False, and
    // nothing done, while `key` is there already or without a container.
    bool launchKeyedAction(const char* what, QSet<QString>& busy, const QString& key, std::function<void()> changed,
                           Work work, std::function<void()> then = {});

    // Runs `action`, logging a failure as "<what>: <text>" at warning level; true when it passed.
    bool guarded(const char* what, const std::function<void()>& action) const;

private:
    // What the launchers share: `ended(failure)` runs when the work is over, only while this view
    // model is there; a failure is logged first.
    bool launchThen(const char* what, Work work, std::function<void(const std::exception_ptr&)> ended);

    LogCategory m_category;
    QPointer<di::Container> m_container;
    std::vector<di::Subscription> m_subscriptions;
    bool m_attached = false;
};
