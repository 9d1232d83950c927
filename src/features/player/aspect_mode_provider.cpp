/*
 * Holds one aspect mode for the whole process and translates between its enum value and the name
 * QML uses. Both directions read the same table, and setting by name ends in the enum overload,
 * which emits modeChanged only when the value differs.
 */
#include "features/player/aspect_mode_provider.h"

#include <array>
#include <utility>

namespace {

// A mode without a row here would read as an empty name and could not be set by name.
const std::array<std::pair<AspectMode, QLatin1String>, 3> names{{
    {AspectMode::fit, QLatin1String("fit")},
    {AspectMode::fill, QLatin1String("fill")},
    {AspectMode::stretch, QLatin1String("stretch")},
}};

} // namespace

AspectModeProvider& AspectModeProvider::instance()
{
    static AspectModeProvider provider;
    return provider;
}

AspectModeProvider* AspectModeProvider::create(QQmlEngine*, QJSEngine*)
{
    AspectModeProvider& provider = instance();
    // Every engine of the run shares it, and none may delete it.
    QJSEngine::setObjectOwnership(&provider, QJSEngine::CppOwnership);
    return &provider;
}

QString AspectModeProvider::modeName() const
{
    for (const auto& [mode, name] : names) {
        if (mode == mode_) {
            return name;
        }
    }
    return QString();
}

void AspectModeProvider::set(AspectMode mode)
{
    if (mode != mode_) {
        mode_ = mode;
        emit modeChanged();
    }
}

void AspectModeProvider::set(const QString& mode)
{
    for (const auto& [value, name] : names) {
        if (name == mode) {
            set(value);
        }
    }
}
