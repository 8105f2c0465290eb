import QtQuick
import QtQuick.Layouts
import Tavrin

// What needs the user now, in one figure: overdue tasks and pending decisions together, each also
// on its own below. The brand ring stands behind it, cut by the card's edge.
AppCard {
    id: hero
    // Integers or null (a dash).
    property var overdue: null
    property var pending: null
    property var total: null

    objectName: "attentionHero"
    tappable: true
    padding: 0
    Accessible.role: Accessible.Button
    Accessible.name: L.attentionHeroLabel + ": " + (total === null || total === undefined ? "\u2014" : String(total))

    Item {
        width: parent.width
        height: content.implicitHeight + 2 * Theme.space.l
        clip: true

        TintedImage {
            width: 148
            height: 148
            y: -32
            x: LayoutMirroring.enabled ? -64 : parent.width - 148 + 64
            source: ":/assets/brand/tavrin_ring.png"
            color: Theme.alpha(Theme.status.warning, 0.12)
            Accessible.ignored: true
        }

        ColumnLayout {
            id: content
            x: Theme.space.l
            y: Theme.space.l
            width: parent.width - 2 * Theme.space.l
            spacing: Theme.space.xs

            AppText {
                Layout.fillWidth: true
                text: L.attentionHeroLabel.toLocaleUpperCase(Qt.locale(L.language))
                textStyle: Theme.overline(Theme.labelSmall)
                color: Theme.status.warning
                Accessible.ignored: true
            }
            AnimatedCounter {
                objectName: "attentionHeroTotal"
                value: hero.total === undefined ? null : hero.total
                textStyle: Theme.displaySmall
                color: Theme.status.warning
                Accessible.ignored: true
            }
            Flow {
                Layout.fillWidth: true
                // Flow has one spacing; 4 between runs, each item carries 12 more after it.
                spacing: Theme.space.xs
                Repeater {
                    model: [{label: L.overdueLabel, value: hero.overdue}, {label: L.awaitingApprovalLabel, value: hero.pending}]
                    Item {
                        id: split
                        required property var modelData
                        readonly property string valueText: split.modelData.value === null || split.modelData.value === undefined
                                                            ? "\u2014" : String(split.modelData.value)
                        objectName: "attentionSplit" + (split.modelData.label === L.overdueLabel ? "Overdue" : "Pending")
                        width: splitRow.implicitWidth + 12
                        height: splitRow.implicitHeight
                        Accessible.role: Accessible.StaticText
                        Accessible.name: split.modelData.label + ": " + split.valueText
                        Row {
                            id: splitRow
                            spacing: Theme.space.xs
                            AppText {
                                anchors.baseline: splitLabel.baseline
                                text: split.valueText
                                textStyle: Theme.labelLarge
                                color: Theme.onSurface
                                wrapMode: Text.NoWrap
                                Accessible.ignored: true
                            }
                            AppText {
                                id: splitLabel
                                text: split.modelData.label
                                textStyle: Theme.labelMedium
                                color: Theme.onSurfaceVariant
                                wrapMode: Text.NoWrap
                                Accessible.ignored: true
                            }
                        }
                    }
                }
            }
        }
    }
}
