import QtQuick
import Tavrin

Rectangle {
    implicitHeight: Theme.dividerThickness
    implicitWidth: 100
    color: Theme.divider
    Accessible.ignored: true
}
