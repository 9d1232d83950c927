import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Corvina.Common

// What this program is: its version, engine, system, data folder, web site and update status, the
// open-source licences and a copy of the system details for a report.
ThemedDialog {
    id: dialog
    objectName: "aboutDialog"

    readonly property var info: App.appInfo
    readonly property var update: App.state.update

    width: 580 + leftPadding + rightPadding
    // The brand mark stands in for a title.
    header: null
    topPadding: 24
    Component.onCompleted: {
        info.load()
        open()
    }

    DataFolder {
        id: dataFolder
        state: App.state
    }

    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        background: null
        TextButton {
            objectName: "licensesButton"
            text: qsTr("Open-source licenses")
            onClicked: Navigation.showLicenses()
        }
        TextButton {
            objectName: "copySystemInfoButton"
            text: qsTr("Copy system info")
            enabled: dialog.info.ready
            onClicked: {
                TextTools.copyText(dialog.info.systemInfo())
                Snack.show(qsTr("Copied"))
            }
        }
        PrimaryButton {
            objectName: "aboutCloseButton"
            text: qsTr("Close")
            onClicked: dialog.close()
        }
    }

    contentItem: ColumnLayout {
        LayoutMirroring.enabled: Theme.rtl
        LayoutMirroring.childrenInherit: true
        implicitWidth: 580
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            BrandMark { size: 44 }
            Item { Layout.fillWidth: true }
            Text {
                objectName: "aboutVersion"
                visible: dialog.info.ready
                text: "v" + dialog.info.version
                textFormat: Text.PlainText
                color: Theme.accent
                font.family: Theme.monoFamily
                font.pixelSize: 15
            }
        }
        Text {
            Layout.fillWidth: true
            Layout.bottomMargin: 6
            text: qsTr("IPTV player for your own playlists")
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignLeft
            color: Theme.muted
            font.family: Theme.fontFamily
            font.pixelSize: 14
        }

        AboutRow {
            objectName: "versionRow"
            Layout.fillWidth: true
            label: qsTr("Version")
            value: dialog.info.version + " (" + dialog.info.buildNumber + ")"
        }
        AboutRow {
            objectName: "builtRow"
            Layout.fillWidth: true
            label: qsTr("Built")
            value: dialog.info.builtOn
        }
        AboutRow {
            objectName: "engineRow"
            Layout.fillWidth: true
            label: qsTr("Playback engine")
            value: dialog.info.ready ? (dialog.info.mpvVersion || "?") + "\nFFmpeg " + (dialog.info.ffmpegVersion || "?") : ""
        }
        AboutRow {
            objectName: "systemRow"
            Layout.fillWidth: true
            label: qsTr("System")
            value: dialog.info.ready ? dialog.info.os + "\n" + dialog.info.runtimeLine : ""
        }
        AboutRow {
            objectName: "dataFolderRow"
            Layout.fillWidth: true
            label: qsTr("Data folder")
            value: dataFolder.path
            actionLabel: qsTr("Open")
            onActionTriggered: dataFolder.open()
        }
        AboutRow {
            objectName: "websiteRow"
            Layout.fillWidth: true
            label: qsTr("Website")
            // The address carries the interface language: read again when it changes.
            value: {
                App.state.locale.locale
                return dialog.update.hasService ? dialog.update.siteLink("") : "—"
            }
            actionLabel: qsTr("Open")
            actionEnabled: dialog.update.hasService
            onActionTriggered: dialog.update.openSite("")
        }
        AboutRow {
            objectName: "updatesRow"
            Layout.fillWidth: true
            label: qsTr("Updates")
            plain: true
            // Read again when the language changes: the text comes translated from the checker.
            value: {
                App.state.locale.locale
                return dialog.update.hasService ? dialog.update.statusText
                                                : qsTr("This build has no update service")
            }
            actionLabel: dialog.update.available ? qsTr("Download") : qsTr("Check now")
            actionEnabled: dialog.update.hasService && !dialog.update.checking
            onActionTriggered: dialog.update.available ? Navigation.showUpdateDialog() : dialog.update.checkNow()
        }

        Text {
            Layout.fillWidth: true
            Layout.topMargin: 8
            text: qsTr("Corvina is a player only. It does not provide channels or content: users add their own sources and are responsible for them.")
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.Wrap
            color: Theme.muted
            font.family: Theme.fontFamily
            font.pixelSize: 13
        }
        Text {
            objectName: "noticeLine"
            Layout.fillWidth: true
            text: [dialog.info.notice, dialog.info.contactAddress].filter(part => part !== "").join(" · ")
            textFormat: Text.PlainText
            // Left to right, set against the reading-start side.
            LayoutMirroring.enabled: false
            horizontalAlignment: Theme.rtl ? Text.AlignRight : Text.AlignLeft
            color: Theme.dim
            font.family: Theme.monoFamily
            font.pixelSize: 12
        }
    }
}
