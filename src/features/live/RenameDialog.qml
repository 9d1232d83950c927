import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Corvina.Common

// Gives a channel a name of the user's own, or restores the playlist's name.
ThemedDialog {
    id: dialog
    objectName: "renameDialog"

    property var channelId: 0
    property string playlistName
    property bool renamed: false

    // What to do with the name: save(text) or restore().
    signal saved(var channelId, string name)
    signal restored(var channelId)

    function openFor(channelId, name, playlistName, renamed) {
        dialog.channelId = channelId
        dialog.playlistName = playlistName
        dialog.renamed = renamed
        field.text = name
        open()
        field.selectAll()
        field.forceActiveFocus()
    }

    function save() {
        saved(channelId, field.text)
        close()
    }

    title: qsTr("Rename channel")
    width: 420

    // A popup is no item: its parts mirror themselves.
    contentItem: ColumnLayout {
        LayoutMirroring.enabled: Theme.rtl
        LayoutMirroring.childrenInherit: true
        spacing: 0

        Text {
            Layout.bottomMargin: 6
            text: qsTr("Channel name")
            textFormat: Text.PlainText
            color: Theme.dim
            font.family: Theme.fontFamily
            font.pixelSize: 13
        }
        TextField {
            id: field
            objectName: "renameField"
            Layout.fillWidth: true
            implicitHeight: 40
            leftPadding: 12
            rightPadding: 12
            color: Theme.text
            selectionColor: Theme.alpha(Theme.accent, 0.4)
            selectedTextColor: Theme.text
            font.family: Theme.fontFamily
            font.pixelSize: 14
            background: Rectangle {
                radius: 10
                color: Theme.field
                border.color: field.activeFocus ? Theme.accent : Theme.line
                border.width: field.activeFocus ? 1.4 : 1
            }
            onAccepted: dialog.save()
        }
        Text {
            Layout.fillWidth: true
            Layout.topMargin: 10
            text: qsTr("Original name: %1").arg(TextTools.isolate(dialog.playlistName))
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignLeft
            elide: Text.ElideRight
            color: Theme.dim
            font.family: Theme.fontFamily
            font.pixelSize: 13
        }
    }

    footer: RowLayout {
        LayoutMirroring.enabled: Theme.rtl
        LayoutMirroring.childrenInherit: true
        spacing: 8
        Item { Layout.fillWidth: true; Layout.leftMargin: 12 }
        TextButton {
            visible: dialog.renamed
            text: qsTr("Restore original name")
            onClicked: {
                dialog.restored(dialog.channelId)
                dialog.close()
            }
        }
        TextButton {
            text: qsTr("Cancel")
            onClicked: dialog.close()
        }
        PrimaryButton {
            Layout.rightMargin: 20
            Layout.bottomMargin: 20
            Layout.topMargin: 12
            text: qsTr("Save")
            onClicked: dialog.save()
        }
    }
}
