import QtQuick
import QtQuick.Layouts

// The header bar every full screen wears in place of the system title bar: it moves the window,
// maximises or restores it on a double click, and carries the window buttons at its end.
Item {
    id: header

    // Each may hold one item, vertically centred by the caller.
    property alias leading: leadingHolder.data
    property alias title: titleHolder.data
    default property alias actions: actionRow.data

    implicitHeight: 64

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: "#0D1218" }
            GradientStop { position: 1; color: "#090C10" }
        }
    }

    MouseArea {
        anchors.fill: parent
        onPressed: Window.window.startSystemMove()
        onDoubleClicked: {
            const window = Window.window
            if (window.visibility === Window.Maximized)
                window.showNormal()
            else
                window.showMaximized()
        }
    }

    RowLayout {
        anchors { fill: parent; leftMargin: 16; rightMargin: 4 }
        spacing: 0

        Item {
            id: leadingHolder
            Layout.preferredWidth: children.length > 0 ? childrenRect.width + 8 : 0
            Layout.fillHeight: true
        }
        Item {
            id: titleHolder
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
        Row {
            id: actionRow
            Layout.alignment: Qt.AlignVCenter
            spacing: 0
        }
        Item { Layout.preferredWidth: 8 }
        WindowButtons { Layout.alignment: Qt.AlignVCenter }
    }

    // A line that fades in from both ends to accent in the middle.
    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 1
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 0.5; color: Theme.alpha(Theme.accent, 0.7) }
            GradientStop { position: 1; color: "transparent" }
        }
    }
}
