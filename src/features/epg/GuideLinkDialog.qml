import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Corvina.Common
import Corvina.Epg

// Links a channel to a guide channel by hand: automatic matching, no guide, or any stored one.
ThemedDialog {
    id: dialog
    objectName: "guideLinkDialog"

    function openFor(channelId) {
        search.clear()
        links.channelId = channelId
        open()
        search.forceActiveFocus()
    }

    title: qsTr("Program guide for %1").arg(TextTools.isolate(links.channelName))
    width: 460 + leftPadding + rightPadding
    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        background: null
        TextButton {
            text: qsTr("Cancel")
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
    }

    GuideLinkModel {
        id: links
        state: App.state
    }

    function pickAndClose(pick) {
        pick()
        dialog.close()
    }

    contentItem: ColumnLayout {
        LayoutMirroring.enabled: Theme.rtl
        LayoutMirroring.childrenInherit: true
        spacing: 4

        GuideOption {
            objectName: "automaticOption"
            Layout.fillWidth: true
            label: qsTr("Automatic")
            detail: links.automaticId !== "" ? links.automaticName + "  ·  " + links.automaticId
                                              : qsTr("no match found")
            selected: links.automaticChosen
            onClicked: dialog.pickAndClose(links.pickAutomatic)
        }
        GuideOption {
            objectName: "noGuideOption"
            Layout.fillWidth: true
            label: qsTr("No guide")
            selected: links.noGuideChosen
            onClicked: dialog.pickAndClose(links.pickNoGuide)
        }
        Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: Theme.outlineVariant }
        SearchField {
            id: search
            objectName: "guideLinkSearch"
            Layout.fillWidth: true
            Layout.topMargin: 6
            placeholderText: qsTr("Search guide channels…")
            onTextChanged: links.searchText = text
        }
        ListView {
            id: guideChannels
            objectName: "guideLinkChannels"
            Layout.fillWidth: true
            Layout.preferredHeight: 320
            clip: true
            model: links
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ThemedScrollBar {}
            delegate: GuideOption {
                required property int index
                required property string epgId
                required property string displayName
                required property bool selected
                objectName: "guideLinkChannel"
                width: ListView.view.width
                label: displayName
                detail: epgId
                onClicked: dialog.pickAndClose(() => links.pick(index))
            }

            Text {
                objectName: "guideLinkNoMatch"
                visible: guideChannels.count === 0 && search.text !== ""
                anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: 12 }
                text: qsTr("no match found")
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                color: Theme.dim
                font.family: Theme.fontFamily
                font.pixelSize: 13
            }
        }
    }
}
