#include "features/player/aspect_mode_provider.h"

#include <array>
#include <utility>

namespace {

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
