import QtQuick
import Corvina.Common

// One programme on the guide's time line: the running one tinted, past ones dimmed. A title in a
// right-to-left script is laid out and aligned to the right inside its block.
Rectangle {
    id: root
    objectName: "programmeBlock"

    // {title, times, startX, stopX, rtl}
    required property var programme
    // The guide clock on the axis.
    required property real nowX
    // The channel of the block's row, which screen readers name with the programme.
    property string channelName
    readonly property bool running: programme.startX <= nowX && nowX < programme.stopX
    readonly property bool past: programme.stopX <= nowX
    signal tapped()

    radius: 6
    color: running ? Theme.alpha(Theme.accent, 0.14) : Theme.alpha(Theme.surfaceContainer, past ? 0.4 : 0.9)
    border.color: running ? Theme.alpha(Theme.accent, 0.55) : Theme.line
    // "BBC One, 18:00–19:00, News at Six"; pressing it shows the details, as a tap does.
    Accessible.role: Accessible.Button
    Accessible.name: qsTr("%1, %2, %3", "a programme read aloud: the channel, the times, the title").arg(channelName).arg(programme.times).arg(programme.title)
    Accessible.onPressAction: root.tapped()

    // Elided rather than clipped: a clipped item is drawn on its own, and a screenful of blocks
    // would then cost a draw each.
    Text {
        id: title
        anchors { left: parent.left; right: parent.right; bottom: parent.verticalCenter; leftMargin: 8; rightMargin: 8 }
        text: root.programme.title
        textFormat: Text.PlainText
        horizontalAlignment: root.programme.rtl ? Text.AlignRight : Text.AlignLeft
        elide: Text.ElideRight
        maximumLineCount: 1
        color: root.past ? Theme.muted : Theme.text
        font.family: Theme.fontFamily
        font.pixelSize: 13
        font.weight: Font.Medium
    }
    Text {
        anchors { left: title.left; right: title.right; top: title.bottom; topMargin: 2 }
        text: root.programme.times
        textFormat: Text.PlainText
        horizontalAlignment: title.horizontalAlignment
        elide: Text.ElideRight
        color: Theme.muted
        font.family: Theme.monoFamily
        font.pixelSize: 11
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }
}
