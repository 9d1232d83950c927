import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Corvina.Common

// The open-source licences of what the program ships or links: the list on one side, the chosen
// one's statement and licence texts on the other.
ThemedDialog {
    id: dialog
    objectName: "licensesDialog"

    readonly property var info: App.appInfo
    // Read again once the engine versions are known, and in the new language.
    readonly property var entries: {
        info.ready
        App.state.locale.locale
        return info.licenses()
    }
    property int current: 0

    title: qsTr("Open-source licenses")
    width: Math.min(900, parent ? parent.width - 80 : 900)
    height: Math.min(620, parent ? parent.height - 80 : 620)
    Component.onCompleted: {
        info.load()
        open()
    }

    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        background: null
        PrimaryButton {
            objectName: "licensesCloseButton"
            text: qsTr("Close")
            onClicked: dialog.close()
        }
    }

    contentItem: RowLayout {
        LayoutMirroring.enabled: Theme.rtl
        LayoutMirroring.childrenInherit: true
        spacing: 16

        ListView {
            id: list
            objectName: "licenseList"
            Layout.preferredWidth: 210
            Layout.fillHeight: true
            clip: true
            model: dialog.entries
            currentIndex: dialog.current
            keyNavigationEnabled: true
            focus: true
            onCurrentIndexChanged: dialog.current = currentIndex
            delegate: ItemDelegate {
                id: entry
                required property var modelData
                required property int index
                objectName: "license_" + index
                width: ListView.view.width
                highlighted: ListView.isCurrentItem
                onClicked: dialog.current = index
                background: Rectangle {
                    radius: 8
                    color: entry.highlighted ? Theme.alpha(Theme.accent, 0.16)
                                             : entry.hovered ? Qt.rgba(1, 1, 1, 0.04) : "transparent"
                }
                contentItem: Column {
                    spacing: 2
                    Text {
                        width: parent.width
                        text: entry.modelData.name
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignLeft
                        color: entry.highlighted ? Theme.accent : Theme.text
                        font.family: Theme.fontFamily
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                    }
                    Text {
                        visible: entry.modelData.version !== ""
                        width: parent.width
                        text: entry.modelData.version
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        // Versions read left to right.
                        LayoutMirroring.enabled: false
                        horizontalAlignment: Theme.rtl ? Text.AlignRight : Text.AlignLeft
                        color: Theme.muted
                        font.family: Theme.monoFamily
                        font.pixelSize: 12
                    }
                }
            }
        }
        Rectangle {
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            color: Theme.line
        }
        Flickable {
            id: textView
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: texts.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ThemedScrollBar {}

            Column {
                id: texts
                width: textView.width - 12
                spacing: 16

                Text {
                    objectName: "licenseStatement"
                    width: parent.width
                    text: dialog.entries.length > 0 ? dialog.entries[dialog.current].statement : ""
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignLeft
                    wrapMode: Text.Wrap
                    color: Theme.text
                    font.family: Theme.fontFamily
                    font.pixelSize: 14
                }
                TextEdit {
                    objectName: "licenseText"
                    width: parent.width
                    text: dialog.entries.length > 0 ? dialog.info.licenseText(dialog.current) : ""
                    onTextChanged: textView.contentY = 0
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    // Licences are in English.
                    LayoutMirroring.enabled: false
                    horizontalAlignment: TextEdit.AlignLeft
                    color: Theme.muted
                    selectionColor: Theme.alpha(Theme.accent, 0.4)
                    font.family: Theme.monoFamily
                    font.pixelSize: 12
                }
            }
        }
    }
}
