import QtQuick
import QtQuick.Layouts
import Corvina.Common

// Asks before a source and all of its channels go. Only "Delete" answers yes.
ThemedDialog {
    id: dialog
    objectName: "deleteSourceDialog"

    property var sourceId: 0
    property string sourceName

    signal confirmed(var sourceId)

    function openFor(sourceId, sourceName) {
        dialog.sourceId = sourceId
        dialog.sourceName = sourceName
        open()
    }

    width: 440
    header: null

    contentItem: Text {
        LayoutMirroring.enabled: Theme.rtl
        topPadding: 12
        text: qsTr("Delete source \"%1\" and all of its channels?").arg(dialog.sourceName)
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Theme.rtl ? Text.AlignRight : Text.AlignLeft
        color: Theme.text
        font.family: Theme.fontFamily
        font.pixelSize: 15
    }

    footer: RowLayout {
        LayoutMirroring.enabled: Theme.rtl
        LayoutMirroring.childrenInherit: true
        spacing: 8
        Item { Layout.fillWidth: true }
        TextButton {
            objectName: "deleteCancelButton"
            Layout.bottomMargin: 20
            text: qsTr("Cancel")
            onClicked: dialog.close()
        }
        PrimaryButton {
            objectName: "deleteConfirmButton"
            Layout.rightMargin: 20
            Layout.bottomMargin: 20
            text: qsTr("Delete")
            onClicked: {
                dialog.close()
                dialog.confirmed(dialog.sourceId)
            }
        }
    }
}
