import QtQuick

// The application frame: a header to move the window by, double-click to maximise or restore, and
// the window buttons. The screens fill the area below it.
Item {
    id: root

    readonly property var window: Window.window
    readonly property bool maximized: window && window.visibility === Window.Maximized

    Rectangle {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 40
        color: "#0B0E13"

        MouseArea {
            anchors.fill: parent
            onPressed: root.window.startSystemMove()
            onDoubleClicked: root.maximized ? root.window.showNormal() : root.window.showMaximized()
        }

        Text {
            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
            text: "Corvina"
            textFormat: Text.PlainText
            color: "#E6EAF0"
            font.pixelSize: 15
            font.weight: Font.DemiBold
        }

        Row {
            anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
            LayoutMirroring.enabled: false

            WindowButton { objectName: "minimize"; glyph: "\u2013"; onClicked: root.window.showMinimized() }
            WindowButton {
                objectName: "maximize"
                glyph: root.maximized ? "\u2750" : "\u25A1"
                onClicked: root.maximized ? root.window.showNormal() : root.window.showMaximized()
            }
            WindowButton { objectName: "close"; glyph: "\u2715"; danger: true; onClicked: root.window.close() }
        }
    }
}
