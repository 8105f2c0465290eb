import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// A date picker: a month grid with the weekday row in the active language, month navigation and
// days outside [firstDate, lastDate] disabled. Dates are "yyyy-MM-dd" texts, so no time zone can
// move a day. Keyboard: arrows move the day, Page Up / Page Down the month, Enter chooses, Esc
// cancels.
//
//   AppDatePicker { id: picker; onPicked: (date) => vm.chooseDate(date) }
//   picker.openAt("2026-03-05", "2026-02-19", "2027-02-19")
AppDialog {
    id: picker
    property string firstDate
    property string lastDate
    // The day the keyboard is on; the grid shows its month.
    property string cursor
    signal picked(string date)

    objectName: "datePicker"
    padding: 16
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    preferredWidth: 360

    function openAt(initial, first, last) {
        firstDate = first
        lastDate = last
        cursor = initial
        open()
        grid.forceActiveFocus()
    }
    function _parts(iso) { const p = iso.split("-"); return { y: +p[0], m: +p[1] - 1, d: +p[2] } }
    function _iso(y, m, d) {
        return y + "-" + (m + 1 < 10 ? "0" : "") + (m + 1) + "-" + (d < 10 ? "0" : "") + d
    }
    function _shift(days, months) {
        const c = _parts(cursor)
        let date = new Date(c.y, c.m + months, 1)
        const lastDay = new Date(date.getFullYear(), date.getMonth() + 1, 0).getDate()
        date = new Date(date.getFullYear(), date.getMonth(), Math.min(c.d, lastDay) + days)
        const next = _iso(date.getFullYear(), date.getMonth(), date.getDate())
        cursor = next < firstDate ? firstDate : next > lastDate ? lastDate : next
    }
    function _choose(iso) {
        if (iso < firstDate || iso > lastDate)
            return
        picked(iso)
        close()
    }
    readonly property var _shown: _parts(cursor.length > 0 ? cursor : "2000-01-01")
    readonly property var _locale: Qt.locale(L.language)

    contentItem: ColumnLayout {
        spacing: Theme.space.s

        RowLayout {
            Layout.fillWidth: true
            AppIconButton {
                objectName: "previousMonth"
                iconGlyph: Icon.ChevronLeft
                tooltip: L.datePickerPreviousMonth
                enabled: picker.cursor.substring(0, 7) > picker.firstDate.substring(0, 7)
                focusPolicy: Qt.NoFocus
                onClicked: picker._shift(0, -1)
            }
            AppText {
                objectName: "monthTitle"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: picker._locale.standaloneMonthName(picker._shown.m, Locale.LongFormat) + " " + picker._shown.y
                textStyle: Theme.titleMedium
                color: Theme.onSurface
            }
            AppIconButton {
                objectName: "nextMonth"
                iconGlyph: Icon.ChevronRight
                tooltip: L.datePickerNextMonth
                enabled: picker.cursor.substring(0, 7) < picker.lastDate.substring(0, 7)
                focusPolicy: Qt.NoFocus
                onClicked: picker._shift(0, 1)
            }
        }

        DayOfWeekRow {
            Layout.fillWidth: true
            locale: picker._locale
            delegate: AppText {
                required property string shortName
                text: shortName
                textStyle: Theme.labelMedium
                color: Theme.onSurfaceVariant
                horizontalAlignment: Text.AlignHCenter
            }
        }

        MonthGrid {
            id: grid
            objectName: "monthGrid"
            Layout.fillWidth: true
            month: picker._shown.m
            year: picker._shown.y
            locale: picker._locale
            focus: true
            Accessible.role: Accessible.Table
            Accessible.name: picker._locale.standaloneMonthName(picker._shown.m, Locale.LongFormat) + " " + picker._shown.y

            Keys.onLeftPressed: picker._shift(-1, 0)
            Keys.onRightPressed: picker._shift(1, 0)
            Keys.onUpPressed: picker._shift(-7, 0)
            Keys.onDownPressed: picker._shift(7, 0)
            Keys.onPressed: (event) => {
                if (event.key === Qt.Key_PageUp) { picker._shift(0, -1); event.accepted = true }
                else if (event.key === Qt.Key_PageDown) { picker._shift(0, 1); event.accepted = true }
            }
            Keys.onReturnPressed: picker._choose(picker.cursor)
            Keys.onEnterPressed: picker._choose(picker.cursor)

            delegate: Item {
                id: cell
                required property int day
                required property int month
                required property int year
                readonly property string iso: picker._iso(year, month, day)
                readonly property bool inMonth: month === grid.month
                readonly property bool selectable: iso >= picker.firstDate && iso <= picker.lastDate
                readonly property bool current: iso === picker.cursor
                objectName: "day-" + iso
                implicitWidth: 40
                implicitHeight: 40
                enabled: selectable
                Accessible.role: Accessible.Button
                // Locale.toString(date, format) gives "[object Object]" under Qt 6.4; the date's own method works.
                Accessible.name: new Date(year, month, day).toLocaleDateString(picker._locale, "d MMMM yyyy")
                Accessible.focusable: selectable

                Rectangle {
                    anchors.centerIn: parent
                    width: 36
                    height: 36
                    radius: 18
                    color: cell.current ? Theme.primary : "transparent"
                    border.width: cell.current && grid.activeFocus ? 2 : 0
                    border.color: Theme.onSurface
                }
                AppText {
                    anchors.centerIn: parent
                    text: cell.day
                    textStyle: Theme.bodyMedium
                    color: cell.current ? Theme.onPrimary
                         : !cell.selectable ? Theme.alpha(Theme.onSurface, 0.38)
                         : cell.inMonth ? Theme.onSurface : Theme.onSurfaceVariant
                    Accessible.ignored: true
                }
            }
            onClicked: (date) => {
                const iso = picker._iso(date.getFullYear(), date.getMonth(), date.getDate())
                if (iso >= picker.firstDate && iso <= picker.lastDate)
                    picker._choose(iso)
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight
            AppButton {
                variant: "text"
                text: L.datePickerCancel
                onClicked: picker.close()
            }
            AppButton {
                objectName: "datePickerOk"
                variant: "text"
                text: L.datePickerOk
                onClicked: picker._choose(picker.cursor)
            }
        }
    }
}
