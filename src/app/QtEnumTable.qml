import QtQuick

// Never shown. Start-up loads this file before any other, on the QML engine's loading thread and from
// its source (it is kept out of the ahead-of-time compilation, see src/CMakeLists.txt): compiling the
// `Qt.AlignLeft` below builds Qt 6.4's table of the Qt namespace's names there, while the UI thread
// goes on with the start. Built at the first `Qt.` name that a binding looks up at run time instead
// (`Qt.ImhNoPredictiveText | ...` on the sign-in page, the drawer's edge in the shell), it took the UI
// thread some 6 million instructions, about 2 ms.
Text {
    horizontalAlignment: Qt.AlignLeft
}
