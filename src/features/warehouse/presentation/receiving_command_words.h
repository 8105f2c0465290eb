#pragma once
// The receiving and shipping commands as the outbox screen shows them: "Receive for PO-3",
// "Purchase order for MR-4" with its supplier, "Delivery for SO-7".

#include "core/outbox/command_words.h"

OutboxCommandDescribers receivingCommandDescribers();
