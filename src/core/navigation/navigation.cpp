/*
 * Gives QML the properties, page models and calls it needs to move between screens, backed by a
 * shared Router. The router is taken from the engine's container at the first use that needs it,
 * unless setRouter supplied one. When the router reports a change, the models are synced first,
 * then the revision is raised and changed is emitted, so bindings that reread find the models
 * already current. Calls that navigate run inside a guard that logs exceptions instead of letting
 * them reach the engine.
 */
#include "core/navigation/navigation.h"

#include "core/di/qml_bridge.h"
#include "core/logging/log_categories.h"
#include "core/logging/start_detached.h"
#include "core/navigation/app_destination.h"
#include "core/navigation/router_provider.h"
#include "core/navigation/screen_registry.h"

#include <QDebug>
#include <QJSEngine>
#include <QQmlEngine>

namespace {

// Runs a navigation asked for by QML; nothing may escape into the engine. False when it failed.
template <class F>
bool navigate(const char* what, F&& action)
{
    try {
        action();
        return true;
    } catch (...) {
        logFailure(logNavigation, what, std::current_exception(), QtWarningMsg);
        return false;
    }
}


PageListModel::Row rowOf(const Router::Page& page)
{
    return PageListModel::Row{page.id, false, screens::urlFor(page.match.screen), page.match.toVariant()};
}

}  // namespace

Navigation::Navigation(QObject* parent) : QObject(parent) {}

// The router is shared and may outlive this object, so its signal is cut before the members its
// handler uses are destroyed.
Navigation::~Navigation()
{
    QObject::disconnect(m_connection);
}

Navigation* Navigation::qmlAttachedProperties(QObject* object)
{
    auto* attached = new Navigation(object);
    attached->m_attachee = object;
    return attached;
}

void Navigation::setRouter(std::shared_ptr<Router> router)
{
    attachRouter(std::move(router));
    Q_EMIT changed();
}

void Navigation::attachRouter(std::shared_ptr<Router> router)
{
    // Cut first, or a replaced router that lives on elsewhere would keep raising the revision
    // here.
    QObject::disconnect(m_connection);
    m_router = std::move(router);
    if (m_router)
        m_connection = connect(m_router.get(), &Router::changed, this, [this] {
            syncModels();
            ++m_revision;
            Q_EMIT changed();
        });
    // Models handed out earlier must show the new router's pages at once. With a null router
    // syncModels returns early and their rows stay as they were.
    syncModels();
}

Router* Navigation::ensureRouter()
{
    // Looks for a container through this object first, then through the item it is attached to.
    // When none is found or the router cannot be made, m_router stays null and the next call tries
    // again; m_warned keeps the missing container to one warning per object.
    if (m_router)
        return m_router.get();
    di::Container* container = di::containerOf(this);
    if (!container && m_attachee)
        container = di::containerOf(m_attachee);
    if (!container) {
        if (!m_warned)
            qCWarning(logNavigation) << "Navigation: no container on this engine; navigation does nothing";
        m_warned = true;
        return nullptr;
    }
    // Found while a binding reads a property: no change signal, or the binding would loop.
    navigate("Navigation: the router could not be made", [&] { attachRouter(container->read(routerProvider)); });
    return m_router.get();
}

Router* Navigation::router() { return ensureRouter(); }

void Navigation::syncModels()
{
    if (!m_router)
        return;
    // Models are made on first request, so only those already asked for are filled.
    if (m_layers) {
        QList<PageListModel::Row> rows;
        for (const auto& layer : m_router->layers()) {
            // The shell is a layer without a page of its own: its row has 0 for the page id and
            // sets the flag that rowOf leaves false.
            if (layer.shell)
                rows << PageListModel::Row{0, true, shellUrl(), {}};
            else
                rows << rowOf(layer.page);
        }
        m_layers->sync(rows);
    }
    for (int b = 0; b < Router::kBranchCount; ++b) {
        if (!m_branches[b])
            continue;
        QList<PageListModel::Row> rows;
        for (const auto& page : m_router->branchStack(b))
            rows << rowOf(page);
        m_branches[b]->sync(rows);
    }
}

QString Navigation::location()
{
    auto* r = ensureRouter();
    return r ? r->location() : QString();
}

int Navigation::currentBranch()
{
    auto* r = ensureRouter();
    // Without a router the answer is 0, which is also the index of a real branch.
    return r ? r->currentBranch() : 0;
}

bool Navigation::canPop()
{
    auto* r = ensureRouter();
    return r && r->canPop();
}

bool Navigation::leadsToShell()
{
    auto* r = ensureRouter();
    return r && r->leadsToShell();
}

bool Navigation::shellOnTop()
{
    auto* r = ensureRouter();
    return r && r->shellOnTop();
}

PageListModel* Navigation::layers()
{
    if (!m_layers) {
        m_layers = new PageListModel(this);
        // ensureRouter syncs only when it attaches a router during this call; the explicit sync
        // fills the new model from one attached earlier.
        ensureRouter();
        syncModels();
    }
    return m_layers;
}

PageListModel* Navigation::branchModel(int index)
{
    if (index < 0 || index >= Router::kBranchCount)
        return nullptr;
    if (!m_branches[index]) {
        m_branches[index] = new PageListModel(this);
        ensureRouter();
        syncModels();
    }
    return m_branches[index];
}

QUrl Navigation::shellUrl() const
{
    return screens::shellUrl();
}

QVariantList Navigation::destinations() const
{
    QVariantList out;
    // The icon goes out as a plain int, so 0xE8AF reaches QML as 59567.
    for (const auto& d : appDestinations())
        out << QVariantMap{{QStringLiteral("path"), d.path},
                           {QStringLiteral("icon"), int(d.icon)},
                           {QStringLiteral("labelKey"), d.labelKey}};
    return out;
}

void Navigation::go(const QString& location, const QVariant& extra)
{
    navigate("Navigation: go failed", [&] {
        if (auto* r = ensureRouter())
            r->go(location, extra);
    });
}

void Navigation::push(const QString& location, const QVariant& extra, const QJSValue& onLeave)
{
    navigate("Navigation: push failed", [&] {
        auto* r = ensureRouter();
        if (!r)
            return;
        Router::Completion completion;
        if (onLeave.isCallable()) {
            // The completion may run long after this call, when the engine is gone; the QPointer
            // is then null and the callback is dropped.
            QPointer<QJSEngine> engine = qjsEngine(m_attachee ? m_attachee : this);
            completion = [engine, onLeave](const QVariant& result) mutable {
                if (!engine)
                    return;
                const QJSValue outcome = onLeave.call({engine->toScriptValue(result)});
                // A script error comes back as a value, not as a C++ exception, so the guard in
                // navigate would not see it.
                if (outcome.isError())
                    qCWarning(logNavigation) << "Navigation: page completion failed:" << outcome.toString();
            };
        }
        r->push(location, extra, std::move(completion));
    });
}

void Navigation::pop(const QVariant& result)
{
    navigate("Navigation: pop failed", [&] {
        if (auto* r = ensureRouter())
            r->pop(result);
    });
}

void Navigation::leaveToShell()
{
    navigate("Navigation: leaving for the shell failed", [&] {
        if (auto* r = ensureRouter())
            r->leaveToShell();
    });
}

bool Navigation::back()
{
    // Stays false when there is no router or the call throws, so the caller sees the request as
    // not handled.
    bool handled = false;
    navigate("Navigation: back failed", [&] {
        auto* r = ensureRouter();
        handled = r && r->back();
    });
    return handled;
}

void Navigation::switchBranch(int index)
{
    navigate("Navigation: switching branch failed", [&] {
        if (auto* r = ensureRouter())
            r->switchBranch(index);
    });
}

// The leading :: picks the free function; without it this method would call itself without end.
int Navigation::branchIndexOf(const QString& path) const { return ::branchIndexOf(path); }
