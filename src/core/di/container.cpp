/*
 * Runs the life of the nodes: `ensure` finds or makes one and builds it, `setValue` stores what
 * was built and announces changes, `invalidateNode` ends a build and passes that on to its
 * dependents, and `collect` removes auto-disposed nodes nobody wants. `dispose` ends a build but
 * leaves the value to its callers, and bumps `generation`, by which late timers, coroutines and
 * Refs notice that their build is over. Callbacks may call back into the container, so they are
 * run from copied or moved-out lists.
 */
#include "core/di/container.h"

#include "core/logging/log_categories.h"

#include <QDebug>

#include <algorithm>

namespace di {

// Closes the registration held here before taking the other's. Setting the other's id to 0 keeps
// its destructor from removing the listener that was just moved.
Subscription& Subscription::operator=(Subscription&& other) noexcept
{
    if (this != &other) {
        close();
        m_container = std::move(other.m_container);
        m_node = std::move(other.m_node);
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

void Subscription::close()
{
    if (m_id == 0)
        return;
    if (auto node = m_node.lock(); node && m_container)
        m_container->removeListener(node.get(), m_id);
    m_id = 0;
}

void Ref::onDispose(std::function<void()> fn) const
{
    auto node = m_node.lock();
    if (node && node->generation == m_generation)
        m_container->onDispose(node.get(), std::move(fn));
    else
        fn();  // already disposed: release at once
}

// An outdated Ref does nothing here: a coroutine left over from generation 3 must not throw away
// the build that belongs to generation 4.
void Ref::invalidateSelf() const
{
    auto node = m_node.lock();
    if (node && node->generation == m_generation)
        m_container->invalidateNode(node, false, false);
}

bool Ref::mounted() const
{
    auto node = m_node.lock();
    return node && node->generation == m_generation;
}

Container::Container(RetryRule retry, QObject* parent) : QObject(parent), m_retry(std::move(retry)) {}

Container::~Container()
{
    // Dispose dependents before what they depend on, so disposers can still read.
    m_closing = true;
    auto nodes = m_nodes;
    for (auto& [provider, node] : nodes)
        dispose(node.get());
    m_nodes.clear();
}

std::shared_ptr<Node> Container::ensure(const ProviderBase& provider)
{
    auto it = m_nodes.find(&provider);
    if (it == m_nodes.end()) {
        auto node = std::make_shared<Node>();
        node->provider = &provider;
        it = m_nodes.emplace(&provider, node).first;
    }
    auto node = it->second;
    if (!node->built && !node->building) {
        try {
            build(node);
        } catch (...) {
            // A build that threw leaves no node behind: the next read tries again.
            if (!node->value) {
                m_nodes.erase(&provider);
                dispose(node.get());
            }
            throw;
        }
    }
    if (!node->value)
        throw std::logic_error("provider " + provider.name().toString().toStdString() + " read while it builds");
    // The collection is queued, so whoever reads an auto-disposed provider has until control
    // returns to the event loop to listen to it or depend on it.
    if (!provider.keepAlive())
        scheduleCollect(node.get());
    return node;
}

void Container::build(const std::shared_ptr<Node>& node)
{
    if (node->building)
        throw std::logic_error("provider " + node->provider->name().toString().toStdString() + " depends on itself");
    node->building = true;
    ++m_buildCounts[node->provider];
    try {
        node->provider->build(*this, node);
    } catch (...) {
        node->building = false;
        node->built = false;
        throw;
    }
    node->building = false;
    node->built = true;
    // Cleared only after the build, which looks at `stale` to decide whether the old data may be
    // shown while loading.
    node->stale = false;
}

int Container::buildCount(const ProviderBase& provider) const
{
    auto it = m_buildCounts.find(&provider);
    return it == m_buildCounts.end() ? 0 : it->second;
}

const std::any* Container::overrideFor(const ProviderBase& provider) const
{
    auto it = m_overrides.find(&provider);
    return it == m_overrides.end() ? nullptr : &it->second;
}

void Container::addDependency(Node* dependent, Node* dependency)
{
    // Both directions are kept, as sets, so watching twice makes one link. `dispose` undoes a
    // node's links to its dependencies but leaves its `dependents`, which `invalidateDependents`
    // still has to follow.
    dependent->dependencies.insert(dependency);
    dependency->dependents.insert(dependent);
}

void Container::setValue(const std::shared_ptr<Node>& node, std::shared_ptr<void> value, bool changed)
{
    // `previous` keeps the old value alive until the listeners have seen it. A first value is
    // stored without telling anyone.
    auto previous = std::move(node->value);
    node->value = std::move(value);
    if (!changed || !previous)
        return;
    // Listeners first, then dependents; copies because callbacks may subscribe or close.
    auto listeners = node->listeners;
    for (auto& [id, fn] : listeners) {
        if (node->listeners.count(id))
            fn(previous.get(), node->value.get());
    }
    invalidateDependents(node.get());
    dropReadersOf(node->provider);
}

void Container::invalidateDependents(Node* node)
{
    auto dependents = node->dependents;
    for (Node* dependent : dependents) {
        auto it = m_nodes.find(dependent->provider);
        if (it != m_nodes.end() && it->second.get() == dependent)
            invalidateNode(it->second, false, false, true);
    }
}

void Container::dropReadersOf(const ProviderBase* provider)
{
    // A node that waits for its next read no longer hears its inputs; one whose input changed or
    // went lets its value go now, so that nothing read under the old input outlives it (another
    // user's record after a sign-out, say). Its own readers go the same way.
    std::vector<const ProviderBase*> dropped;
    for (auto& [key, n] : m_nodes) {
        if (n->built || n->building || !n->value || !n->listeners.empty())
            continue;
        if (std::find(n->lastInputs.begin(), n->lastInputs.end(), provider) == n->lastInputs.end())
            continue;
        n->value.reset();
        n->stale = true;
        n->lastInputs.clear();
        dropped.push_back(key);
    }
    // Recursion waits until the walk is over. It ends because a dropped node has neither value nor
    // inputs left to match again.
    for (const ProviderBase* p : dropped)
        dropReadersOf(p);
}

void Container::dispose(Node* node)
{
    ++node->generation;
    node->retryTimer.reset();
    node->lastInputs.clear();
    // An auto-disposed dependency may have lost its last dependent here. It is checked from the
    // event loop, so a chain of them is released link by link.
    for (Node* dependency : node->dependencies) {
        node->lastInputs.push_back(dependency->provider);
        dependency->dependents.erase(node);
        if (!dependency->provider->keepAlive())
            scheduleCollect(dependency);
    }
    node->dependencies.clear();
    auto disposers = std::move(node->disposers);
    node->disposers.clear();
    // Last registered runs first, so a resource goes before the earlier ones it may rest on; a
    // callback that throws does not stop the rest.
    for (auto it = disposers.rbegin(); it != disposers.rend(); ++it) {
        try {
            (*it)();
        } catch (...) {
            qCWarning(logContainer) << "a dispose callback of" << node->provider->name() << "failed";
        }
    }
}

bool Container::isWanted(const Node* node) const
{
    return !node->listeners.empty() || !node->dependents.empty();
}

void Container::invalidateNode(const std::shared_ptr<Node>& node, bool rebuildNow, bool noRetry, bool inputsChanged)
{
    if (!node->built && !node->building)
        return;  // already waiting for its next read
    dispose(node.get());
    // Set before the dependents are visited: one that is rebuilt on the spot and reads this node
    // then triggers a fresh build instead of getting the old value.
    node->built = false;
    node->noRetry = noRetry;
    if (!noRetry)
        node->retryCount = 0;
    // A node with listeners keeps its old value here, because `setValue` announces nothing when
    // there is no previous one; `stale` keeps `previousData` from showing it as the new build's.
    if (inputsChanged) {
        node->stale = true;
        // Nobody looks: the value goes now rather than at the next read.
        if (node->listeners.empty() && !rebuildNow)
            node->value.reset();
    }
    // Dependents go stale with it.
    invalidateDependents(node.get());
    dropReadersOf(node->provider);
    // Rebuild at once when someone is looking; otherwise on the next read. A dependent rebuilt just
    // now (it is listened to) may have read this node again already: it is not built twice.
    if ((rebuildNow || !node->listeners.empty()) && !node->built && !node->building) {
        try {
            build(node);
        } catch (const std::exception& e) {
            qCWarning(logContainer) << "rebuilding" << node->provider->name() << "failed:" << e.what();
        }
    }
}

void Container::invalidate(const ProviderBase& provider)
{
    if (m_closing)
        return;
    auto it = m_nodes.find(&provider);
    if (it != m_nodes.end())
        invalidateNode(it->second, false, false);
}

void Container::refresh(const ProviderBase& provider)
{
    auto it = m_nodes.find(&provider);
    if (it == m_nodes.end()) {
        ensure(provider);
        return;
    }
    invalidateNode(it->second, true, true);
}

void Container::scheduleRetry(const std::shared_ptr<Node>& node, std::chrono::milliseconds delay)
{
    // The node owns the timer, so `dispose` cancels a waiting retry; the callback holds the node
    // weakly and does not keep it alive.
    node->retryTimer = std::make_unique<QTimer>();
    node->retryTimer->setSingleShot(true);
    node->retryTimer->setTimerType(Qt::PreciseTimer);  // coarse timers may fire early
    std::weak_ptr<Node> weak = node;
    const quint64 generation = node->generation;
    QObject::connect(node->retryTimer.get(), &QTimer::timeout, this, [this, weak, generation] {
        auto n = weak.lock();
        if (!n || n->generation != generation)
            return;
        // The count goes on across retries, where `invalidateNode` normally restarts it: the rule
        // is given 0 after the first failure and 1 when the first retry fails too.
        const int retries = n->retryCount + 1;
        dispose(n.get());
        n->built = false;
        n->retryCount = retries;
        try {
            build(n);
        } catch (const std::exception& e) {
            qCWarning(logContainer) << "retrying" << n->provider->name() << "failed:" << e.what();
        }
    });
    node->retryTimer->start(delay);
}

quint64 Container::addListener(Node* node, std::function<void(const void*, const void*)> fn)
{
    // Ids start at 1, which leaves 0 to mean a closed Subscription, and they grow, so the map
    // calls listeners in the order they were added.
    const quint64 id = m_nextListener++;
    node->listeners.emplace(id, std::move(fn));
    return id;
}

void Container::removeListener(Node* node, quint64 id)
{
    node->listeners.erase(id);
    if (!node->provider->keepAlive())
        scheduleCollect(node);
}

void Container::scheduleCollect(Node* node)
{
    // The provider is captured rather than the node, which may be gone or replaced when the timer
    // fires; `collect` looks it up afresh.
    const ProviderBase* provider = node->provider;
    QTimer::singleShot(0, this, [this, provider] { collect(provider); });
}

void Container::collect(const ProviderBase* provider)
{
    auto it = m_nodes.find(provider);
    if (it == m_nodes.end())
        return;
    auto node = it->second;
    if (provider->keepAlive() || isWanted(node.get()) || node->building)
        return;
    m_nodes.erase(it);
    dispose(node.get());
    dropReadersOf(provider);
}

}  // namespace di
