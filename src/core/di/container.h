#pragma once
// A small reactive dependency container, single-threaded, on the UI event loop.
//
// Providers are constants that describe how to build a value; the Container holds one node per
// provider that has been read. A provider's build receives a Ref: `watch` records a dependency
// (when the dependency changes or is invalidated, this node is disposed and rebuilt), `read` does
// not. Asynchronous providers build through a QCoro::Task and hold an AsyncValue; the container
// applies its retry rule when such a build fails. See docs/architecture.md for examples.

#include "core/di/async_value.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotask.h>

#include <any>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace di {

class Container;
class Ref;
struct Node;

using RetryRule = std::function<std::optional<std::chrono::milliseconds>(int, const std::exception_ptr&)>;

// Base of every provider; its address is its identity.
//
// A global provider is a constant (`constinit`): a name written as a literal and a builder that holds
// nothing, so the program makes nothing of it before `main` and the order in which files' globals are
// made does not matter. A provider that needs what it was made for (a family's member and its argument)
// is made when it is first asked for (`Family`).
class ProviderBase {
public:
    constexpr ProviderBase(QStringView name, bool keepAlive) noexcept : m_name(name), m_keepAlive(keepAlive)
    {
        if (!std::is_constant_evaluated())
            ++s_madeAtRunTime;
    }
    ProviderBase(const ProviderBase&) = delete;
    ProviderBase& operator=(const ProviderBase&) = delete;

    QStringView name() const { return m_name; }
    bool keepAlive() const { return m_keepAlive; }

    // Builds (or rebuilds) the node's value. Called by the container only.
    virtual void build(Container& container, const std::shared_ptr<Node>& node) const = 0;

    // How many providers were made while the program ran rather than as constants: families'
    // members, which exist once their argument was asked for. A global provider is never one.
    static int madeAtRunTime() { return s_madeAtRunTime; }

protected:
    // One made like `like`, named later by its maker (a family's member names itself).
    ProviderBase(const ProviderBase& like, QStringView name) noexcept : ProviderBase(name, like.m_keepAlive) {}
    void setName(QStringView name) { m_name = name; }
    // Trivial and not virtual: a global provider needs no code at the program's end either. A provider
    // made at run time is deleted as its own type.
    ~ProviderBase() = default;

private:
    static inline int s_madeAtRunTime = 0;
    QStringView m_name;
    bool m_keepAlive;
};

enum class Lifetime { KeepAlive, AutoDispose };

// Wakes a coroutine that waits for a provider to change.
class Waker : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void fired();
};

// One live provider inside a container.
struct Node {
    const ProviderBase* provider = nullptr;
    std::shared_ptr<void> value;        // the provider's value (T, AsyncValue<T> or a notifier's state)
    std::shared_ptr<void> notifier;     // the notifier object of notifier providers
    bool built = false;
    bool building = false;
    bool noRetry = false;               // set for a build started by refresh()
    quint64 generation = 0;             // bumped on every dispose; late async results are dropped
    int retryCount = 0;
    // The value was read from inputs that have changed since: the next build starts without it.
    bool stale = false;
    std::set<Node*> dependencies;
    // What the last build watched, kept after a dispose: a node waiting for its next read still
    // learns that one of them changed (see Container::dropReadersOf).
    std::vector<const ProviderBase*> lastInputs;
    std::set<Node*> dependents;
    std::vector<std::function<void()>> disposers;
    std::map<quint64, std::function<void(const void* previous, const void* next)>> listeners;
    std::unique_ptr<QTimer> retryTimer;
};

// A closable listener registration; closes itself when destroyed.
class Subscription {
public:
    Subscription() = default;
    Subscription(QPointer<Container> container, std::weak_ptr<Node> node, quint64 id)
        : m_container(std::move(container)), m_node(std::move(node)), m_id(id) {}
    Subscription(Subscription&& other) noexcept { *this = std::move(other); }
    Subscription& operator=(Subscription&& other) noexcept;
    ~Subscription() { close(); }
    void close();
    bool isOpen() const { return m_id != 0 && !m_node.expired(); }

private:
    QPointer<Container> m_container;
    std::weak_ptr<Node> m_node;
    quint64 m_id = 0;
};

// What a build sees of the container. Copyable; a copy kept after the build (inside a coroutine)
// stops recording once its node has been disposed.
class Ref {
public:
    Ref(Container* container, std::weak_ptr<Node> node, quint64 generation)
        : m_container(container), m_node(std::move(node)), m_generation(generation) {}

    template <class P>
    auto watch(const P& provider) const;
    template <class P>
    auto read(const P& provider) const;
    // Waits for an asynchronous provider's data (rethrows its error), watching it.
    template <class P>
    auto watchFuture(const P& provider) const;
    template <class P>
    auto notifier(const P& provider) const;

    void onDispose(std::function<void()> fn) const;
    void invalidateSelf() const;
    // False once the build this Ref belongs to was disposed.
    bool mounted() const;
    Container& container() const { return *m_container; }

private:
    Container* m_container;
    std::weak_ptr<Node> m_node;
    quint64 m_generation;
};

class Container : public QObject {
    Q_OBJECT
public:
    explicit Container(RetryRule retry = {}, QObject* parent = nullptr);
    ~Container() override;

    // Root-scope overrides; call before the provider is first read.
    template <class P>
    void overrideWith(const P& provider, typename P::Builder builder)
    {
        m_overrides[&provider] = std::move(builder);
    }
    template <class P>
    void overrideWithValue(const P& provider, typename P::ValueType value)
    {
        m_overrides[&provider] = typename P::Builder([value](Ref) { return value; });
    }

    template <class P>
    auto read(const P& provider) { return provider.valueOf(*this, ensure(provider)); }
    template <class P>
    auto notifier(const P& provider) { return provider.notifierOf(ensure(provider)); }

    // Calls `fn(previous, next)` on every change; with fireImmediately also once now with
    // (nullopt, current). Keeps the provider alive while open.
    template <class P, class F>
    Subscription listen(const P& provider, F fn, bool fireImmediately = false);

    // Waits for an asynchronous provider's data; rethrows its final error.
    template <class P>
    auto future(const P& provider) -> QCoro::Task<typename P::DataType>;

    // Disposes the provider's build and its dependents; rebuilt on the next read, or at once when
    // something listens to it. Asynchronous providers keep their last data while loading again;
    // their dependents start empty, since what they were read from is being read anew.
    // Does nothing once the container is going (a dispose callback may invalidate a neighbour).
    void invalidate(const ProviderBase& provider);
    // Like invalidate, but the rebuild starts now and is not retried on failure.
    void refresh(const ProviderBase& provider);

    bool exists(const ProviderBase& provider) const { return m_nodes.count(&provider) > 0; }
    int buildCount(const ProviderBase& provider) const;

    const RetryRule& retryRule() const { return m_retry; }

    // --- used by providers and Ref --------------------------------------------------------------
    std::shared_ptr<Node> ensure(const ProviderBase& provider);
    const std::any* overrideFor(const ProviderBase& provider) const;
    // What a provider's build makes: through its override when one is set, else through `own`.
    template <class P, class Own>
    typename P::Made make(const P& provider, Ref ref, const Own& own) const
    {
        if (const std::any* o = overrideFor(provider))
            return (*std::any_cast<typename P::Builder>(o))(std::move(ref));
        return own(std::move(ref));
    }
    void addDependency(Node* dependent, Node* dependency);
    void onDispose(Node* node, std::function<void()> fn) { node->disposers.push_back(std::move(fn)); }
    // Stores a new value and tells listeners and dependents, in that order.
    void setValue(const std::shared_ptr<Node>& node, std::shared_ptr<void> value, bool changed = true);
    void invalidateNode(const std::shared_ptr<Node>& node, bool rebuildNow, bool noRetry, bool inputsChanged = false);
    void scheduleRetry(const std::shared_ptr<Node>& node, std::chrono::milliseconds delay);
    Ref refFor(const std::shared_ptr<Node>& node) { return Ref(this, node, node->generation); }
    quint64 addListener(Node* node, std::function<void(const void*, const void*)> fn);
    void removeListener(Node* node, quint64 id);

private:
    void dispose(Node* node);
    void invalidateDependents(Node* node);
    void dropReadersOf(const ProviderBase* provider);
    void build(const std::shared_ptr<Node>& node);
    void scheduleCollect(Node* node);
    void collect(const ProviderBase* provider);
    bool isWanted(const Node* node) const;

    RetryRule m_retry;
    // Reading a provider that exists is one hash lookup.
    std::unordered_map<const ProviderBase*, std::shared_ptr<Node>> m_nodes;
    std::map<const ProviderBase*, std::any> m_overrides;
    std::map<const ProviderBase*, int> m_buildCounts;
    quint64 m_nextListener = 1;
    bool m_closing = false;  // set by the destructor
};

// ---------------------------------------------------------------------------------------------
// The data an asynchronous node showed before this build, kept while it loads again with the same
// inputs. Data read from inputs that have changed since (another session's client, another filter)
// is never shown as the new build's.
template <class T>
std::optional<T> previousData(const Node& node)
{
    if (node.stale || !node.value)
        return std::nullopt;
    return std::static_pointer_cast<AsyncValue<T>>(node.value)->value();
}

// ---------------------------------------------------------------------------------------------
// The outcome of one asynchronous build: data, or the container's retry rule on failure (the value
// stays loading until the last try), else the error with the previous data kept.
template <class T, class Set>
void settleAsync(Container& c, const std::shared_ptr<Node>& node, std::optional<T> result, std::exception_ptr error,
                 std::optional<T> previous, Set set)
{
    if (!error) {
        node->retryCount = 0;
        set(AsyncValue<T>::data(std::move(*result)));
        return;
    }
    if (!node->noRetry && c.retryRule()) {
        if (auto delay = c.retryRule()(node->retryCount, error)) {
            c.scheduleRetry(node, *delay);
            return;
        }
    }
    node->retryCount = 0;
    set(AsyncValue<T>::error(error, std::move(previous)));
}

// ---------------------------------------------------------------------------------------------
// Plain provider: build(Ref) -> T, rebuilt when a watched provider changes.
//
//   constinit const di::Provider<Clock> clockProvider(u"clockProvider", [](di::Ref) { return Clock(); });
template <class T>
class Provider : public ProviderBase {
public:
    using ValueType = T;
    using Made = T;
    // What an override builds with; it may hold anything.
    using Builder = std::function<T(Ref)>;
    using Build = T (*)(Ref);

    constexpr Provider(QStringView name, Build build, Lifetime lifetime = Lifetime::KeepAlive)
        : ProviderBase(name, lifetime == Lifetime::KeepAlive), m_build(build) {}

    void build(Container& c, const std::shared_ptr<Node>& node) const override { buildWith(c, node, m_build); }
    T valueOf(Container&, const std::shared_ptr<Node>& node) const { return *std::static_pointer_cast<T>(node->value); }

protected:
    Provider(const Provider& like, QStringView name) : ProviderBase(like, name), m_build(nullptr) {}

    template <class Own>
    void buildWith(Container& c, const std::shared_ptr<Node>& node, const Own& own) const
    {
        auto value = std::make_shared<T>(c.make(*this, c.refFor(node), own));
        bool changed = true;
        if constexpr (std::equality_comparable<T>) {
            if (node->value)
                changed = !(*std::static_pointer_cast<T>(node->value) == *value);
        }
        c.setValue(node, value, changed);
    }

private:
    Build m_build;
};

// ---------------------------------------------------------------------------------------------
// Future provider: build(Ref) -> QCoro::Task<T>; its value is AsyncValue<T>.
template <class T>
class FutureProvider : public ProviderBase {
public:
    using DataType = T;
    using ValueType = AsyncValue<T>;
    using Made = QCoro::Task<T>;
    using Builder = std::function<QCoro::Task<T>(Ref)>;
    using Build = QCoro::Task<T> (*)(Ref);

    constexpr FutureProvider(QStringView name, Build build, Lifetime lifetime = Lifetime::AutoDispose)
        : ProviderBase(name, lifetime == Lifetime::KeepAlive), m_build(build) {}

    void build(Container& c, const std::shared_ptr<Node>& node) const override { buildWith(c, node, m_build); }
    AsyncValue<T> valueOf(Container&, const std::shared_ptr<Node>& node) const
    {
        return *std::static_pointer_cast<AsyncValue<T>>(node->value);
    }

    // Delivers the outcome of one build to its node unless the node was disposed meanwhile;
    // applies the retry rule on failure.
    static QCoro::Task<void> run(Container* container, std::weak_ptr<Node> weak, quint64 generation,
                                 QCoro::Task<T> task)
    {
        QPointer<Container> guard(container);
        std::optional<T> result;
        std::exception_ptr error;
        try {
            result.emplace(co_await std::move(task));
        } catch (...) {
            error = std::current_exception();
        }
        auto node = weak.lock();
        if (!guard || !node || node->generation != generation)
            co_return;
        deliver(*container, node, std::move(result), error);
    }

    static void deliver(Container& c, const std::shared_ptr<Node>& node, std::optional<T> result,
                        std::exception_ptr error)
    {
        auto current = std::static_pointer_cast<AsyncValue<T>>(node->value);
        settleAsync<T>(c, node, std::move(result), error, current ? current->value() : std::nullopt,
                       [&](AsyncValue<T> next) { c.setValue(node, std::make_shared<AsyncValue<T>>(std::move(next))); });
    }

protected:
    FutureProvider(const FutureProvider& like, QStringView name) : ProviderBase(like, name), m_build(nullptr) {}

    template <class Own>
    void buildWith(Container& c, const std::shared_ptr<Node>& node, const Own& own) const
    {
        const std::optional<T> previous = previousData<T>(*node);
        c.setValue(node, std::make_shared<AsyncValue<T>>(AsyncValue<T>::loading(previous)));
        run(&c, node, node->generation, c.make(*this, c.refFor(node), own));
    }

private:
    Build m_build;
};

// ---------------------------------------------------------------------------------------------
// Notifier: an object that owns a piece of state and changes it through setState. Its provider's
// value is the state; the object itself is reached with Container::notifier / Ref::notifier.
template <class S>
class Notifier {
public:
    using StateType = S;
    virtual ~Notifier() = default;

    const S& state() const { return *m_state; }
    bool hasState() const { return m_state != nullptr; }

    // Replaces the state and tells listeners and dependents (only when it differs, where S can be
    // compared).
    void setState(S next)
    {
        auto container = m_container.data();
        auto node = m_node.lock();
        bool changed = true;
        if constexpr (std::equality_comparable<S>) {
            if (m_state)
                changed = !(*m_state == next);
        }
        m_state = std::make_shared<S>(std::move(next));
        // A notifier replaced by a rebuild keeps its own state but no longer speaks for the node.
        if (container && node && node->generation == m_generation)
            container->setValue(node, m_state, changed);
    }

    // The container this notifier lives in; null once it is gone.
    Container* container() const { return m_container.data(); }

    // Wiring by the provider; not for callers.
    void attach(Container* container, std::weak_ptr<Node> node, Ref ref)
    {
        m_container = container;
        if (auto n = node.lock())
            m_generation = n->generation;
        m_node = std::move(node);
        m_ref.emplace(std::move(ref));
    }
    const Ref& ref() const { return *m_ref; }
    void initState(S initial) { m_state = std::make_shared<S>(std::move(initial)); }
    std::shared_ptr<S> statePtr() const { return m_state; }

private:
    QPointer<Container> m_container;
    std::weak_ptr<Node> m_node;
    std::optional<Ref> m_ref;
    std::shared_ptr<S> m_state;
    quint64 m_generation = 0;
};

// Notifier provider. The builder makes the notifier object and returns it with its first state.
// The notifier is made again when a provider it watched changes.
template <class N>
class NotifierProvider : public ProviderBase {
public:
    using S = typename N::StateType;
    using ValueType = S;
    using Made = std::shared_ptr<N>;
    using Builder = std::function<std::shared_ptr<N>(Ref)>;
    using Build = std::shared_ptr<N> (*)(Ref);
    // `init(notifier, ref)` gives the first state; called right after the notifier was made and attached.
    using Init = S (*)(N&, Ref);

    constexpr NotifierProvider(QStringView name, Build build, Init init, Lifetime lifetime = Lifetime::KeepAlive)
        : ProviderBase(name, lifetime == Lifetime::KeepAlive), m_build(build), m_init(init) {}

    void build(Container& c, const std::shared_ptr<Node>& node) const override { buildWith(c, node, m_build); }
    S valueOf(Container&, const std::shared_ptr<Node>& node) const { return *std::static_pointer_cast<S>(node->value); }
    std::shared_ptr<N> notifierOf(const std::shared_ptr<Node>& node) const
    {
        return std::static_pointer_cast<N>(node->notifier);
    }

protected:
    NotifierProvider(const NotifierProvider& like, QStringView name)
        : ProviderBase(like, name), m_build(nullptr), m_init(like.m_init) {}

    template <class Own>
    void buildWith(Container& c, const std::shared_ptr<Node>& node, const Own& own) const
    {
        Ref ref = c.refFor(node);
        std::shared_ptr<N> notifier = c.make(*this, ref, own);
        notifier->attach(&c, node, ref);
        node->notifier = notifier;
        notifier->initState(m_init(*notifier, ref));
        c.setValue(node, notifier->statePtr());
    }

private:
    Build m_build;
    Init m_init;
};

// ---------------------------------------------------------------------------------------------
// Asynchronous notifier: a notifier whose state is an AsyncValue<T> and whose first data comes from
// its asynchronous `build`. A failing build goes through the container's retry rule, which makes the
// notifier again; methods of the notifier may set the state at any time afterwards.
template <class T>
class AsyncNotifier : public Notifier<AsyncValue<T>> {
public:
    using DataType = T;
    virtual QCoro::Task<T> build(Ref ref) = 0;

    // The data of the current state, if any.
    std::optional<T> current() const { return this->hasState() ? this->state().value() : std::nullopt; }
};

template <class N>
class AsyncNotifierProvider : public ProviderBase {
public:
    using T = typename N::DataType;
    using DataType = T;
    using ValueType = AsyncValue<T>;
    using Made = std::shared_ptr<N>;
    using Builder = std::function<std::shared_ptr<N>(Ref)>;
    using Build = std::shared_ptr<N> (*)(Ref);

    constexpr AsyncNotifierProvider(QStringView name, Build build, Lifetime lifetime = Lifetime::KeepAlive)
        : ProviderBase(name, lifetime == Lifetime::KeepAlive), m_build(build) {}

    void build(Container& c, const std::shared_ptr<Node>& node) const override { buildWith(c, node, m_build); }
    AsyncValue<T> valueOf(Container&, const std::shared_ptr<Node>& node) const
    {
        return *std::static_pointer_cast<AsyncValue<T>>(node->value);
    }
    std::shared_ptr<N> notifierOf(const std::shared_ptr<Node>& node) const
    {
        return std::static_pointer_cast<N>(node->notifier);
    }

protected:
    AsyncNotifierProvider(const AsyncNotifierProvider& like, QStringView name)
        : ProviderBase(like, name), m_build(nullptr) {}

    template <class Own>
    void buildWith(Container& c, const std::shared_ptr<Node>& node, const Own& own) const
    {
        Ref ref = c.refFor(node);
        const std::optional<T> previous = previousData<T>(*node);
        std::shared_ptr<N> notifier = c.make(*this, ref, own);
        notifier->attach(&c, node, ref);
        node->notifier = notifier;
        notifier->initState(AsyncValue<T>::loading(previous));
        c.setValue(node, notifier->statePtr());
        run(&c, node, node->generation, notifier, notifier->build(ref));
    }

private:
    static QCoro::Task<void> run(Container* container, std::weak_ptr<Node> weak, quint64 generation,
                                 std::shared_ptr<N> notifier, QCoro::Task<T> task)
    {
        QPointer<Container> guard(container);
        std::optional<T> result;
        std::exception_ptr error;
        try {
            result.emplace(co_await std::move(task));
        } catch (...) {
            error = std::current_exception();
        }
        auto node = weak.lock();
        if (!guard || !node || node->generation != generation)
            co_return;
        settleAsync<T>(*container, node, std::move(result), error, notifier->current(),
                       [&](AsyncValue<T> next) { notifier->setState(std::move(next)); });
    }

    Build m_build;
};

// ---------------------------------------------------------------------------------------------
// Family: one provider per argument, whose builder is also given the argument. Equal arguments share
// one provider (and so one node), named "<name>(<argument>)". The family itself is a constant; a
// member is made when its argument is first asked for.
//
//   constinit const di::Family<di::FutureProvider<SalesOrder>, QString> orderDetailProvider(
//       u"orderDetailProvider",
//       [](di::Ref ref, const QString& name) { return readOrder(ref.watch(salesOrderRepositoryProvider), name); },
//       di::Lifetime::KeepAlive);
//
// What follows the builder is what P takes after its own builder (a notifier's `init`, the lifetime).
template <class P, class Arg>
class Family {
public:
    using Build = typename P::Made (*)(Ref, const Arg&);

    template <class... Settings>
    constexpr Family(QStringView name, Build build, Settings... settings)
        : m_like(name, nullptr, settings...), m_build(build) {}
    Family(const Family&) = delete;
    Family& operator=(const Family&) = delete;

    const P& operator()(const Arg& arg) const
    {
        // Made with the first member and kept while the program runs, like the family: a container's
        // nodes name the members, and a container may outlive the program's globals at its end.
        if (!m_members)
            m_members = new std::map<Arg, std::unique_ptr<Member>>();
        auto it = m_members->find(arg);
        if (it == m_members->end())
            it = m_members->emplace(arg, std::make_unique<Member>(*this, arg)).first;
        return *it->second;
    }

    // Every member made so far, in this program: for a write that changes what all of them read.
    //   stockItemDetailProvider.forEachMember([&](const auto& member) { container.invalidate(member); });
    template <class F>
    void forEachMember(F&& each) const
    {
        if (!m_members)
            return;
        for (const auto& [arg, member] : *m_members)
            each(static_cast<const P&>(*member));
    }

private:
    class Member final : public P {
    public:
        Member(const Family& family, const Arg& arg)
            : P(family.m_like, QStringView()), m_family(family), m_arg(arg),
              m_name(QStringLiteral("%1(%2)").arg(family.m_like.name(), textOf(arg)))
        {
            this->setName(m_name);
        }
        void build(Container& c, const std::shared_ptr<Node>& node) const override
        {
            this->buildWith(c, node, [this](Ref ref) { return m_family.m_build(std::move(ref), m_arg); });
        }

    private:
        static QString textOf(const Arg& arg)
        {
            if constexpr (std::is_convertible_v<const Arg&, QString>)
                return arg;
            else
                return QString::number(arg);
        }

        const Family& m_family;
        const Arg m_arg;
        const QString m_name;
    };

    // The family's name and the settings every member is made with; never read as a provider.
    const P m_like;
    const Build m_build;
    mutable std::map<Arg, std::unique_ptr<Member>>* m_members = nullptr;
};

// ---------------------------------------------------------------------------------------------
template <class P>
auto Ref::watch(const P& provider) const
{
    auto node = m_node.lock();
    auto dep = m_container->ensure(provider);
    if (node && node->generation == m_generation)
        m_container->addDependency(node.get(), dep.get());
    return provider.valueOf(*m_container, dep);
}

template <class P>
auto Ref::read(const P& provider) const
{
    return m_container->read(provider);
}

template <class P>
auto Ref::notifier(const P& provider) const
{
    return m_container->notifier(provider);
}

template <class P>
auto Ref::watchFuture(const P& provider) const
{
    watch(provider);
    return m_container->future(provider);
}

template <class P, class F>
Subscription Container::listen(const P& provider, F fn, bool fireImmediately)
{
    using V = typename P::ValueType;
    auto node = ensure(provider);
    const quint64 id = addListener(node.get(), [fn](const void* previous, const void* next) {
        std::optional<V> prev;
        if (previous)
            prev = *static_cast<const V*>(previous);
        fn(prev, *static_cast<const V*>(next));
    });
    if (fireImmediately)
        fn(std::optional<V>(), provider.valueOf(*this, node));
    return Subscription(this, node, id);
}

template <class P>
auto Container::future(const P& provider) -> QCoro::Task<typename P::DataType>
{
    using T = typename P::DataType;
    QPointer<Container> self(this);
    auto current = read(provider);
    while (current.isLoading()) {
        // Wait for the next change of this provider; resumed from the event loop, never from
        // inside the container's own notification.
        Waker waker;
        auto sub = listen(provider, [&waker](const auto&, const auto&) {
            QMetaObject::invokeMethod(&waker, [&waker] { Q_EMIT waker.fired(); }, Qt::QueuedConnection);
        });
        co_await qCoro(&waker, &Waker::fired);
        if (!self)
            throw std::runtime_error("container gone");
        current = read(provider);
    }
    if (current.hasError())
        std::rethrow_exception(current.error());
    co_return T(*current.value());
}

}  // namespace di
