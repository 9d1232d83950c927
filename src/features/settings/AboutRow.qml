import QtQuick
import QtQuick.Layouts
import Corvina.Common

// A line of the About dialog: the label in a narrow column, the value as selectable text ("…" until
// it is known), and an optional text button at the end.
RowLayout {
    id: row

    property string label
    property string value
    // Values that are not addresses or versions follow the interface direction in normal type.
    property bool plain: false
    property string actionLabel
    property bool actionEnabled: true

    signal actionTriggered()

    // With a button the texts come down to its label's line.
    readonly property real textOffset: actionLabel !== "" ? (button.implicitHeight - value.implicitHeight) / 2 : 0

    spacing: 12

    Text {
        Layout.preferredWidth: 120
        Layout.alignment: Qt.AlignTop
        Layout.topMargin: row.textOffset
        topPadding: 2
        text: row.label
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignLeft
        wrapMode: Text.Wrap
        color: Theme.muted
        font.family: Theme.fontFamily
        font.pixelSize: 12
    }
    TextEdit {
        id: value
        objectName: "aboutValue"
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop
        Layout.topMargin: row.textOffset
        text: row.value !== "" ? row.value : "…"
        textFormat: TextEdit.PlainText
        readOnly: true
        selectByMouse: true
        wrapMode: TextEdit.Wrap
        // Versions and paths read left to right, set against the reading-start side.
        LayoutMirroring.enabled: false
        horizontalAlignment: Theme.rtl ? TextEdit.AlignRight : TextEdit.AlignLeft
        color: Theme.text
        selectionColor: Theme.alpha(Theme.accent, 0.4)
        font.family: row.plain ? Theme.fontFamily : Theme.monoFamily
        font.pixelSize: row.plain ? 14 : 13
    }
    TextButton {
        id: button
        visible: row.actionLabel !== ""
        Layout.alignment: Qt.AlignTop
        text: row.actionLabel
        enabled: row.actionEnabled
        onClicked: row.actionTriggered()
    }
}
