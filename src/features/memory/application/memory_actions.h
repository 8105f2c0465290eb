#pragma once
// What the memory screen does when a user confirms, corrects or deletes a fact: the change goes to
// the controller and the outcome comes back as one notice, worded in the language active when the
// server answered ("Fact confirmed", "Fact updated", "Fact deleted", or the failure's message).
//
// The handlers never throw (a screen's handler must not), and tell nothing once their container is
// gone.
//
//   co_await MemoryActions::update(container, fact, dialogText, [&](const MemoryNotice& n) { show(n); });

#include "core/di/container.h"
#include "features/memory/domain/memory_fact.h"

#include <QPointer>
#include <functional>

struct MemoryNotice {
    bool failed = false;
    QString text;
    std::exception_ptr error;  // set when failed
};

using MemoryNoticeSink = std::function<void(const MemoryNotice&)>;

class MemoryActions {
public:
    static QCoro::Task<void> confirm(QPointer<di::Container> container, MemoryFact fact, MemoryNoticeSink sink);
    // The text as the edit dialog gives it, trimmed here; when it equals the fact's text nothing is
    // sent and nothing is told (an emptied text is sent: the fact then says nothing).
    static QCoro::Task<void> update(QPointer<di::Container> container, MemoryFact fact, QString text,
                                    MemoryNoticeSink sink);
    // Only after the user confirmed the deletion: it cannot be undone.
    static QCoro::Task<void> remove(QPointer<di::Container> container, MemoryFact fact, MemoryNoticeSink sink);
};
