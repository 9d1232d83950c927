#pragma once

#include <optional>
#include <QObject>
#include <QString>

namespace UpdateStatuses {
Q_NAMESPACE

// Where the search for a newer version stands.
enum class UpdateStatus { unknown, checking, upToDate, available, failed };
Q_ENUM_NS(UpdateStatus)

} // namespace UpdateStatuses

using UpdateStatuses::UpdateStatus;

struct UpdateState {
    UpdateStatus status = UpdateStatus::unknown;
    std::optional<QString> current; // the running version, once known
    std::optional<QString> latest;  // the newest version the web service named
    bool dismissed = false;         // the user chose "Later" for exactly this latest

    bool operator==(const UpdateState&) const = default;
};

// One line for the settings and About screens, in the interface language.
QString updateStatusText(const UpdateState& state);
