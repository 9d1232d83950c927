import QtQuick
import QtQuick.Layouts
import Corvina.Common

// One source on the sources screen: its kind, name, location and figures, and its four actions, or
// a spinner while it imports. A click elsewhere on the card chooses the source.
MetalPanel {
    id: card
    objectName: "sourceCard"

    required property var sourceId
    required property string name
    required property string type
    required property string location
    required property var channelCount
    required property var refreshedAt
    required property bool hidden
    required property bool active
    required property bool busy

    signal chosen()
    signal refreshRequested()
    signal cancelRequested()
    signal editRequested()
    signal hiddenToggled()
    signal deleteRequested()

    radius: 14
    opacity: hidden ? 0.55 : 1
    implicitHeight: content.implicitHeight + 28

    activeFocusOnTab: true
    Keys.onReturnPressed: card.chosen()
    Keys.onEnterPressed: card.chosen()
    Keys.onSpacePressed: card.chosen()
    // Read as one entry of the list of sources, with its own buttons inside it.
    Accessible.role: Accessible.ListItem
    Accessible.name: card.active ? qsTr("%1, the source shown").arg(card.name) : card.name
    Accessible.description: card.location
    Accessible.onPressAction: card.chosen()

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: card.chosen()
    }
    FocusRing { shown: card.activeFocus }

    Rectangle {
        visible: card.active
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom; topMargin: 12; bottomMargin: 12 }
        width: 3
        radius: 2
        color: Theme.accent
    }

    RowLayout {
        id: content
        anchors { fill: parent; leftMargin: 16; rightMargin: 12; topMargin: 14; bottomMargin: 14 }
        spacing: 16

        Rectangle {
            Layout.preferredWidth: 44
            Layout.preferredHeight: 44
            Layout.alignment: Qt.AlignTop
            radius: 10
            color: Theme.field
            border.color: card.active ? Theme.alpha(Theme.accent, 0.6) : Theme.line
            Icon {
                anchors.centerIn: parent
                name: card.type === "folder" ? "videoLibrary" : card.type === "file" ? "document" : "cloud"
                size: 22
                color: card.active ? Theme.accent : Theme.muted
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            Text {
                objectName: "sourceName"
                Layout.fillWidth: true
                text: card.name
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
                color: Theme.text
                font.family: Theme.fontFamily
                font.pixelSize: 16
                font.weight: Font.DemiBold
            }
            Text {
                Layout.fillWidth: true
                Layout.topMargin: 4
                text: card.location
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: Theme.dim
                font.family: Theme.monoFamily
                font.pixelSize: 12
                // Read left to right, placed at the reading start of either language.
                LayoutMirroring.enabled: false
                horizontalAlignment: Theme.rtl ? Text.AlignRight : Text.AlignLeft
            }
            Flow {
                Layout.fillWidth: true
                Layout.topMargin: 8
                spacing: 8
                InfoChip {
                    visible: card.hidden
                    icon: "eyeOff"
                    text: qsTr("Hidden")
                }
                InfoChip {
                    objectName: "channelCountChip"
                    icon: "tv"
                    text: qsTr("%n channel(s)", "", card.channelCount)
                }
                InfoChip {
                    visible: !isNaN(card.refreshedAt)
                    icon: "clock"
                    text: qsTr("Updated %1").arg(TextTools.dateTime(card.refreshedAt, App.state.locale.locale))
                }
            }
        }

        Row {
            visible: card.busy
            spacing: 2
            Spinner {
                objectName: "sourceBusy"
                anchors.verticalCenter: parent.verticalCenter
                size: 22
            }
            HeaderIconButton {
                objectName: "cancelImportButton"
                iconName: "close"
                tooltip: qsTr("Cancel")
                Accessible.name: qsTr("Cancel the import of %1").arg(card.name)
                onClicked: card.cancelRequested()
            }
        }
        Row {
            visible: !card.busy
            spacing: 2
            HeaderIconButton {
                objectName: "refreshSourceButton"
                iconName: "refresh"
                tooltip: qsTr("Refresh")
                Accessible.name: qsTr("Refresh %1").arg(card.name)
                onClicked: card.refreshRequested()
            }
            HeaderIconButton {
                objectName: "editSourceButton"
                iconName: "pencil"
                tooltip: qsTr("Edit source")
                Accessible.name: qsTr("Edit %1").arg(card.name)
                onClicked: card.editRequested()
            }
            HeaderIconButton {
                objectName: "hideSourceButton"
                iconName: card.hidden ? "eyeOff" : "eye"
                tooltip: card.hidden ? qsTr("Show") : qsTr("Hide")
                Accessible.name: card.hidden ? qsTr("Show %1").arg(card.name) : qsTr("Hide %1").arg(card.name)
                onClicked: card.hiddenToggled()
            }
            HeaderIconButton {
                objectName: "deleteSourceButton"
                iconName: "trash"
                tooltip: qsTr("Delete source")
                Accessible.name: qsTr("Delete %1").arg(card.name)
                onClicked: card.deleteRequested()
            }
        }
    }
}
