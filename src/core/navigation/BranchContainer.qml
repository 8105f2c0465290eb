import QtQuick
import QtQuick.Layouts
import Tavrin

// The router's branch container: the five branch stacks, the current one shown. A branch is built
// when it is first shown (its stack is empty until then) and keeps its pages while the shell lives.
StackLayout {
    id: container
    required property Navigation navigation
    currentIndex: navigation.currentBranch

    Repeater {
        model: 5
        delegate: Item {
            id: branch
            required property int index
            readonly property PageListModel pages: container.navigation.branchModel(index)
            property bool settled: false

            // The top page while it is being pushed in (the page beneath follows it out).
            readonly property Item arrivingTop: stack.count > 1 && !!stack.itemAt(stack.count - 1)
                                                && stack.itemAt(stack.count - 1).arrivingPushed
                                                ? stack.itemAt(stack.count - 1) : null

            Repeater {
                id: stack
                model: branch.pages
                delegate: PageLayer {
                    required property int index
                    required property url screenUrl
                    required property var route

                    width: branch.width
                    height: branch.height
                    z: index
                    onTop: index === stack.count - 1
                    hasPageBeneath: index > 0
                    beneathArrival: index === stack.count - 2 && !!branch.arrivingTop
                    coverProgress: beneathArrival ? branch.arrivingTop.progress : 0
                    Component.onCompleted: {
                        show(screenUrl, { route: route })
                        // A page pushed on a branch that was already showing arrives; a branch
                        // built with several pages at once shows its top one at once.
                        if (onTop && index > 0 && branch.settled)
                            arrivePushed()
                    }
                    onRouteChanged: {
                        if (item && "route" in item)
                            item.route = route
                        else
                            updatePendingRoute(route)
                    }
                }
                onCountChanged: if (count > 0) Qt.callLater(() => branch.settled = true)
            }
        }
    }
}
