import QtQuick
import QtQuick.Controls
import QtTest
import Tavrin

Item {
    id: host
    width: 600
    height: 800

    Component {
        id: errorView
        ErrorView { anchors.fill: parent }
    }
    Component {
        id: emptyView
        EmptyView { anchors.fill: parent; icon: Icon.Inbox }
    }
    Component {
        id: listEmptyView
        ListEmptyView { anchors.fill: parent; icon: Icon.Inbox; title: "No leads"; message: "Add one" }
    }
    Component {
        id: pagedList
        PagedListView {
            id: view
            anchors.fill: parent
            property int refreshes: 0
            property int loadMores: 0
            onRefresh: refreshes++
            onLoadMore: loadMores++
            delegate: Rectangle {
                required property int index
                required property string name
                objectName: "row" + index
                width: view.rowWidth
                height: 88
                color: "grey"
            }
            emptyView: Component {
                ListEmptyView { objectName: "emptyRows"; icon: Icon.Inbox; title: "No leads"; refreshAction: function() { view.refresh() } }
            }
        }
    }
    // A list between two bands, both made before it (as a screen's app bar and tabs are), so a list
    // that does not clip would paint its rows over them.
    Component {
        id: listBetweenBands
        Item {
            width: 400
            height: 420
            readonly property alias list: bandedList
            Rectangle { objectName: "bandAbove"; width: parent.width; height: 60; color: "red" }
            Rectangle { objectName: "bandBelow"; y: 360; width: parent.width; height: 60; color: "lime" }
            PagedListView {
                id: bandedList
                y: 60
                width: parent.width
                height: 300
                delegate: Rectangle {
                    required property int index
                    width: bandedList.rowWidth
                    height: 88
                    color: "blue"
                }
            }
        }
    }
    Component {
        id: stateView
        StateView {
            width: 300
            loading: Rectangle { objectName: "loadingSlot"; width: parent.width; implicitHeight: 40 }
            error: Rectangle { objectName: "errorSlot"; width: parent.width; implicitHeight: 50 }
            empty: Rectangle { objectName: "emptySlot"; width: parent.width; implicitHeight: 60 }
            content: Rectangle { objectName: "contentSlot"; width: parent.width; implicitHeight: 70 }
        }
    }
    // A screen's block: the error and empty views of its read wait, hidden, beside its content.
    Component {
        id: readBlock
        StateView {
            width: 300
            height: 400
            phase: "content"
            error: ErrorView { objectName: "blockError"; anchors.fill: parent; errorKind: "network" }
            empty: EmptyView { objectName: "blockEmpty"; anchors.fill: parent; title: "No orders" }
            content: Rectangle { objectName: "blockRows"; anchors.fill: parent }
        }
    }
    Component {
        id: laterSlot
        Rectangle { objectName: "startSlot"; implicitHeight: 30 }
    }
    Component {
        id: fakeModel
        ListModel {
            property bool loading: false
            property bool hasValue: true
            property bool hasError: false
            property string error: ""
            property string errorKind: ""
            property bool hasMore: true
            property bool loadingMore: false
        }
    }

    TestCase {
        name: "StateViews"
        when: windowShown

        function init() { Motion.reducedMotion = true }
        function cleanup() { Motion.reducedMotion = false }

        // A state's button is built only while it has one to show.
        function shown(view, name) {
            const item = findChild(view, name)
            return item !== null && item.visible
        }

        function texts(view) {
            const title = findChild(view, "stateTitle")
            const message = findChild(view, "stateMessage")
            return { title: title.text, message: message.parent.visible ? message.text : null }
        }

        function test_errorView_data() {
            return [
                { tag: "network", kind: "network", error: "No connection to the server.", title: "No connection to the server.", message: null },
                { tag: "server with its text", kind: "server", error: "x", title: "Something went wrong.", message: "x" },
                { tag: "not found, default", kind: "notFound", error: "Not found.", title: "Not found.", message: null },
                { tag: "permission", kind: "permission", error: "You don't have access to this.", title: "You don't have access to this.", message: null },
                { tag: "not a server failure", kind: "other", error: "boom", title: "Something went wrong.", message: null }
            ]
        }
        function test_errorView(data) {
            const v = createTemporaryObject(errorView, host, { errorKind: data.kind, error: data.error })
            compare(texts(v), { title: data.title, message: data.message })
            verify(!shown(v, "statePrimary"))
        }

        function test_errorViewRetry() {
            let retried = 0
            const v = createTemporaryObject(errorView, host, { errorKind: "network", retryAction: function() { retried++ } })
            const button = findChild(v, "statePrimary")
            verify(button.visible)
            compare(button.text, "Try again")
            mouseClick(button)
            compare(retried, 1)
        }

        // The button, built once there is one, is in the Tab chain and answers Enter.
        function test_retryByKeyboard() {
            let retried = 0
            const v = createTemporaryObject(errorView, host, { errorKind: "network" })
            verify(!shown(v, "statePrimary"))
            v.retryAction = function() { retried++ }
            tryVerify(function() { return shown(v, "statePrimary") })
            v.forceActiveFocus()
            keyClick(Qt.Key_Tab)
            tryVerify(function() { return findChild(v, "statePrimary").activeFocus })
            keyClick(Qt.Key_Return)
            compare(retried, 1)
        }

        function test_emptyView() {
            const v = createTemporaryObject(emptyView, host, { actionLabel: "Add" })
            compare(texts(v), { title: "Nothing here yet", message: null })
            verify(!shown(v, "statePrimary"))
            v.actionLabel = ""
            v.action = function() {}
            verify(!shown(v, "statePrimary"))
            v.actionLabel = "Add"
            verify(shown(v, "statePrimary"))
        }

        // On a phone-wide window long labels stack the buttons and wrap inside them; nothing leaves the view.
        function test_buttonsFitANarrowView() {
            const v = createTemporaryObject(listEmptyView, host, { refreshAction: function() {} })
            v.anchors.fill = undefined
            v.width = 220
            v.height = 500
            v.clearFilterAction = function() {}
            const primary = findChild(v, "statePrimary")
            const secondary = findChild(v, "stateSecondary")
            primary.text = "Сүзгіні тазалап, бүкіл тізімді қайта көрсету"
            waitForItemPolished(findChild(v, "stateButtons"))
            verify(secondary.y >= primary.y + primary.height, "the buttons sit side by side")
            for (const b of [primary, secondary]) {
                const box = b.mapToItem(v, 0, 0)
                verify(box.x >= 0 && box.x + b.width <= v.width, b.text + " leaves the view")
            }
            verify(primary.height > Theme.buttonMinHeight, "the long label does not wrap")
        }

        function test_listEmptyView() {
            let refreshed = 0
            let cleared = 0
            const v = createTemporaryObject(listEmptyView, host, { refreshAction: function() { refreshed++ } })
            compare(findChild(v, "statePrimary").text, "Refresh")
            verify(!shown(v, "stateSecondary"))
            v.clearFilterAction = function() { cleared++ }
            compare(findChild(v, "statePrimary").text, "Clear filter")
            compare(findChild(v, "stateSecondary").text, "Refresh")
            waitForItemPolished(findChild(v, "stateButtons"))
            mouseClick(findChild(v, "statePrimary"))
            mouseClick(findChild(v, "stateSecondary"))
            compare(cleared, 1)
            compare(refreshed, 1)
        }

        // The phase alone picks the slot; a phase without a slot (or an unknown one) shows none.
        function test_stateViewShowsThePhasesSlot_data() {
            return [
                { tag: "loading", phase: "loading", slot: "loadingSlot", height: 40 },
                { tag: "error", phase: "error", slot: "errorSlot", height: 50 },
                { tag: "empty", phase: "empty", slot: "emptySlot", height: 60 },
                { tag: "content", phase: "content", slot: "contentSlot", height: 70 },
                { tag: "start without its slot", phase: "start", slot: "", height: 0 },
                { tag: "unknown", phase: "rows", slot: "", height: 0 }
            ]
        }
        function test_stateViewShowsThePhasesSlot(data) {
            const view = createTemporaryObject(stateView, host, { phase: data.phase })
            for (const name of ["loadingSlot", "errorSlot", "emptySlot", "contentSlot"]) {
                const slot = findChild(view, name)
                compare(slot.parent, view, name)
                compare(slot.visible, name === data.slot, name)
            }
            compare(view.implicitHeight, data.height)
        }

        function test_stateViewFollowsThePhaseAndALateSlot() {
            const view = createTemporaryObject(stateView, host, { phase: "loading" })
            view.phase = "content"
            verify(!findChild(view, "loadingSlot").visible)
            verify(findChild(view, "contentSlot").visible)
            compare(view.implicitHeight, 70)
            const start = createTemporaryObject(laterSlot, host)
            view.start = start
            compare(start.parent, view)
            verify(!start.visible)
            view.phase = "start"
            verify(start.visible)
            verify(!findChild(view, "contentSlot").visible)
            compare(view.implicitHeight, 30)
        }

        // The hidden views make their picture, words and buttons only when they first show; then they
        // stand at once, with motion too, as they stood after their entrance when they were made hidden.
        function test_stateViewsMakeTheirWordsWhenFirstShown() {
            Motion.reducedMotion = false
            const block = createTemporaryObject(readBlock, host)
            compare(findChild(block, "stateTitle"), null)
            compare(findChild(block, "statePrimary"), null)
            block.phase = "error"
            const title = findChild(findChild(block, "blockError"), "stateTitle")
            verify(title && title.visible)
            compare(title.text, "No connection to the server.")
            compare(title.parent.parent.progress, 1)
            verify(findChild(block, "statePrimary") === null || !findChild(block, "statePrimary").visible)
            compare(findChild(findChild(block, "blockEmpty"), "stateTitle"), null)
            block.phase = "empty"
            compare(findChild(findChild(block, "blockEmpty"), "stateTitle").text, "No orders")
        }

        function test_pagedListStates() {
            const model = createTemporaryObject(fakeModel, host, { loading: true, hasValue: false })
            const view = createTemporaryObject(pagedList, host, { model: model })
            verify(findChild(view, "pagedListSkeleton").visible)
            compare(findChild(view, "errorView").visible, false)

            model.loading = false
            model.hasError = true
            model.errorKind = "network"
            model.error = "No connection to the server."
            verify(findChild(view, "errorView").visible)
            mouseClick(findChild(view, "statePrimary"))
            compare(view.refreshes, 1)

            model.hasError = false
            model.hasValue = true
            verify(findChild(view, "pagedListEmpty").visible)
            verify(findChild(view, "emptyRows") !== null)

            model.append({ name: "a" })
            verify(findChild(view, "pagedListRows").visible)
            verify(!findChild(view, "pagedListEmpty").visible)
        }

        // A finger's pull: pressed, moved down in small steps, let go.
        function pullDown(item, distance) {
            const x = item.width / 2
            mousePress(item, x, 40)
            for (let moved = 0; moved < distance; moved += 10)
                mouseMove(item, x, 40 + moved + 10, 10, Qt.LeftButton)
            mouseRelease(item, x, 40 + distance)
        }

        function test_refreshByKeyAndByPulling() {
            const model = createTemporaryObject(fakeModel, host)
            const view = createTemporaryObject(pagedList, host, { model: model })
            const empty = findChild(view, "pagedListEmpty")
            verify(empty.visible)
            keyClick(Qt.Key_F5)
            compare(view.refreshes, 1)
            keyClick(Qt.Key_R, Qt.ControlModifier)
            compare(view.refreshes, 2)
            // A list without rows can still be pulled down; a short pull does nothing.
            pullDown(empty, 30)
            tryVerify(function() { return !empty.moving }, 5000)
            compare(view.refreshes, 2)
            pullDown(empty, 300)
            tryCompare(view, "refreshes", 3, 5000)
            // A failed list too.
            model.hasError = true
            model.errorKind = "network"
            const failed = findChild(view, "errorView")
            verify(failed.visible)
            tryVerify(function() { return !empty.moving }, 5000)
            pullDown(failed, 300)
            tryCompare(view, "refreshes", 4, 5000)
        }

        function test_rowsStayInsideTheList_data() {
            return [
                { tag: "scrolled down", shift: 400 },
                { tag: "pulled past the top", shift: -120 },
            ]
        }
        function test_rowsStayInsideTheList(data) {
            const model = createTemporaryObject(fakeModel, host, { hasMore: false })
            for (let i = 0; i < 20; ++i)
                model.append({ name: "row " + i })
            const bands = createTemporaryObject(listBetweenBands, host)
            bands.list.model = model
            const rows = findChild(bands.list, "pagedListRows")
            tryVerify(() => rows.visible && rows.count === 20)
            rows.contentY = rows.contentY + data.shift
            waitForRendering(bands)
            const image = grabImage(bands)
            for (const point of [{ x: 200, y: 30, r: 1, g: 0 }, { x: 200, y: 390, r: 0, g: 1 }]) {
                const pixel = image.pixel(point.x, point.y)
                compare([pixel.r, pixel.g, pixel.b], [point.r, point.g, 0], "band at y " + point.y)
            }
        }

        // The scroll bar has a lane of its own once the rows scroll: no row reaches under it, also
        // while the pointer is over it (the bar is then as wide as the margin).
        function test_rowsStayClearOfTheScrollBar_data() {
            return [
                { tag: "rows that scroll", rows: 20, scrolls: true },
                { tag: "rows that fit", rows: 2, scrolls: false },
            ]
        }
        function test_rowsStayClearOfTheScrollBar(data) {
            const model = createTemporaryObject(fakeModel, host, { hasMore: false })
            for (let i = 0; i < data.rows; ++i)
                model.append({ name: "row " + i })
            const view = createTemporaryObject(pagedList, host, { model: model })
            const rows = findChild(view, "pagedListRows")
            tryVerify(() => rows.visible && rows.count === data.rows)
            const bar = rows.ScrollBar.vertical
            verify(bar.width >= 16)
            const row = findChild(view, "row0")
            const rowRight = () => row.mapToItem(view, row.width, 0).x
            if (data.scrolls) {
                tryVerify(() => rowRight() <= bar.x - 8, 1000, "the row ends at " + rowRight() + ", the bar starts at " + bar.x)
            } else {
                wait(50)
                // Nothing to scroll: the rows keep the page's even margins.
                compare(rowRight(), view.width - 16)
            }
            compare(row.mapToItem(view, 0, 0).x, 16)
        }

        function test_loadMoreOncePerPage() {
            const model = createTemporaryObject(fakeModel, host)
            for (let i = 0; i < 20; ++i)
                model.append({ name: "row " + i })
            const view = createTemporaryObject(pagedList, host, { model: model })
            const list = findChild(view, "pagedListRows")
            // A first page that fits without scrolling asks for nothing by itself.
            compare(view.loadMores, 0)
            // Scrolling far from the end asks for nothing either.
            waitForRendering(list)
            list.contentY = 200
            compare(view.loadMores, 0)
            list.contentY = list.contentHeight - list.height - 100
            compare(view.loadMores, 1)
            list.contentY += 50
            list.contentY += 10
            compare(view.loadMores, 1)
            // While the page loads the list ends with one placeholder row.
            model.loadingMore = true
            verify(findChild(view, "pagedListFooter").visible)
            for (let i = 20; i < 40; ++i)
                model.append({ name: "row " + i })
            model.loadingMore = false
            verify(!findChild(view, "pagedListFooter").visible)
            list.contentY = list.contentHeight - list.height
            compare(view.loadMores, 2)
            model.hasMore = false
            list.contentY -= 20
            compare(view.loadMores, 2)
        }
    }
}
