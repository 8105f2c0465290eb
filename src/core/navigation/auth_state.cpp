#include "core/navigation/auth_state.h"

#include <QTimer>

const di::NotifierProvider<AuthStateNotifier> routerAuthStateProvider(
    QStringLiteral("routerAuthStateProvider"),
    [](di::Ref) {
        auto notifier = std::make_shared<AuthStateNotifier>();
        std::weak_ptr<AuthStateNotifier> weak = notifier;
        QTimer::singleShot(0, [weak] {
            if (auto n = weak.lock(); n && n->state().restoring)
                n->set(AuthState{false, false});
        });
        return notifier;
    },
    [](AuthStateNotifier& notifier, di::Ref) { return notifier.initial(); });
