import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Corvina.Common

// The notice of a newer version, following the update state while open. Nothing is downloaded
// here: "Download" opens the maker's download page in the browser.
ThemedDialog {
    id: dialog
    objectName: "updateDialog"

    readonly property var update: App.state.update

    function version(text) {
        return TextTools.isolate(text !== "" ? text : "?")
    }

    title: qsTr("A new version is available")
    Component.onCompleted: open()
    width: 440 + leftPadding + rightPadding

    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        background: null
        TextButton {
            objectName: "updateLaterButton"
            text: qsTr("Later")
            onClicked: {
                dialog.update.dismiss()
                dialog.close()
            }
        }
        TextButton {
            objectName: "updateChangesButton"
            text: qsTr("What's new")
            onClicked: dialog.update.openSite("changelog/")
        }
        PrimaryButton {
            objectName: "updateDownloadButton"
            iconName: "download"
            text: qsTr("Download")
            onClicked: {
                dialog.update.openSite("download/")
                dialog.close()
            }
        }
    }

    contentItem: RowLayout {
        LayoutMirroring.enabled: Theme.rtl
        LayoutMirroring.childrenInherit: true
        implicitWidth: 440
        spacing: 14

        Icon {
            Layout.alignment: Qt.AlignTop
            name: "update"
            size: 28
            color: Theme.accent
        }
        Text {
            objectName: "updateDialogText"
            Layout.fillWidth: true
            text: qsTr("Corvina %1 is available. You have %2.").arg(dialog.version(dialog.update.latest))
                  .arg(dialog.version(dialog.update.current))
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.Wrap
            color: Theme.text
            font.family: Theme.fontFamily
            font.pixelSize: 15
        }
    }
}
