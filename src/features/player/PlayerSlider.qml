import QtQuick
import QtQuick.Controls.Basic
import Corvina.Common

// A thin slider of the player's control bars. It never takes the keyboard (see PlayerButton).
Slider {
    id: slider

    // While dragging, a label above the handle shows the rounded value.
    property bool showsValue: false

    implicitHeight: 24
    padding: 0
    focusPolicy: Qt.NoFocus
    hoverEnabled: true

    background: Rectangle {
        x: slider.leftPadding
        y: slider.topPadding + (slider.availableHeight - height) / 2
        width: slider.availableWidth
        height: 4
        radius: 2
        color: Qt.rgba(1, 1, 1, 0.18)

        // The filled part starts at the minimum, which is on the right when mirrored.
        Rectangle {
            x: slider.mirrored ? slider.visualPosition * parent.width : 0
            width: (slider.mirrored ? 1 - slider.visualPosition : slider.visualPosition) * parent.width
            height: parent.height
            radius: 2
            color: slider.enabled ? Theme.accent : Theme.dim
        }
    }
    handle: Rectangle {
        x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
        y: slider.topPadding + (slider.availableHeight - height) / 2
        width: 12
        height: 12
        radius: 6
        visible: slider.enabled
        color: slider.pressed ? Qt.lighter(Theme.accent, 1.15) : Theme.accent
        scale: slider.pressed || slider.hovered ? 1.15 : 1

        Rectangle {
            visible: slider.showsValue && slider.pressed
            x: (parent.width - width) / 2
            y: -height - 6
            width: valueLabel.implicitWidth + 12
            height: valueLabel.implicitHeight + 6
            radius: 4
            color: Theme.tooltip
            border.color: Theme.line
            Text {
                id: valueLabel
                anchors.centerIn: parent
                text: Math.round(slider.value)
                textFormat: Text.PlainText
                color: Theme.text
                font.family: Theme.monoFamily
                font.pixelSize: 11
            }
        }
    }
}
