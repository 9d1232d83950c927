import QtQuick
import QtQuick.Layouts
import Corvina.Common

// One snack bar at a time at the bottom of the window. A new message first hides the current one;
// a message with an action stays until it is taken or dismissed, others go after 4 seconds.
Item {
    id: host

    property string content
    property string name
    property string actionText
    property var action: null
    property bool shown: false

    function hide() {
        shown = false
    }

    Connections {
        target: Snack
        function onRequested(content, name, actionText, action) {
            host.shown = false
            // Whatever the message says, an address in it shows no secret.
            host.content = TextTools.maskSecrets(content)
            host.name = TextTools.maskSecrets(name)
            host.actionText = actionText
            host.action = action
            host.shown = true
            dismissTimer.restart()
        }
    }

    Timer {
        id: dismissTimer
        interval: 4000
        running: false
        onTriggered: if (host.actionText === "") host.shown = false
    }

    Rectangle {
        id: bar
        objectName: "snackBar"
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 24 }
        width: Math.min(parent.width - 48, row.implicitWidth + 32)
        height: row.implicitHeight + 24
        radius: 8
        color: Theme.snackBar
        border.color: Theme.line
        visible: opacity > 0
        opacity: host.shown ? 1 : 0
        // A notification: readers say it as it shows.
        Accessible.role: Accessible.Notification
        Accessible.name: host.name !== "" ? qsTr("%1 %2", "a message read aloud: the name it is about, the message")
                                            .arg(host.name).arg(host.content)
                                          : host.content
        Behavior on opacity { NumberAnimation { duration: 150 } }

        RowLayout {
            id: row
            anchors { fill: parent; leftMargin: 16; rightMargin: 8; topMargin: 12; bottomMargin: 12 }
            spacing: 10

            Text {
                visible: host.name !== ""
                Layout.maximumWidth: 260
                text: host.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.text
                font.family: Theme.fontFamily
                font.pixelSize: 14
                font.weight: Font.DemiBold
            }
            Text {
                objectName: "snackText"
                Layout.fillWidth: true
                text: host.content
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.text
                font.family: Theme.fontFamily
                font.pixelSize: 14
            }
            TextButton {
                visible: host.actionText !== ""
                text: host.actionText
                textColor: Theme.accent
                onClicked: {
                    const action = host.action
                    host.shown = false
                    if (action)
                        action()
                }
            }
            SmallIconButton {
                visible: host.actionText !== ""
                iconName: "close"
                Accessible.name: qsTr("Close")
                onClicked: host.shown = false
            }
        }
    }
}
