#include "features/assistant/data/assistant_channel.h"

#include "core/auth/session_controller.h"
#include "core/time/timer_source.h"
#include "features/assistant/data/assistant_info.h"
#include "features/assistant/data/frappe_socket_channel.h"

#include <QPointer>

constinit const di::Provider<std::shared_ptr<AssistantChannel>> assistantChannelProvider(
    u"assistantChannelProvider", [](di::Ref ref) -> std::shared_ptr<AssistantChannel> {
        const auto session = ref.watch(sessionProvider).value();
        const auto info = ref.watch(assistantInfoProvider);
        // Info still loading (a previous session's may be kept meanwhile) or failed counts as none.
        if (!session || !session->signedIn() || info.isLoading() || info.hasError() || !info.value()
            || !*info.value() || info.value()->value().site.isEmpty())
            return nullptr;
        const AssistantInfo& found = info.value()->value();
        FrappeSocketChannel::Options options;
        options.timers = ref.read(timerSourceProvider);
        // Released through the event loop: the last holder may let go inside one of its signals.
        std::shared_ptr<AssistantChannel> channel(
            new FrappeSocketChannel(session->serverUrl, found.site, *session->credentials, found.event,
                                    std::move(options)),
            [](AssistantChannel* c) { c->deleteLater(); });
        // Disposed before any new channel is made: a new socket must not overlap the old one.
        ref.onDispose([alive = QPointer<AssistantChannel>(channel.get())] {
            if (alive)
                alive->dispose();
        });
        return channel;
    });
