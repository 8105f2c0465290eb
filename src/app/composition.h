#pragma once
// Where areas that do not know each other are joined. The lower layers declare what they need and
// stay ignorant of one another; the definitions here wire them:
// - `httpClientProvider` (declared in core/api): the client of the current session, which signs out
//   when the server refuses that session's credentials and sends the outbox's waiting commands after
//   any successful answer of the outbox owner's session.
// - `orderWorkOrdersFinderProvider` (declared in features/orders/application): the work orders the
//   production feature finds by an order's name, for the order page.
// - `orderProductionStarterProvider`, `orderDeliveryCreatorProvider` (features/orders/application):
//   the production feature's start command and the warehouse feature's delivery command, for the
//   order screens' two buttons.
// - `approvalOutdatesProvider` (features/approvals/application): the dashboard summary, invalidated
//   after each decision on a pending action.
// - `dashboardUnreadNotificationsProvider` (features/dashboard/application): the notifications
//   feature's unread count, for the home screen's bell.
// - `contextCardSummaryProvider`, `contextCardSummaryOf` (features/assistant/presentation): the
//   dashboard summary a context card counts from, and a preview read as the dashboard reads its own.
// - `customerDealsProvider`, `customerDealStatusCatalogProvider` (features/customers/application):
//   an organisation's deals read by the deals repository, and the deal stages as the deals list names them.
// - `enquiryMeasurersProvider` (features/enquiry_zuri/application): the team feature's staff list.
// - `eventProductionStarterProvider` (features/events/application): the production feature's start
//   command, for an event's "start" action.
// - `todayEventsProvider`, `refreshTodayEvents` (features/today/application): the events feed's list
//   and its refresh.
// - `salesOrderSearchProvider`, `workOrderSearchProvider`, `stockSearchProvider`
//   (features/search/application): each section of the global search read by the feature that owns
//   its records.
// A provider that only names another one is a reference to it (`constinit const di::FutureProvider<int>& x =
// unreadNotificationsProvider;`): the same provider, so overrides and lifetimes are the other's.
// Adding a join: declare the provider (or function) where its users live, define it here, say so
// above. The tree rules test keeps features from including one another's `data/` or `application/`.
