#pragma once
// The per-user settings store on the desktop: QSettings under the application name "Veltrano"
// (an INI file in the user's configuration folder).

#include <QSettings>
#include <QString>

#include "common/SettingsStore.h"

namespace veltrano {

class QtSettingsStore final : public SettingsStore {
public:
    // The user's store: ~/.config/Veltrano/Veltrano.conf (or under $XDG_CONFIG_HOME).
    QtSettingsStore();
    // A store kept in the INI file `path` (tests).
    explicit QtSettingsStore(const QString& path);

    std::string get(std::string_view section, std::string_view key, std::string_view defaultValue = {}) const override;
    // Written through to the file at once.
    void set(std::string_view section, std::string_view key, std::string_view value) override;

private:
    mutable QSettings m_settings;
};

}  // namespace veltrano
