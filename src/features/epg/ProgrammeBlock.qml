import QtQuick
import Corvina.Common

// One programme on the guide's time line: the running one tinted, past ones dimmed. A title in a
// right-to-left script is laid out and aligned to the right inside its block.
Rectangle {
    id: root
    objectName: "programmeBlock"

    // {title, times, running, past, rtl}
    required property var programme
    signal tapped()

    radius: 6
    clip: true
    color: programme.running ? Theme.alpha(Theme.accent, 0.14) : Theme.alpha(Theme.surfaceContainer, programme.past ? 0.4 : 0.9)
    border.color: programme.running ? Theme.alpha(Theme.accent, 0.55) : Theme.line

    Column {
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; leftMargin: 8; rightMargin: 8 }
        spacing: 2
        LayoutMirroring.enabled: root.programme.rtl
        Text {
            width: parent.width
            text: root.programme.title
            textFormat: Text.PlainText
            horizontalAlignment: root.programme.rtl ? Text.AlignRight : Text.AlignLeft
            elide: Text.ElideRight
            maximumLineCount: 1
            color: root.programme.past ? Theme.muted : Theme.text
            font.family: Theme.fontFamily
            font.pixelSize: 13
            font.weight: Font.Medium
        }
        Text {
            width: parent.width
            text: root.programme.times
            textFormat: Text.PlainText
            horizontalAlignment: root.programme.rtl ? Text.AlignRight : Text.AlignLeft
            clip: true
            color: Theme.muted
            font.family: Theme.monoFamily
            font.pixelSize: 11
        }
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }
}
