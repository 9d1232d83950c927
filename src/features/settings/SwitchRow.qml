import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Corvina.Common

// A setting that is on or off: its title and an optional explanation, the switch at the end. The
// whole line toggles it. Checkable, so that screen readers are told of a check box (Qt reads any
// other button as a plain button whatever the line asks); the setting holds the state, so a click
// leaves the box as it is and the caller stores the change.
CheckBox {
    id: row

    property string explanation

    nextCheckState: () => checkState
    padding: 0
    spacing: 0
    indicator: null
    hoverEnabled: true
    implicitWidth: line.implicitWidth
    implicitHeight: line.implicitHeight + 8
    Accessible.name: text
    Accessible.description: explanation
    Accessible.checkable: true
    Accessible.checked: checked
    // Qt 6.4 leaves the press action of a Basic-style button without effect: a reader clicks here.
    Accessible.onPressAction: clicked()
    Accessible.onToggleAction: clicked()

    background: Rectangle {
        radius: 8
        color: row.hovered ? Qt.rgba(1, 1, 1, 0.03) : "transparent"
        FocusRing { shown: row.visualFocus; outset: 2 }
    }
    contentItem: RowLayout {
        id: line
        spacing: 16

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Text {
                Layout.fillWidth: true
                text: row.text
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignLeft
                wrapMode: Text.Wrap
                color: Theme.text
                font.family: Theme.fontFamily
                font.pixelSize: 15
            }
            Text {
                Layout.fillWidth: true
                visible: row.explanation !== ""
                text: row.explanation
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignLeft
                wrapMode: Text.Wrap
                color: Theme.muted
                font.family: Theme.fontFamily
                font.pixelSize: 13
            }
        }
        // The track and its knob, which moves to the end of the reading direction when on.
        Rectangle {
            Layout.alignment: Qt.AlignVCenter
            opacity: row.enabled ? 1 : 0.4
            implicitWidth: 44
            implicitHeight: 24
            radius: 12
            color: row.checked ? Theme.alpha(Theme.accent, 0.35) : Theme.field
            border.color: row.checked ? Theme.accent : Theme.line
            Rectangle {
                width: 18
                height: 18
                radius: 9
                y: 3
                x: row.checked !== Theme.rtl ? parent.width - width - 3 : 3
                color: row.checked ? Theme.accent : Theme.muted
                Behavior on x { NumberAnimation { duration: 120 } }
            }
        }
    }
}
