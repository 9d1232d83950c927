import QtQuick
import QtQuick.Layouts
import Corvina.Common

// What the window shows when the program cannot start: what failed and where, and a way out. It
// needs nothing of the program's state, which does not exist then.
Rectangle {
    id: page

    // The sentence that says what failed and where; the system's own words below it.
    required property string failure
    required property string detail
    required property bool rightToLeft

    color: Theme.window
    LayoutMirroring.enabled: rightToLeft
    LayoutMirroring.childrenInherit: true
    Binding { target: Theme; property: "rtl"; value: page.rightToLeft }

    // The window has no system frame: a drag anywhere on the page moves it.
    DragHandler {
        target: null
        onActiveChanged: if (active) page.Window.window.startSystemMove()
    }

    WindowButtons {
        anchors { top: parent.top; right: parent.right }
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 96, 640)
        spacing: 16

        Text {
            objectName: "heading"
            Layout.fillWidth: true
            text: qsTr("Corvina cannot start.")
            color: Theme.text
            font.family: Theme.fontFamily
            font.pixelSize: 22
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "failure"
            Layout.fillWidth: true
            text: page.failure
            textFormat: Text.PlainText
            color: Theme.text
            font.family: Theme.fontFamily
            font.pixelSize: 15
            wrapMode: Text.WrapAnywhere
        }
        Text {
            objectName: "detail"
            Layout.fillWidth: true
            visible: page.detail !== ""
            text: page.detail
            textFormat: Text.PlainText
            color: Theme.muted
            font.family: Theme.fontFamily
            font.pixelSize: 13
            wrapMode: Text.WrapAnywhere
        }
        PrimaryButton {
            objectName: "closeFailure"
            Layout.topMargin: 8
            text: qsTr("Close")
            focus: true
            onClicked: page.Window.window.close()
        }
    }
}
