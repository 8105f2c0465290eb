#pragma once
// The events feed as the today view sees it: the feed's events, whose presence decides the
// all-clear, and the feed's refresh, which a pull on this view starts together with the figures.
// Both are the events feature's own, joined in app/composition.cpp.

#include "core/di/container.h"
#include "features/events/domain/proactive_event.h"

#include <QList>
#include <qcoro/qcorotask.h>

extern const di::Provider<di::AsyncValue<QList<ProactiveEvent>>> todayEventsProvider;

// Completes when the feed's read has ended, whatever came of it; never throws.
QCoro::Task<void> refreshTodayEvents(di::Container& container);
