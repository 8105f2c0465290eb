import QtQuick
import QtTest
import Tavrin

Item {
    id: host
    width: 480
    height: 800

    Component {
        id: sectionComponent
        Column {
            width: 400
            property alias section: section
            Item { objectName: "before"; width: 10; height: 10 }
            DetailSection {
                id: section
                width: 400
                title: "Contact"
                DetailField { objectName: "phone"; icon: Icon.Call; label: "Phone"; value: undefined }
                DetailField { objectName: "email"; icon: Icon.Mail; label: "E-mail"; value: null }
            }
            Item { objectName: "after"; width: 10; height: 10 }
        }
    }
    Component {
        id: headerComponent
        DetailHeader { width: 400; heroId: "title:CRM-LEAD-9"; title: "Asel" }
    }
    Component {
        id: actionsComponent
        DetailActions { width: 400 }
    }
    Component {
        id: contactComponent
        ContactAction { iconGlyph: Icon.Call; label: "Call" }
    }
    Component {
        id: scaffoldComponent
        DetailScaffold {
            width: 480
            height: 800
            builder: Component {
                Column {
                    objectName: "builtPage"
                    property var record
                    DetailHeader { width: parent.width; heroId: "title:" + record.name; title: record.name }
                }
            }
        }
    }

    TestCase {
        name: "DetailKit"
        when: windowShown

        function test_sectionShowsOnlyWhatHasAValue_data() {
            return [
                { tag: "all absent", phone: undefined, email: null, shown: false, fields: 0 },
                { tag: "empty text stays", phone: "", email: null, shown: true, fields: 1 },
                { tag: "both", phone: "+7 701 000 00 00", email: "a@b.kz", shown: true, fields: 2 },
            ]
        }
        function test_sectionShowsOnlyWhatHasAValue(data) {
            const c = createTemporaryObject(sectionComponent, host)
            const phone = findChild(c, "phone")
            const email = findChild(c, "email")
            phone.value = data.phone
            email.value = data.email
            compare(c.section.visible, data.shown)
            compare(c.section.hasContent, data.shown)
            // Nothing at all between the neighbours when the section is empty: no heading, card or gap.
            const after = findChild(c, "after")
            if (!data.shown) {
                wait(0)
                compare(after.y, 10)
                compare(c.section.height, 0)
            } else {
                // Heading, card and the gap of 24 below it.
                tryVerify(function() { return after.y > 10 + 24 + 32 }, 2000)
            }
            compare((phone.visible ? 1 : 0) + (email.visible ? 1 : 0), data.fields)
            if (data.phone === "") {
                compare(phone.valueText, "")
                verify(phone.visible)
            }
        }

        function test_tappableFieldCallsItsAction() {
            const c = createTemporaryObject(sectionComponent, host)
            const phone = findChild(c, "phone")
            let taps = 0
            phone.value = "+7 701 000 00 00"
            phone.tapAction = function() { taps++ }
            const tap = findChild(phone, "detailFieldTap")
            verify(tap.visible)
            mouseClick(tap)
            compare(taps, 1)
        }

        // A long value of a tappable field wraps beside its chevron instead of pushing it out.
        function test_tappableFieldKeepsItsValueInside() {
            const c = createTemporaryObject(sectionComponent, host)
            const phone = findChild(c, "phone")
            phone.value = "Proposal/Quotation and a much longer stage name than a row can hold in one line"
            phone.tapAction = function() {}
            const tap = findChild(phone, "detailFieldTap")
            const value = findChild(tap, "infoRowValue")
            verify(value.visible)
            const rightEdge = function() { return value.mapToItem(phone, value.width, 0).x }
            tryVerify(function() { return rightEdge() <= phone.width - 20 && value.lineCount > 1 }, 2000,
                      "value ends at " + rightEdge() + " of " + phone.width)
        }

        function test_headerChipNeedsLabelAndIntent_data() {
            return [
                { tag: "label and intent", label: "Open", intent: "info", chip: true },
                { tag: "label without intent", label: "Open", intent: null, chip: false },
                { tag: "intent without label", label: "", intent: "success", chip: false },
            ]
        }
        function test_headerChipNeedsLabelAndIntent(data) {
            const h = createTemporaryObject(headerComponent, host, { statusLabel: data.label, statusIntent: data.intent })
            compare(findChild(h, "detailHeaderChip").visible, data.chip)
            verify(!findChild(h, "detailHeaderSubtitle").visible)
            h.subtitle = "Furniture Hub"
            verify(findChild(h, "detailHeaderSubtitle").visible)
        }

        function test_actionsWithoutButtonsTakeNoRoom() {
            const a = createTemporaryObject(actionsComponent, host)
            compare(a.height, 0)
            let called = 0
            const b = createTemporaryObject(contactComponent, a.children[0], {})
            b.clicked.connect(function() { called++ })
            tryVerify(function() { return a.height > 24 }, 2000)
            compare(b.Accessible.name, "Call")
            mouseClick(b)
            compare(called, 1)
        }

        function test_scaffoldStates() {
            const state = { loading: true, hasValue: false, hasError: false, error: "", errorKind: "" }
            let reads = 0
            const s = createTemporaryObject(scaffoldComponent, host,
                                            { value: state, refreshAction: function() { reads++ } })
            compare(s.phase, "loading")
            verify(findChild(s, "detailSkeleton").visible)

            s.value = { loading: false, hasValue: false, hasError: true, error: "No connection to the server.",
                        errorKind: "network" }
            compare(s.phase, "error")
            const error = findChild(s, "detailError")
            verify(error.visible)
            const retry = findChild(error, "statePrimary")
            verify(retry)
            compare(retry.text, "Try again")
            mouseClick(retry)
            compare(reads, 1)

            s.record = { name: "CRM-LEAD-9" }
            s.value = { loading: false, hasValue: true, hasError: false, error: "", errorKind: "" }
            compare(s.phase, "content")
            tryVerify(function() { return findChild(s, "builtPage") !== null }, 2000)
            verify(!findChild(s, "detailSkeleton").visible)
            verify(!error.visible)
        }

        // Data once shown stays through a failed reload only on a page that asks for it.
        function test_scaffoldKeepsShownDataWhenAsked_data() {
            return [
                { tag: "today's pages: the error wins", keeps: false, hasValue: true, state: "error" },
                { tag: "kept through a failed reload", keeps: true, hasValue: true, state: "content" },
                { tag: "a first read that failed", keeps: true, hasValue: false, state: "error" },
            ]
        }
        function test_scaffoldKeepsShownDataWhenAsked(data) {
            const s = createTemporaryObject(scaffoldComponent, host,
                                            { keepsShownData: data.keeps, record: { name: "SO-1" },
                                              value: { loading: false, hasValue: data.hasValue, hasError: true,
                                                       error: "No connection to the server.", errorKind: "network" } })
            compare(s.phase, data.state)
            compare(findChild(s, "detailError").visible, data.state === "error")
        }

        function test_refreshShortcutAndFrame_data() {
            return [
                { tag: "today's pages: a frame, no shortcut", shortcut: false, framed: true, reads: 0 },
                { tag: "F5 reads again, without a frame", shortcut: true, framed: false, reads: 2 },
            ]
        }
        function test_refreshShortcutAndFrame(data) {
            let reads = 0
            const s = createTemporaryObject(scaffoldComponent, host,
                                            { refreshShortcut: data.shortcut, framed: data.framed, title: "SO-1",
                                              record: { name: "SO-1" }, refreshAction: function() { reads++ },
                                              value: { loading: false, hasValue: true, hasError: false, error: "", errorKind: "" } })
            waitForRendering(s)
            keyClick(Qt.Key_F5)
            keyClick(Qt.Key_R, Qt.ControlModifier)
            compare(reads, data.reads)
            const bar = findChild(s, "appBar")
            compare(bar.visible, data.framed)
            compare(bar.height > 0, data.framed)
        }

        // A finger's pull: pressed, moved down in small steps, let go.
        function pullDown(item, distance) {
            const x = item.width / 2
            mousePress(item, x, 40)
            for (let moved = 0; moved < distance; moved += 10)
                mouseMove(item, x, 40 + moved + 10, 10, Qt.LeftButton)
            mouseRelease(item, x, 40 + distance)
        }

        function test_pullingDownReadsTheRecordAgain_data() {
            return [
                { tag: "a shown record", state: { loading: false, hasValue: true, hasError: false, error: "", errorKind: "" } },
                { tag: "a failed read", state: { loading: false, hasValue: false, hasError: true, error: "x", errorKind: "server" } },
            ]
        }
        function test_pullingDownReadsTheRecordAgain(data) {
            let reads = 0
            const s = createTemporaryObject(scaffoldComponent, host,
                                            { value: data.state, record: { name: "CRM-LEAD-9" },
                                              refreshAction: function() { reads++ } })
            const body = findChild(s, "detailBody")
            waitForRendering(body)
            pullDown(body, 30)
            tryVerify(function() { return !body.moving }, 5000)
            compare(reads, 0)
            pullDown(body, 300)
            tryVerify(function() { return reads === 1 }, 5000)
        }
    }
}
