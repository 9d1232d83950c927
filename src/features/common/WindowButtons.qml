import QtQuick

// Minimise, maximise or restore, close: always in this order from left to right.
Row {
    id: buttons

    readonly property var window: Window.window
    readonly property bool maximized: window !== null && window.visibility === Window.Maximized

    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    CaptionButton {
        objectName: "minimize"
        glyph: "minimize"
        label: qsTr("Minimize")
        onClicked: buttons.window.showMinimized()
    }
    CaptionButton {
        objectName: "maximize"
        glyph: buttons.maximized ? "restore" : "maximize"
        label: buttons.maximized ? qsTr("Restore") : qsTr("Maximize")
        onClicked: buttons.maximized ? buttons.window.showNormal() : buttons.window.showMaximized()
    }
    CaptionButton {
        objectName: "close"
        glyph: "close"
        label: qsTr("Close")
        closeButton: true
        onClicked: buttons.window.close()
    }
}
