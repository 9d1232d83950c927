import QtQuick
import QtQuick.Controls.Basic

// A tooltip for text from outside (channel, group and source names): shown as it is, never read as
// markup, which the shared tooltip would guess from the text.
ToolTip {
    id: tip

    delay: 500
    contentItem: Text {
        text: tip.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.text
        font.family: Theme.fontFamily
        font.pixelSize: 12
    }
    background: Rectangle {
        radius: 6
        color: Theme.tooltip
        border.color: Theme.line
    }
}
