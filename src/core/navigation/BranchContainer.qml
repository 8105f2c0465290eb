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

            Repeater {
                id: stack
                model: branch.pages
                delegate: Loader {
                    required property int index
                    required property url screenUrl
                    required property var route

                    width: branch.width
                    height: branch.height
                    z: index
                    visible: index === stack.count - 1
                    enabled: visible
                    Component.onCompleted: setSource(screenUrl, { route: route })
                    onRouteChanged: if (item && "route" in item) item.route = route
                }
            }
        }
    }
}
