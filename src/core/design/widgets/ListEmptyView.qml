import QtQuick
import Tavrin

// An empty list: "Refresh", and "Clear filter" first while a filter or search is active (the caller
// gives `clearFilterAction` only then).
EmptyView {
    id: view
    property var refreshAction: null
    property var clearFilterAction: null

    objectName: "listEmptyView"
    actionLabel: clearFilterAction ? L.listEmptyClearFilter : L.listEmptyRefresh
    action: clearFilterAction ? clearFilterAction : refreshAction
    secondaryActionLabel: clearFilterAction ? L.listEmptyRefresh : ""
    secondaryAction: clearFilterAction ? refreshAction : null
}
