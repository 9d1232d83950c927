import QtQuick
import QtQuick.Shapes
import "icons.js" as Icons

// A named outline icon, drawn from its path on a 24-unit grid and scaled to `size`.
Item {
    id: icon

    property string name
    property real size: 20
    property color color: Theme.muted

    readonly property var shape: Icons.shapes[name] || null

    implicitWidth: size
    implicitHeight: size
    // Glyphs with a direction (arrows, play) are drawn as they are in either layout.
    LayoutMirroring.enabled: false

    Shape {
        visible: icon.shape !== null
        width: 24
        height: 24
        scale: icon.size / 24
        transformOrigin: Item.TopLeft

        ShapePath {
            strokeColor: icon.shape && icon.shape.fill ? "transparent" : icon.color
            fillColor: icon.shape && icon.shape.fill ? icon.color : "transparent"
            strokeWidth: 2
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            PathSvg { path: icon.shape ? icon.shape.d : "" }
        }
    }
}
