#include "core/navigation/router_provider.h"

std::shared_ptr<Router> createRouter(di::Ref ref)
{
    auto router = std::make_shared<Router>();
    di::Container& container = ref.container();
    // Read, not watched: the router is never rebuilt during a run; it follows the session through
    // its own subscription, which does not fire when it is made.
    router->setAuthState(container.read(routerAuthStateProvider));
    std::weak_ptr<Router> weak = router;
    auto subscription = std::make_shared<di::Subscription>(container.listen(
        routerAuthStateProvider, [weak](const std::optional<AuthState>&, const AuthState& next) {
            if (auto r = weak.lock())
                r->setAuthState(next);
        }));
    ref.onDispose([subscription] { subscription->close(); });
    return router;
}

constinit const di::Provider<std::shared_ptr<Router>> routerProvider(u"routerProvider", createRouter);
