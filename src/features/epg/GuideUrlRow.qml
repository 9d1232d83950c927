import QtQuick
import QtQuick.Layouts
import Corvina.Common

// One guide address: how its last import went, the address, and at the end where it comes from or
// the button that deletes it.
Item {
    id: row
    objectName: "guideUrlRow"

    // The address as shown, its secrets masked.
    property string shownUrl
    // Added by the user; otherwise announced by a playlist.
    property bool own: false
    property bool hasResult: false
    property bool failed: false
    // The second line: the error or the counts; empty without a result.
    property string resultText

    signal deleteClicked()

    implicitHeight: Math.max(44, line.implicitHeight + 12)

    RowLayout {
        id: line
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
        spacing: 12

        Icon {
            Layout.alignment: Qt.AlignVCenter
            name: !row.hasResult ? "circle" : row.failed ? "error" : "checkCircle"
            size: 18
            color: !row.hasResult ? Theme.muted : row.failed ? Theme.red : Theme.green
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Text {
                Layout.fillWidth: true
                // An address reads left to right; it starts on the icon's side.
                LayoutMirroring.enabled: false
                horizontalAlignment: Theme.rtl ? Text.AlignRight : Text.AlignLeft
                text: row.shownUrl
                Accessible.name: text
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.text
                font.family: Theme.monoFamily
                font.pixelSize: 13
            }
            Text {
                Layout.fillWidth: true
                visible: row.resultText !== ""
                horizontalAlignment: Text.AlignLeft
                text: row.resultText
                Accessible.name: text
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: row.failed ? Theme.red : Theme.muted
                font.family: Theme.fontFamily
                font.pixelSize: 12
            }
        }
        InfoChip {
            visible: !row.own
            Layout.alignment: Qt.AlignVCenter
            text: qsTr("from playlist")
        }
        SmallIconButton {
            objectName: "deleteGuideButton"
            visible: row.own
            Layout.alignment: Qt.AlignVCenter
            iconName: "trash"
            tooltip: qsTr("Delete")
            Accessible.name: qsTr("Delete %1").arg(row.shownUrl)
            onClicked: row.deleteClicked()
        }
    }
}
