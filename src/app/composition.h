#pragma once
// Where areas that do not know each other are joined. The lower layers declare what they need and
// stay ignorant of one another; the definitions here wire them:
// - `httpClientProvider` (declared in core/api): the client of the current session, which signs out
//   when the server refuses that session's credentials and sends the outbox's waiting commands after
//   any successful answer of the outbox owner's session.
// - `orderWorkOrdersFinderProvider` (declared in features/orders/application): the work orders the
//   production feature finds by an order's name, for the order page.
// Adding a join: declare the provider where its users live, define it here, say so above.
