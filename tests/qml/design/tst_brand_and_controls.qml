import QtQuick
import QtQuick.Layouts
import QtTest
import Tavrin

TestCase {
    id: testCase
    name: "BrandAndControls"
    width: 600
    height: 400
    visible: true
    when: windowShown

    Component { id: logo; AppLogo {} }
    Component { id: button; AppButton {} }
    Component { id: iconButton; AppIconButton {} }
    Component { id: menuItem; AppMenuItem {} }
    Component {
        id: menu
        AppMenu {
            property alias entry: entry
            AppMenuItem { text: "Edit"; iconGlyph: Icon.Edit }
            AppMenuItem { id: entry; iconGlyph: Icon.Edit }
        }
    }
    Component { id: text; AppText {} }
    Component { id: field; AppTextField {} }
    Component { id: segmented; AppSegmentedButton { model: ["Day", "Week", "Month"] } }
    Component {
        id: stretchedSegmented
        ColumnLayout {
            property alias button: button
            AppSegmentedButton {
                id: button
                Layout.fillWidth: true
                model: ["Day", "A much longer label", "Month"]
            }
        }
    }

    function test_logoSizes_data() {
        return [
            { tag: "mark 132", layout: LogoLayout.Mark, size: 132, w: 132 * 452 / 591, h: 132, name: "TAVRIN" },
            { tag: "lockup 240", layout: LogoLayout.Lockup, size: 240, w: 240, h: 240 * 193 / 528, name: "TAVRIN — since 2021" },
        ]
    }
    function test_logoSizes(data) {
        var l = createTemporaryObject(logo, testCase, { layout: data.layout, size: data.size })
        fuzzyCompare(l.width, data.w, 0.001)
        fuzzyCompare(l.height, data.h, 0.001)
        compare(l.Accessible.name, data.name)
        verify(l.children[0].ready)
        compare(l.color, Theme.primary)
    }

    function test_textsAreReadable() {
        var t = createTemporaryObject(text, testCase, { text: "<b>Acme</b>" })
        compare(t.Accessible.role, Accessible.StaticText)
        compare(t.Accessible.name, "<b>Acme</b>")
        compare(t.textFormat, Text.PlainText)
    }

    function test_enterPressesAFocusedButton_data() {
        return [{ tag: "button", c: button, props: { text: "Save" }, clicks: 1 },
                { tag: "icon button", c: iconButton, props: { tooltip: "Save" }, clicks: 1 },
                { tag: "menu item", c: menuItem, props: { text: "Edit" }, clicks: 1, signal: "triggered" },
                { tag: "disabled", c: button, props: { text: "Save", enabled: false }, clicks: 0 }]
    }
    function test_enterPressesAFocusedButton(data) {
        var b = createTemporaryObject(data.c, testCase, data.props)
        var clicks = 0
        b[data.signal || "clicked"].connect(function() { clicks += 1 })
        b.forceActiveFocus()
        keyClick(Qt.Key_Return)
        keyClick(Qt.Key_Enter)
        compare(clicks, 2 * data.clicks)
    }

    function test_buttonVariants_data() {
        return [{ tag: "filled" }, { tag: "tonal" }, { tag: "outlined" }, { tag: "text" }]
    }
    function test_buttonVariants(data) {
        var b = createTemporaryObject(button, testCase, { text: "Save", variant: data.tag })
        compare(b.Accessible.name, "Save")
        verify(b.height >= 48)
        // As drawn, not only as laid out.
        compare(b.background.height, b.height)
        compare(b.background.width, b.width)
        compare(b.background.radius, 8)
        var clicked = 0
        b.clicked.connect(function() { ++clicked })
        mouseClick(b)
        compare(clicked, 1)
    }

    function test_iconButtonSpeaksItsTooltip() {
        var b = createTemporaryObject(iconButton, testCase, { iconGlyph: Icon.Menu, tooltip: "Menu" })
        compare(b.Accessible.name, "Menu")
        compare(b.Accessible.role, Accessible.Button)
    }

    // The tooltip is made on first need; hovering or reaching the button with the keyboard shows it.
    function test_iconButtonShowsItsTooltip_data() {
        return [
            { tag: "hover", keyboard: false },
            { tag: "keyboard", keyboard: true },
        ]
    }
    function test_iconButtonShowsItsTooltip(data) {
        Motion.reducedMotion = true
        var b = createTemporaryObject(iconButton, testCase, { iconGlyph: Icon.Menu, tooltip: "Menu" })
        if (data.keyboard)
            b.forceActiveFocus(Qt.TabFocusReason)
        else
            mouseMove(b, b.width / 2, b.height / 2)
        tryVerify(function() { return b._tip !== null && b._tip.opened && b._tip.text === "Menu" }, 3000)
        Motion.reducedMotion = false
    }

    function test_fieldBorders() {
        var f = createTemporaryObject(field, testCase, { label: "E-mail" })
        compare(f.Accessible.name, "E-mail")
        compare(f.background.border.width, 1)
        compare(f.background.border.color, Theme.fieldBorder)
        f.forceActiveFocus()
        compare(f.background.border.width, 2)
        compare(f.background.border.color, Theme.primary)
        f.errorText = "Required"
        compare(f.background.border.color, Theme.error)
    }

    function test_segmentedButtonChooses() {
        var s = createTemporaryObject(segmented, testCase)
        var chosen = -1
        s.activated.connect(function(i) { chosen = i })
        compare(s.currentIndex, 0)
        mouseClick(s, s.width * 5 / 6, s.height / 2)
        compare(chosen, 2)
        compare(s.currentIndex, 2)
    }

    // A layout that stretches the control must not feed its width back into the control.
    function test_segmentedButtonInStretchingLayout_data() {
        return [
            { tag: "natural", width: 0 },
            { tag: "narrower than the labels", width: 200 },
            { tag: "wide enough for equal segments", width: 900 },
        ]
    }
    function test_segmentedButtonInStretchingLayout(data) {
        var column = createTemporaryObject(stretchedSegmented, testCase)
        var button = column.button
        var natural = button.implicitWidth
        verify(natural > 0)
        if (data.width > 0)
            column.width = data.width
        waitForRendering(column)
        compare(button.implicitWidth, natural)
        var segments = button.children[0].children
        var total = 0
        for (var i = 0; i < segments.length; ++i) {
            if (segments[i].selected === undefined)
                continue
            total += segments[i].width
            verify(segments[i].width >= segments[i].implicitWidth - 0.5)
        }
        fuzzyCompare(total, Math.max(button.width, natural), 0.5)
        if (data.width >= 900)
            fuzzyCompare(segments[0].width, segments[1].width, 0.5)
    }

    // An open menu is as wide as its widest entry (never under 160), and follows an entry that changes.
    function test_menuFitsItsWidestEntry() {
        var m = createTemporaryObject(menu, testCase)
        m.entry.text = "Переименовать разговор полностью"
        m.open()
        tryCompare(m, "opened", true)
        verify(m.entry.implicitWidth > 160)
        compare(m.implicitWidth, m.entry.implicitWidth + m.leftPadding + m.rightPadding)
        compare(m.width, m.implicitWidth)
        m.entry.text = "Ok"
        tryCompare(m, "implicitWidth", 160)
    }
}
