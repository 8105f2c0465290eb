import QtQuick
import Tavrin

// "Materials" at "/materials": boards and edge bands searched by decor code, name or manufacturer
// and narrowed by a row of chips (kind and offcuts, thickness, colour family; one chip per group,
// the groups combine). The filter and the rows outlive the screen, so it opens as it was left.
// The search box always shows the filter's query: a chip that changes it ("Остатки", "All", "Clear
// filter") changes the box too. The view model is a ListViewModel, but the bar is the screen's own
// (the box across the whole width, the chips close under it), so it places the kit's ListChipRow
// rather than laying out a ListTab.
AppScreen {
    id: screen
    // Handed by the router; the screen takes nothing from it.
    property var route: ({})

    objectName: "MaterialsScreen"
    title: L.materialsTitle
    subtitle: L.materialsSubtitle
    actions: [
        AppIconButton {
            objectName: "materialsRefreshButton"
            iconGlyph: Icon.Refresh
            tooltip: L.materialsRefresh
            onClicked: materials.rows.refresh()
        }
    ]

    MaterialsViewModel { id: materials }

    Connections {
        target: materials
        // Text the user is still typing stays as typed (blanks around it too); any other query
        // replaces what the box shows, without being reported back.
        function onFilterChanged() {
            if (search.text.trim() !== materials.query)
                search.reset(materials.query)
        }
    }

    Column {
        id: bar
        width: parent.width
        topPadding: Theme.space.m

        AppSearchField {
            id: search
            objectName: "materialsSearch"
            x: Theme.space.l
            width: bar.width - 2 * Theme.space.l
            height: implicitHeight
            hint: L.materialsSearchHint
            initialValue: materials.query
            historyKey: "materials"
            debounce: 300
            onChanged: (text) => materials.setQuery(text)
        }

        ListChipRow {
            objectName: "materialsFilters"
            width: bar.width
            // 4 below the field, 4 above and below the chips.
            topPadding: Theme.space.s
            bottomPadding: Theme.space.xs
            edgeMargin: Theme.space.l
            viewModel: materials
            Accessible.name: L.materialsFilters
        }
    }

    PagedListView {
        id: list
        objectName: "materialsList"
        anchors.top: bar.bottom
        anchors.topMargin: Theme.space.xs
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        model: materials.rows
        onRefresh: materials.rows.refresh()
        onLoadMore: materials.rows.loadMore()
        delegate: MaterialCard {
            width: list.rowWidth
        }
        emptyView: Component {
            ListEmptyView {
                objectName: "materialsEmpty"
                icon: Icon.Category
                tone: StateTone.Neutral
                title: materials.emptyTitle
                message: materials.emptyMessage
                refreshAction: function() { materials.rows.refresh() }
                clearFilterAction: materials.canClearFilter ? function() { materials.clearFilter() } : null
            }
        }
    }
}
