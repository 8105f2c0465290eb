import QtQuick
import QtQuick.Controls
import QtTest
import Tavrin

// The camera dialog is made only where a camera exists; this checks that it builds, closes on Esc,
// and that closing it without a shot answers as a cancel (its camera is not started while closed).
TestCase {
    id: testCase
    name: "CameraDialog"
    width: 500
    height: 600
    visible: true
    when: windowShown

    Component { id: dialogComponent; CameraDialog {} }
    SignalSpy { id: cancelled; signalName: "cancelled" }
    SignalSpy { id: shot; signalName: "shot" }

    function test_buildsAndCancels() {
        const d = createTemporaryObject(dialogComponent, testCase)
        verify(d !== null)
        verify(d.closePolicy & Popup.CloseOnEscape)
        cancelled.target = d
        shot.target = d
        d.closed()
        compare(cancelled.count, 1)
        compare(shot.count, 0)
    }
}
