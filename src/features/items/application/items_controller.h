#pragma once
// The items screen's state in the container: the search text, the catalogue read for it and the
// units of measure the create dialog offers. All three are released once nothing watches them, so
// every opening of the screen starts with an empty search, and every opening of the dialog reads
// the units again.
//
//   container.notifier(itemsSearchQueryProvider)->setState(fieldText);   // reads the list again
//   container.invalidate(itemsListProvider);                             // the same search again

#include "core/di/container.h"
#include "features/items/data/items_repository.h"

#include <QList>
#include <QString>

// The search field's text as typed (not trimmed; the repository trims it). The screen replaces it on
// every change; there is no pause: each change reads the catalogue, and only the newest read counts.
class ItemsSearchQueryNotifier : public di::Notifier<QString> {};
extern const di::NotifierProvider<ItemsSearchQueryNotifier> itemsSearchQueryProvider;

// The catalogue for the current search text (an empty text lists everything), at most 50 items.
extern const di::FutureProvider<QList<Item>> itemsListProvider;

// The units of measure for a new item.
extern const di::FutureProvider<QList<UnitOption>> itemsUnitsProvider;
