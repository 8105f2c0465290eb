import QtQuick
import QtQuick.Layouts
import Tavrin

// The existing customers that match the typed name: one tile each, and the way to make a new one.
Rectangle {
    id: root
    property var candidates
    property bool canCreateNew: true
    signal chosen(string name)
    signal createNew()

    objectName: "ambiguousCandidates"
    implicitHeight: column.implicitHeight + 2 * Theme.space.m
    radius: 12
    color: Theme.alpha(Theme.primaryContainer, 0.12)
    border.width: 1
    border.color: Theme.alpha(Theme.primary, 0.24)

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: Theme.space.m
        spacing: Theme.space.s

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.space.s
            AppIcon {
                icon: Icon.PersonSearch
                color: Theme.primary
            }
            AppText {
                Layout.fillWidth: true
                text: L.enquiryZuriAmbiguousTitle
                textStyle: { const s = Theme.titleSmall; s.weight = 700; return s }
                color: Theme.onSurface
                wrapMode: Text.Wrap
            }
        }
        AppText {
            Layout.fillWidth: true
            text: L.enquiryZuriAmbiguousHint
            textStyle: Theme.bodySmall
            color: Theme.onSurfaceVariant
            wrapMode: Text.Wrap
        }

        Repeater {
            model: root.candidates
            delegate: AppCard {
                id: tile
                required property string name
                required property string title
                required property string subtitle
                Layout.fillWidth: true
                padding: Theme.space.s
                tappable: true
                selected: activeFocus
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: title
                Accessible.description: subtitle
                onTapped: root.chosen(name)
                Keys.onReturnPressed: root.chosen(name)
                Keys.onEnterPressed: root.chosen(name)
                Keys.onSpacePressed: root.chosen(name)

                RowLayout {
                    width: parent.width
                    spacing: Theme.space.m
                    AppIcon {
                        icon: Icon.AccountCircle
                        size: 24
                        color: Theme.onSurfaceVariant
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0
                        AppText {
                            Layout.fillWidth: true
                            text: tile.title
                            textStyle: Theme.bodyLarge
                            color: Theme.onSurface
                            Accessible.ignored: true
                        }
                        AppText {
                            objectName: "candidateSubtitle"
                            Layout.fillWidth: true
                            visible: tile.subtitle.length > 0
                            text: tile.subtitle
                            textStyle: Theme.bodyMedium
                            color: Theme.onSurfaceVariant
                        }
                    }
                    AppIcon {
                        icon: Icon.ChevronRight
                        color: Theme.onSurfaceVariant
                    }
                }
            }
        }

        AppButton {
            objectName: "createAsNewButton"
            Layout.fillWidth: true
            visible: root.canCreateNew
            variant: "outlined"
            text: L.enquiryZuriCreateAsNew
            onClicked: root.createNew()
        }
    }
}
