#pragma once
// The realtime channel that carries the server assistant's turn events. Turns listen to
// `eventReceived`, `failed` and `closed`, filter by turn id themselves, and only then ask for `events`:
//
//   connect(channel.get(), &AssistantChannel::eventReceived, turn, &Turn::onEvent);   // listen first
//   co_await channel->events();                                                     // then post

#include "core/di/container.h"
#include "core/json/json.h"

#include <QObject>
#include <QString>
#include <memory>
#include <qcoro/qcorotask.h>

enum class ChannelStatus { Connected, Disconnected, Reconnecting, Failed };

class AssistantChannel : public QObject {
    Q_OBJECT

public:
    // Opens the channel when it is not open (also again after it gave up reconnecting or the server
    // put it out) and completes once the turn may post: the namespace is joined, the attempt under
    // way failed, or the join wait passed. Listeners hear every event from the moment they connect;
    // there is no replay. Never throws.
    virtual QCoro::Task<void> events() = 0;
    // Closes the socket; `closed` tells the listeners. A disposed channel stays closed.
    virtual void dispose() = 0;

signals:
    void eventReceived(const Json& event);   // one turn event object
    void failed(const QString& error);       // the socket failed: "Assistant channel error: ..."
    void closed();                           // disposed; nothing more comes
    void statusChanged(ChannelStatus status);
};

// The channel, or none (the local assistant answers) unless there is a signed-in session and the
// server's info names a site. A change of session or info disposes the old channel first.
extern const di::Provider<std::shared_ptr<AssistantChannel>> assistantChannelProvider;
