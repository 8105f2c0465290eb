import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// A conversation without messages: the brand mark, "How can I help?" and four suggestions, each sent
// as if typed.
Flickable {
    id: view
    signal suggestion(string text)
    readonly property bool wide: width >= 600
    readonly property real halo: 96 * 2.4

    objectName: "chatEmptyView"
    clip: true
    contentWidth: width
    contentHeight: Math.max(height, column.implicitHeight + 2 * Theme.space.xxl)
    boundsBehavior: Flickable.StopAtBounds

    component Suggestion: AbstractButton {
        id: pill
        implicitHeight: Math.max(48, label.implicitHeight + 2 * Theme.space.m)
        Accessible.role: Accessible.Button
        Accessible.name: text
        background: Rectangle {
            radius: height / 2
            color: Theme.alpha(Theme.primary, pill.down ? 0.16 : pill.hovered || pill.visualFocus ? 0.12 : 0.08)
            border.width: pill.visualFocus ? 2 : 0
            border.color: Theme.primary
        }
        contentItem: AppText {
            id: label
            text: pill.text
            textStyle: Theme.bodyLarge
            color: Theme.onSurface
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            leftPadding: Theme.space.l
            rightPadding: Theme.space.l
            Accessible.ignored: true
        }
    }

    component SuggestionEntry: Entrance {
        id: entry
        property string text
        Layout.fillWidth: true
        implicitHeight: pill.implicitHeight
        Suggestion {
            id: pill
            objectName: "chatSuggestion"
            width: parent.width
            text: entry.text
            onClicked: view.suggestion(text)
        }
    }

    ColumnLayout {
        id: column
        width: Math.min(view.width - 2 * Theme.space.xl, 420)
        x: (view.width - width) / 2
        y: Math.max(Theme.space.xxl, (view.height - implicitHeight) / 2)
        spacing: Theme.space.m

        Entrance {
            index: 0
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: mark.width
            implicitHeight: mark.height
            Item {
                id: mark
                width: view.wide ? view.halo : logo.width
                height: view.wide ? view.halo : logo.height
                RadialHalo {
                    visible: view.wide
                    anchors.fill: parent
                    color: Theme.alpha(Theme.primary, 0.07)
                }
                AppLogo {
                    id: logo
                    anchors.centerIn: parent
                    size: 96
                }
            }
        }
        Entrance {
            index: 1
            Layout.fillWidth: true
            implicitHeight: heading.implicitHeight
            AppText {
                id: heading
                objectName: "chatEmptyHeading"
                width: parent.width
                text: L.chatEmptyHeading
                textStyle: Theme.titleLarge
                horizontalAlignment: Text.AlignHCenter
                Accessible.role: Accessible.Heading
            }
        }
        SuggestionEntry { index: 2; text: L.chatSuggestionDeals }
        SuggestionEntry { index: 3; text: L.chatSuggestionAttention }
        SuggestionEntry { index: 4; text: L.chatSuggestionOverdue }
        SuggestionEntry { index: 5; text: L.chatSuggestionProduction }
    }
}
