import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Dialogs
import QtQuick.Layouts
import Corvina.Common
import Corvina.Sources

// Adds many playlist addresses as sources at once: the pasted or loaded list, then the import's
// progress, then what was added and what failed.
ThemedDialog {
    id: dialog
    objectName: "bulkImportDialog"

    readonly property bool inputShown: !bulk.importing && !bulk.finished

    title: qsTr("Import a list of sources")
    width: 620 + leftPadding + rightPadding
    // Only the buttons close it; Escape too while nothing is being imported.
    closePolicy: bulk.importing ? Popup.NoAutoClose : Popup.CloseOnEscape
    focus: true

    onAboutToShow: bulk.reset()
    onOpened: textArea.forceActiveFocus()

    BulkImportModel {
        id: bulk
        state: App.state
    }

    FileDialog {
        id: fileChooser
        objectName: "sourceListFileChooser"
        fileMode: FileDialog.OpenFile
        nameFilters: [qsTr("Lists of sources (%1)").arg("*.json *.txt *.csv *.m3u *.m3u8")]
        onAccepted: bulk.loadFile(selectedFile)
    }

    FontMetrics {
        id: mono
        font.family: Theme.monoFamily
        font.pixelSize: 13
    }

    // A popup is no item: its parts mirror themselves.
    contentItem: ColumnLayout {
        LayoutMirroring.enabled: Theme.rtl
        LayoutMirroring.childrenInherit: true
        implicitWidth: 620
        spacing: 10

        // Input.
        Text {
            visible: dialog.inputShown
            Layout.fillWidth: true
            text: qsTr("Paste playlist URLs: one per line, \"Name\": \"URL\" pairs, or JSON")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.muted
            font.family: Theme.fontFamily
            font.pixelSize: 13
        }
        Rectangle {
            visible: dialog.inputShown
            Layout.fillWidth: true
            Layout.preferredHeight: mono.lineSpacing * 8 + textArea.topPadding + textArea.bottomPadding + 2
            radius: 10
            color: Theme.field
            border.color: textArea.activeFocus ? Theme.accent : Theme.line
            border.width: textArea.activeFocus ? 1.4 : 1

            ScrollView {
                anchors.fill: parent
                anchors.margins: 1
                clip: true
                // Addresses read left to right in either language.
                LayoutMirroring.enabled: false
                LayoutMirroring.childrenInherit: true
                ScrollBar.vertical: ThemedScrollBar {}

                TextArea {
                    id: textArea
                    objectName: "bulkText"
                    focus: true
                    text: bulk.text
                    onTextChanged: bulk.text = text
                    placeholderText: "\"France\": \"https://example.com/france.m3u\",\n"
                                     + "\"Spain\": \"https://example.com/spain.m3u\""
                    placeholderTextColor: Theme.dim
                    horizontalAlignment: TextEdit.AlignLeft
                    wrapMode: TextEdit.NoWrap
                    textFormat: TextEdit.PlainText
                    selectByMouse: true
                    padding: 10
                    color: Theme.text
                    selectionColor: Theme.alpha(Theme.accent, 0.4)
                    selectedTextColor: Theme.text
                    font.family: Theme.monoFamily
                    font.pixelSize: 13
                    background: null
                }
            }
        }
        RowLayout {
            visible: dialog.inputShown
            Layout.fillWidth: true
            spacing: 8

            OutlinedButton {
                objectName: "bulkLoadButton"
                text: qsTr("Load from file…")
                iconName: "folder"
                onClicked: Choosers.open(fileChooser)
            }
            Item { Layout.fillWidth: true }
            InfoChip {
                objectName: "bulkFoundChip"
                visible: bulk.found > 0
                icon: "checklist"
                tint: Theme.muted
                text: qsTr("%n playlist(s) found", "", bulk.found)
            }
        }
        Text {
            objectName: "bulkAlreadyAdded"
            visible: dialog.inputShown && bulk.alreadyAdded > 0
            Layout.fillWidth: true
            text: qsTr("%n already added – will be skipped", "", bulk.alreadyAdded)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.amber
            font.family: Theme.fontFamily
            font.pixelSize: 13
        }
        Rectangle {
            visible: dialog.inputShown && bulk.found > 0
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(160, entries.contentHeight + 2 * entries.anchors.margins + 2)
            radius: 10
            color: Theme.field
            border.color: Theme.line

            ListView {
                id: entries
                objectName: "bulkEntries"
                anchors.fill: parent
                anchors.margins: 6
                clip: true
                model: bulk
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ThemedScrollBar {}
                delegate: RowLayout {
                    required property string name
                    required property string url
                    width: ListView.view.width
                    height: 26
                    spacing: 12

                    Text {
                        Layout.preferredWidth: 150
                        Layout.leftMargin: 6
                        horizontalAlignment: Text.AlignLeft
                        text: parent.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: Theme.text
                        font.family: Theme.fontFamily
                        font.pixelSize: 13
                    }
                    Text {
                        Layout.fillWidth: true
                        Layout.rightMargin: 10
                        LayoutMirroring.enabled: false
                        horizontalAlignment: Text.AlignLeft
                        text: parent.url
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: Theme.muted
                        font.family: Theme.monoFamily
                        font.pixelSize: 12
                    }
                }
            }
        }

        // Importing.
        ThemedProgressBar {
            visible: bulk.importing
            Layout.fillWidth: true
            Layout.topMargin: 8
            thickness: 6
            from: 0
            to: Math.max(1, bulk.total)
            value: bulk.current
            indeterminate: bulk.total === 0
        }
        Text {
            objectName: "bulkProgressText"
            visible: bulk.importing
            Layout.fillWidth: true
            text: qsTr("Importing %1/%2 · %3").arg(bulk.current + 1).arg(bulk.total).arg(bulk.currentName)
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.text
            font.family: Theme.monoFamily
            font.pixelSize: 13
        }
        ThemedProgressBar {
            visible: bulk.importing && bulk.stopRequested
            Layout.fillWidth: true
            thickness: 2
            indeterminate: true
        }

        // Summary.
        RowLayout {
            visible: bulk.finished
            Layout.fillWidth: true
            spacing: 10

            Icon {
                name: "checkCircle"
                size: 22
                color: Theme.green
            }
            Text {
                objectName: "bulkSummary"
                Layout.fillWidth: true
                text: qsTr("Added %n source(s) with %1", "", bulk.added).arg(qsTr("%n channel(s)", "", bulk.channels))
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.text
                font.family: Theme.fontFamily
                font.pixelSize: 15
                font.weight: Font.Medium
            }
        }
        Text {
            visible: bulk.finished && bulk.failures.length > 0
            Layout.fillWidth: true
            Layout.topMargin: 4
            text: qsTr("%n failed:", "", bulk.failures.length)
            textFormat: Text.PlainText
            color: Theme.amber
            font.family: Theme.fontFamily
            font.pixelSize: 13
            font.weight: Font.Medium
        }
        ListView {
            objectName: "bulkFailures"
            visible: bulk.finished && count > 0
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(200, contentHeight)
            clip: true
            spacing: 6
            model: bulk.failures
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ThemedScrollBar {}
            delegate: Text {
                objectName: "bulkFailureRow"
                required property var modelData
                width: ListView.view.width
                text: modelData.name + " — " + FailureText.describe(modelData.error)
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignLeft
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: Theme.muted
                font.family: Theme.fontFamily
                font.pixelSize: 13
            }
        }
    }

    footer: Item {
        LayoutMirroring.enabled: Theme.rtl
        LayoutMirroring.childrenInherit: true
        implicitHeight: buttons.implicitHeight + 32

        RowLayout {
            id: buttons
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 20
            spacing: 8

            Item { Layout.fillWidth: true }
            TextButton {
                objectName: "bulkCancelButton"
                visible: dialog.inputShown
                text: qsTr("Cancel")
                onClicked: dialog.close()
            }
            PrimaryButton {
                objectName: "bulkImportButton"
                visible: dialog.inputShown
                enabled: bulk.toImport > 0
                text: qsTr("Import %1").arg(bulk.toImport)
                iconName: "playlistAdd"
                onClicked: bulk.start()
            }
            TextButton {
                objectName: "bulkStopButton"
                visible: bulk.importing
                enabled: !bulk.stopRequested
                text: qsTr("Stop")
                onClicked: bulk.stop()
            }
            PrimaryButton {
                objectName: "bulkCloseButton"
                visible: bulk.finished
                text: qsTr("Close")
                onClicked: dialog.close()
            }
        }
    }
}
