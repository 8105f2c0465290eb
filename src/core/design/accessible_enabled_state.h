#pragma once
// Screen readers under Qt 6.4 hear every Qt Quick item as enabled: the interface Qt Quick makes for
// an item never sets the "disabled" state, and nothing is announced when `enabled` changes. This
// puts a factory in front of Qt Quick's (the last one installed is asked first) that wraps Qt
// Quick's own interface of each item and adds the item's real state; a change of `enabled` is
// announced as a state change. An item with the properties `accessibleExpandable` (true) and
// `accessibleExpanded` is heard as expandable and as expanded or collapsed, and a change of the
// latter is announced too (Qt 6.4's Accessible attached type has no such state). Call once, after
// the application object exists.
//
//   QGuiApplication app(argc, argv);
//   installAccessibleEnabledState();

void installAccessibleEnabledState();
