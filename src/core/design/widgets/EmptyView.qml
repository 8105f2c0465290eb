import QtQuick
import Tavrin

// An empty result: its illustration, a title ("Nothing here yet" without one), a message and up to
// two actions (each shown only with both its label and its function).
CenteredMessage {
    id: view
    property int tone: StateTone.Neutral
    property var action: null
    property string actionLabel
    property string secondaryActionLabel

    objectName: "emptyView"
    color: tone === StateTone.Success ? Theme.success : Theme.outline
    fallbackTitle: L.emptyViewDefaultTitle
    primaryLabel: actionLabel
    primaryAction: action
    secondaryLabel: secondaryActionLabel
}
