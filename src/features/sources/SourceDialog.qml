import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Dialogs
import QtQuick.Layouts
import Corvina.Common
import Corvina.Sources

// Adds a source given by an address, a playlist file or a folder of videos, or edits one, and runs
// its import while the user waits. Made for one showing and destroyed when closed.
ThemedDialog {
    id: dialog
    objectName: "sourceDialog"

    // The source to edit; 0 adds a new one.
    property var sourceId: 0
    property bool advancedOpen: false

    readonly property bool isUrl: form.type === "url"
    readonly property string errorText: form.pathMissing
                                        ? (form.type === "folder" ? qsTr("No folder chosen") : qsTr("No file chosen"))
                                        : form.failure !== "" ? qsTr("Failed to load playlist: %1").arg(FailureText.describe(form.failure)) : ""

    function optional(name) {
        return qsTr("%1 (optional)").arg(name)
    }

    title: form.editing ? qsTr("Edit source") : qsTr("Add source")
    width: 520 + leftPadding + rightPadding

    SourceDialogModel {
        id: form
        state: App.state
        // The fields were disabled while busy: after a failure the address is ready to be corrected.
        onStatusChanged: {
            if (!form.busy && dialog.isUrl && dialog.opened)
                urlField.field.forceActiveFocus()
        }
        onSaved: (imported, channels, skipped) => {
            dialog.close()
            if (imported)
                Snack.showImported(channels, skipped)
        }
    }

    Component.onCompleted: {
        if (sourceId !== 0)
            form.edit(sourceId)
    }
    onOpened: if (isUrl) urlField.field.forceActiveFocus()

    contentItem: Flickable {
        implicitWidth: 520
        implicitHeight: Math.min(column.implicitHeight, (dialog.parent ? dialog.parent.height : 800) - 220)
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ThemedScrollBar {}

        ColumnLayout {
            id: column
            width: parent.width
            spacing: 0
            LayoutMirroring.enabled: Theme.rtl
            LayoutMirroring.childrenInherit: true

            // The kind of source, only when adding.
            Row {
                objectName: "sourceTypes"
                visible: !form.editing
                Layout.fillWidth: true
                Layout.bottomMargin: 16
                Repeater {
                    model: [
                        { type: "url", label: qsTr("URL"), icon: "link" },
                        { type: "file", label: qsTr("Local file"), icon: "document" },
                        { type: "folder", label: qsTr("Folder"), icon: "videoLibrary" }
                    ]
                    delegate: AbstractButton {
                        id: segment
                        required property var modelData
                        required property int index
                        readonly property bool chosen: form.type === modelData.type
                        objectName: "sourceType_" + modelData.type
                        width: column.width / 3
                        height: 40
                        enabled: !form.busy
                        hoverEnabled: true
                        focusPolicy: Qt.TabFocus
                        Keys.onReturnPressed: clicked()
                        Keys.onEnterPressed: clicked()
                        onClicked: form.type = modelData.type
                        Accessible.name: modelData.label
                        Accessible.selectable: true
                        Accessible.selected: chosen
                        Accessible.onPressAction: clicked()
                        background: Rectangle {
                            color: segment.chosen ? Theme.alpha(Theme.accent, 0.16)
                                                  : segment.hovered ? Qt.rgba(1, 1, 1, 0.04) : "transparent"
                            border.color: segment.chosen ? Theme.alpha(Theme.accent, 0.6) : Theme.line
                            radius: 10
                            opacity: segment.enabled ? 1 : 0.6
                            FocusRing { shown: segment.visualFocus; outset: 0 }
                        }
                        contentItem: Item {
                            Row {
                                anchors.centerIn: parent
                                spacing: 8
                                Icon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: segment.chosen ? "check" : segment.modelData.icon
                                    size: 18
                                    color: segment.chosen ? Theme.accent : Theme.muted
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: segment.modelData.label
                                    textFormat: Text.PlainText
                                    color: segment.chosen ? Theme.text : Theme.muted
                                    font.family: Theme.fontFamily
                                    font.pixelSize: 14
                                    font.weight: Font.Medium
                                }
                            }
                        }
                    }
                }
            }

            LabeledField {
                id: urlField
                objectName: "sourceUrlField"
                visible: dialog.isUrl
                Layout.fillWidth: true
                label: qsTr("M3U playlist URL")
                leftToRight: true
                enabled: !form.busy
                errorText: form.addressInvalid ? qsTr("Enter an address that starts with http:// or https://") : ""
                // An edited source's address starts with its secrets masked; the eye shows them.
                text: form.addressText
                field.inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
                field.rightPadding: form.hasSecrets ? 40 : 12
                onTextEdited: form.addressText = text
                onAccepted: form.save()

                SmallIconButton {
                    objectName: "showSecretsButton"
                    parent: urlField.field
                    visible: form.hasSecrets
                    // At the end of the address, which reads left to right in either language.
                    LayoutMirroring.enabled: false
                    anchors { right: parent.right; rightMargin: 6; verticalCenter: parent.verticalCenter }
                    enabled: !form.busy
                    iconName: form.secretsHidden ? "eye" : "eyeOff"
                    tooltip: form.secretsHidden ? qsTr("Show full address") : qsTr("Hide secrets")
                    onClicked: form.secretsHidden = !form.secretsHidden
                }
            }

            RowLayout {
                visible: !dialog.isUrl
                Layout.fillWidth: true
                spacing: 12
                OutlinedButton {
                    objectName: "choosePathButton"
                    iconName: "folder"
                    text: form.type === "folder" ? qsTr("Choose folder…") : qsTr("Choose file…")
                    enabled: !form.busy
                    onClicked: Choosers.open(form.type === "folder" ? folderChooser : fileChooser)
                }
                Text {
                    objectName: "chosenPath"
                    Layout.fillWidth: true
                    text: form.filePath !== "" ? form.filePath
                                               : form.type === "folder" ? qsTr("No folder chosen") : qsTr("No file chosen")
                    textFormat: Text.PlainText
                    elide: Text.ElideMiddle
                    maximumLineCount: 1
                    color: form.filePath !== "" ? Theme.text : Theme.dim
                    font.family: form.filePath !== "" ? Theme.monoFamily : Theme.fontFamily
                    font.pixelSize: 13
                    LayoutMirroring.enabled: false
                    horizontalAlignment: form.filePath !== "" || !Theme.rtl ? Text.AlignLeft : Text.AlignRight
                }
            }

            LabeledField {
                objectName: "sourceNameField"
                Layout.fillWidth: true
                Layout.topMargin: 12
                label: dialog.optional(qsTr("Source name"))
                enabled: !form.busy
                text: form.name
                onTextEdited: form.name = text
                onAccepted: form.save()
            }

            // The collapsed "Advanced" part with the request headers.
            AbstractButton {
                id: advancedToggle
                objectName: "advancedToggle"
                Layout.fillWidth: true
                Layout.topMargin: 4
                implicitHeight: 40
                hoverEnabled: true
                focusPolicy: Qt.TabFocus
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: dialog.advancedOpen = !dialog.advancedOpen
                Accessible.name: qsTr("Advanced")
                Accessible.onPressAction: clicked()
                background: Rectangle {
                    radius: 8
                    color: advancedToggle.hovered ? Qt.rgba(1, 1, 1, 0.04) : "transparent"
                    FocusRing { shown: advancedToggle.visualFocus; outset: 0 }
                }
                contentItem: RowLayout {
                    spacing: 8
                    Text {
                        Layout.fillWidth: true
                        text: qsTr("Advanced")
                        textFormat: Text.PlainText
                        color: Theme.text
                        font.family: Theme.fontFamily
                        font.pixelSize: 14
                        font.weight: Font.Medium
                    }
                    Icon {
                        name: dialog.advancedOpen ? "chevronUp" : "chevronDown"
                        size: 18
                    }
                }
            }
            LabeledField {
                objectName: "userAgentField"
                visible: dialog.advancedOpen
                Layout.fillWidth: true
                label: dialog.optional("User-Agent")
                placeholderText: "Corvina/0.1"
                leftToRight: true
                enabled: !form.busy
                text: form.userAgent
                onTextEdited: form.userAgent = text
                onAccepted: form.save()
            }
            LabeledField {
                objectName: "refererField"
                visible: dialog.advancedOpen
                Layout.fillWidth: true
                Layout.topMargin: 12
                Layout.bottomMargin: 8
                label: dialog.optional("Referer")
                leftToRight: true
                enabled: !form.busy
                text: form.referer
                onTextEdited: form.referer = text
                onAccepted: form.save()
            }

            Text {
                objectName: "sourceDialogError"
                visible: dialog.errorText !== ""
                Layout.fillWidth: true
                Layout.topMargin: 8
                text: dialog.errorText
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignLeft
                wrapMode: Text.Wrap
                color: Theme.red
                font.family: Theme.fontFamily
                font.pixelSize: 13
            }

            Row {
                objectName: "sourceDialogBusy"
                visible: form.busy
                Layout.topMargin: 16
                spacing: 12
                Spinner { size: 20; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Loading playlist…")
                    textFormat: Text.PlainText
                    color: Theme.muted
                    font.family: Theme.fontFamily
                    font.pixelSize: 14
                }
            }
        }
    }

    footer: RowLayout {
        LayoutMirroring.enabled: Theme.rtl
        LayoutMirroring.childrenInherit: true
        spacing: 8
        Item { Layout.fillWidth: true }
        TextButton {
            objectName: "sourceCancelButton"
            Layout.bottomMargin: 20
            Layout.topMargin: 12
            text: qsTr("Cancel")
            // While the playlist loads, Cancel stops the import and leaves the form as it was.
            onClicked: form.busy ? form.cancel() : dialog.close()
        }
        PrimaryButton {
            objectName: "sourceSaveButton"
            Layout.rightMargin: 20
            Layout.leftMargin: 0
            Layout.bottomMargin: 20
            Layout.topMargin: 12
            text: qsTr("Save")
            enabled: !form.busy
            onClicked: form.save()
        }
    }

    FileDialog {
        id: fileChooser
        objectName: "playlistFileChooser"
        fileMode: FileDialog.OpenFile
        nameFilters: [qsTr("Playlists (%1)").arg("*.m3u *.m3u8 *.txt")]
        onAccepted: form.choosePath(selectedFile)
    }
    FolderDialog {
        id: folderChooser
        objectName: "videoFolderChooser"
        onAccepted: form.choosePath(selectedFolder)
    }
}
