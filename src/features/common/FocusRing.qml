import QtQuick

// The outline of the control that has the keyboard focus, drawn only while `shown` (for buttons,
// when the focus came from the keyboard). It sits `outset` pixels outside its parent, so that it
// never covers what the control shows; inside a clipping list it sits on the row's edge instead.
Rectangle {
    property bool shown: false
    property real outset: 3

    anchors.fill: parent
    anchors.margins: -outset
    visible: shown
    color: "transparent"
    border.width: 2
    border.color: Theme.accent
    // A rounded parent (a rectangle, one of our panels) lends it its corners.
    radius: ((parent as Rectangle)?.radius ?? (parent as MetalPanel)?.radius ?? 8) + outset
}
