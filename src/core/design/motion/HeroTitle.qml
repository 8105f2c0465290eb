import QtQuick
import Tavrin

// A title that flies between two pages: when it appears while another title with the same tag is
// on screen (the list card that opened the page), a copy of the text travels from that title's
// place and style into this one; when this page goes, it travels back. Without a tag it is a plain
// title. `lineLimit` 0 means as many lines as needed.
Item {
    id: root
    property string tag
    property string text
    property var textStyle: Theme.titleMedium
    property color color: textStyle.color
    property int lineLimit: 0
    property int horizontalAlignment: Text.AlignLeft
    // True while a flying copy stands in for this title.
    property bool flying: false
    readonly property alias label: label

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    AppText {
        id: label
        objectName: "heroTitleText"
        width: root.width
        text: root.text
        textStyle: root.textStyle
        color: root.color
        horizontalAlignment: root.horizontalAlignment
        maximumLineCount: root.lineLimit > 0 ? root.lineLimit : 2147483647
        opacity: root.flying ? 0 : 1
        Accessible.ignored: true
    }

    function _sceneRect(item) {
        const p = item.mapToItem(null, 0, 0)
        return Qt.rect(p.x, p.y, item.width, item.height)
    }

    // Lands a copy of `text` here, travelling from `fromRect` (scene) and `fromStyle`; `lineLimit`
    // is the flight's.
    function _flyIn(fromRect, fromStyle, fromColor, text, lineLimit) {
        const host = root.Window.contentItem
        const duration = Motion.motionOf(HeroTitles.flightDuration)
        if (!host || duration <= 0)
            return null
        const flight = flightComponent.createObject(host, {
            target: root, fromRect: fromRect, toRect: _sceneRect(root), fromStyle: fromStyle,
            toStyle: root.textStyle, fromColor: fromColor, toColor: root.color, text: text,
            lineLimit: lineLimit, duration: duration })
        if (flight) {
            root.flying = true
            flight.run()
        }
        return flight
    }

    // The upper title (with `upperLineLimit`) of a page that went lands back here.
    function _takeBack(fromRect, fromStyle, fromColor, text, upperLineLimit) {
        return _flyIn(fromRect, fromStyle, fromColor, text,
                      HeroTitles.flightLineLimit(root.lineLimit, upperLineLimit))
    }

    function _arrive() {
        if (!root.tag || !root.visible)
            return
        const partner = HeroTitles.partnerOf(root.tag, root)
        if (!partner || typeof partner._flyIn !== "function")
            return
        _flyIn(_sceneRect(partner), partner.textStyle, partner.color, root.text,
               HeroTitles.flightLineLimit(partner.lineLimit, root.lineLimit))
    }

    Component.onCompleted: {
        if (root.tag) {
            HeroTitles.enter(root.tag, root)
            Qt.callLater(root._arrive)
        }
    }
    onTagChanged: {
        HeroTitles.leave(root)
        if (root.tag)
            HeroTitles.enter(root.tag, root)
    }
    Component.onDestruction: {
        if (!root.tag)
            return
        let args = []
        try {
            // The page is going: the copy shows this (upper) title's text and lands in the card.
            args = [_sceneRect(root), root.textStyle, root.color, root.text, root.lineLimit]
        } catch (e) {
            args = []
        }
        HeroTitles.returnTo(root.tag, root, args)
    }

    Component {
        id: flightComponent
        AppText {
            id: flight
            objectName: "heroFlight"
            property Item target
            property rect fromRect
            property rect toRect
            property var fromStyle
            property var toStyle
            property color fromColor
            property color toColor
            property int lineLimit: 0
            property int duration: 300
            property real progress: 0

            function run() { anim.start() }
            function land() {
                if (flight.target)
                    flight.target.flying = false
                flight.visible = false
                flight.objectName = ""
                flight.destroy()
            }

            z: 1000000
            x: fromRect.x + (toRect.x - fromRect.x) * progress
            y: fromRect.y + (toRect.y - fromRect.y) * progress
            width: fromRect.width + (toRect.width - fromRect.width) * progress
            textStyle: HeroTitles.lerpStyle(fromStyle, toStyle, progress)
            color: Qt.rgba(fromColor.r + (toColor.r - fromColor.r) * progress,
                           fromColor.g + (toColor.g - fromColor.g) * progress,
                           fromColor.b + (toColor.b - fromColor.b) * progress,
                           fromColor.a + (toColor.a - fromColor.a) * progress)
            maximumLineCount: lineLimit > 0 ? lineLimit : 2147483647
            Accessible.ignored: true

            NumberAnimation {
                id: anim
                target: flight
                property: "progress"
                from: 0
                to: 1
                duration: flight.duration
                easing.type: Easing.InOutCubic
                onFinished: flight.land()
            }
            // The title it lands in went away first; otherwise the copy follows it, since its page
            // may still be arriving.
            onProgressChanged: {
                if (!target)
                    land()
                else
                    toRect = target._sceneRect(target)
            }
        }
    }
}
