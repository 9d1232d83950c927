import QtQuick
import QtQuick.Shapes

// The caption glyphs, stroked 1.1 pixels wide inside a 10-pixel square.
Shape {
    id: painter

    property string glyph
    property color color

    readonly property real s: 10

    width: s
    height: s
    antialiasing: true
    layer.enabled: false

    ShapePath {
        strokeColor: painter.color
        strokeWidth: 1.1
        fillColor: "transparent"
        capStyle: ShapePath.FlatCap
        joinStyle: ShapePath.MiterJoin

        PathSvg {
            path: {
                const s = painter.s
                switch (painter.glyph) {
                case "minimize":
                    return `M 0 ${s / 2} L ${s} ${s / 2}`
                case "maximize":
                    return roundedRect(0.5, 0.5, s - 0.5, s - 0.5, 1.5)
                case "restore":
                    return roundedRect(0.5, 2.5, s - 2.5, s - 0.5, 1.5)
                            + ` M 2.5 0.5 L ${s - 0.5} 0.5 L ${s - 0.5} ${s - 2.5}`
                case "close":
                    return `M 0 0 L ${s} ${s} M ${s} 0 L 0 ${s}`
                }
                return ""
            }

            function roundedRect(x1, y1, x2, y2, r) {
                return `M ${x1 + r} ${y1} L ${x2 - r} ${y1} Q ${x2} ${y1} ${x2} ${y1 + r}`
                        + ` L ${x2} ${y2 - r} Q ${x2} ${y2} ${x2 - r} ${y2}`
                        + ` L ${x1 + r} ${y2} Q ${x1} ${y2} ${x1} ${y2 - r}`
                        + ` L ${x1} ${y1 + r} Q ${x1} ${y1} ${x1 + r} ${y1} Z`
            }
        }
    }
}
