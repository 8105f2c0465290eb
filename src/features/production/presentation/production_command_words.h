#pragma once
// The production commands as the outbox screen shows them: "Start production for SO-1", and an
// operation's completion with its work order and quantities.

#include "core/outbox/command_words.h"

OutboxCommandDescribers productionCommandDescribers();
