import QtQuick
import Qt5Compat.GraphicalEffects

// The accent stripe at the start of a selected row.
Rectangle {
    id: bar

    property bool active: false
    property real barHeight: 20

    width: 3
    height: active ? barHeight : 0
    radius: 2
    color: Theme.accent
    Behavior on height { NumberAnimation { duration: 150 } }
    layer.enabled: active && Theme.effects
    layer.effect: Glow { color: Theme.alpha(Theme.accent, 0.6); radius: 8; samples: 17; cached: true }
}
