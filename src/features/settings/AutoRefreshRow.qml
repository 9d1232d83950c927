import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Corvina.Common

// How often sources and guides are downloaded again in the background, with a spinner while a
// source action runs.
Item {
    id: row
    objectName: "autoRefreshRow"

    readonly property int hours: App.state.autoRefreshInterval.hours

    function label(hours) {
        return hours > 0 ? qsTr("Every %n h", "", hours) : qsTr("Off")
    }

    implicitWidth: line.implicitWidth + 16
    implicitHeight: Math.max(44, line.implicitHeight)

    component IntervalItem: ThemedMenuItem {
        required property int choice
        objectName: "intervalItem_" + choice
        text: row.label(choice)
        checkable: true
        checked: row.hours === choice
        onTriggered: App.state.autoRefreshInterval.set(choice)
    }

    RowLayout {
        id: line
        anchors { fill: parent; leftMargin: 16 }
        spacing: 12

        Icon {
            name: "autorenew"
            size: 20
            color: row.hours > 0 ? Theme.accent : Theme.muted
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignLeft
            text: qsTr("Auto refresh")
            Accessible.name: text
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.text
            font.family: Theme.fontFamily
            font.pixelSize: 15
        }
        AbstractButton {
            id: button
            objectName: "autoRefreshButton"
            hoverEnabled: true
            implicitHeight: 36
            leftPadding: 12
            rightPadding: 8
            focusPolicy: Qt.TabFocus
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: menu.open()
            Accessible.name: qsTr("Auto refresh: %1").arg(row.label(row.hours))
            Accessible.description: ToolTip.text
            Accessible.onPressAction: clicked()

            contentItem: Row {
                spacing: 6
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.label(row.hours)
                    textFormat: Text.PlainText
                    color: Theme.text
                    font.family: Theme.fontFamily
                    font.pixelSize: 14
                    font.weight: Font.Medium
                }
                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "chevronDown"
                    size: 18
                }
            }
            background: Rectangle {
                radius: 8
                color: button.hovered || menu.visible ? Qt.rgba(1, 1, 1, 0.06) : "transparent"
                border.color: Theme.line
                FocusRing { shown: button.visualFocus }
            }

            ToolTip.visible: hovered && !menu.visible
            ToolTip.delay: 500
            ToolTip.text: qsTr("How often playlists are downloaded again in the background")

            ThemedMenu {
                id: menu
                // Below the button, lined up with its end edge, which is the row's end.
                y: button.height + 4
                x: Theme.rtl ? 0 : button.width - width

                IntervalItem { choice: 0 }
                IntervalItem { choice: 6 }
                IntervalItem { choice: 12 }
                IntervalItem { choice: 24 }
                IntervalItem { choice: 48 }
            }
        }
        Spinner {
            visible: App.state.sourceActions.busy
            size: 18
        }
    }
}
