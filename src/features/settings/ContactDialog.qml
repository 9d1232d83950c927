import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Corvina.Common

// The maker's e-mail address to copy, the contact form, and a message started in the e-mail program
// with the version and system details filled in.
ThemedDialog {
    id: dialog
    objectName: "contactDialog"

    readonly property var info: App.appInfo
    readonly property bool hasAddress: info.contactAddress !== ""

    title: qsTr("Contact us")
    width: 440 + leftPadding + rightPadding
    Component.onCompleted: {
        info.load()
        open()
    }

    Connections {
        target: dialog.info
        function onMailNotOpened() {
            Snack.show(qsTr("No email app opened. Copy the address and write from your mailbox."))
        }
    }

    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        background: null
        TextButton {
            objectName: "contactCloseButton"
            text: qsTr("Close")
            onClicked: dialog.close()
        }
        TextButton {
            objectName: "contactFormButton"
            iconName: "openInNew"
            text: qsTr("Contact form")
            enabled: App.state.update.hasService
            onClicked: App.state.update.openSite("contact/")
        }
        PrimaryButton {
            objectName: "writeToUsButton"
            iconName: "send"
            text: qsTr("Write to us")
            enabled: dialog.hasAddress
            onClicked: dialog.info.writeToUs()
        }
    }

    contentItem: ColumnLayout {
        LayoutMirroring.enabled: Theme.rtl
        LayoutMirroring.childrenInherit: true
        implicitWidth: 440
        spacing: 12

        Text {
            Layout.fillWidth: true
            text: qsTr("Questions, problems or ideas? We would love to hear from you:")
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.Wrap
            color: Theme.text
            font.family: Theme.fontFamily
            font.pixelSize: 14
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: box.implicitHeight + 20
            radius: 10
            color: Theme.field
            border.color: Theme.line

            RowLayout {
                id: box
                anchors { fill: parent; leftMargin: 12; rightMargin: 8 }
                spacing: 10
                Icon { name: "mail"; size: 20; color: Theme.accent }
                TextEdit {
                    objectName: "contactAddress"
                    Layout.fillWidth: true
                    text: dialog.hasAddress ? dialog.info.contactAddress : qsTr("This build has no contact address")
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    selectByMouse: true
                    // An address reads left to right in every language.
                    LayoutMirroring.enabled: false
                    horizontalAlignment: Theme.rtl ? TextEdit.AlignRight : TextEdit.AlignLeft
                    color: dialog.hasAddress ? Theme.text : Theme.muted
                    selectionColor: Theme.alpha(Theme.accent, 0.4)
                    font.family: dialog.hasAddress ? Theme.monoFamily : Theme.fontFamily
                    font.pixelSize: 14
                }
                SmallIconButton {
                    objectName: "copyAddressButton"
                    visible: dialog.hasAddress
                    iconName: "copy"
                    tooltip: qsTr("Copy address")
                    onClicked: {
                        TextTools.copyText(dialog.info.contactAddress)
                        Snack.show(qsTr("Copied"))
                    }
                }
            }
        }
        Text {
            Layout.fillWidth: true
            text: qsTr("\"Write to us\" opens your email app, with the version and system details already in the message.")
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.Wrap
            color: Theme.muted
            font.family: Theme.fontFamily
            font.pixelSize: 13
        }
    }
}
