#pragma once
// The per-user settings store on the desktop: QSettings under the application name "Veltrano"
// (an INI file in the user's configuration folder), readable and writable by the user alone.

#include <memory>

#include "common/SettingsStore.h"

class QSettings;
class QString;

namespace veltrano {

class QtSettingsStore final : public SettingsStore {
public:
    // The user's store: ~/.config/Veltrano/Veltrano.ini (or under $XDG_CONFIG_HOME). An existing
    // file is made readable by the user alone (0600), its folder 0700.
    QtSettingsStore();
    // A store kept in the INI file `path`; an existing file is made 0600.
    explicit QtSettingsStore(const QString& path);
    ~QtSettingsStore() override;
    QtSettingsStore(const QtSettingsStore&) = delete;
    QtSettingsStore& operator=(const QtSettingsStore&) = delete;

    std::string get(std::string_view section, std::string_view key, std::string_view defaultValue = {}) const override;
    // Written through to the file at once, the file kept 0600. When the file cannot be written the
    // store keeps its previous value and the error says why.
    Status set(std::string_view section, std::string_view key, std::string_view value) override;

private:
    void restrictFile() const;

    std::unique_ptr<QSettings> m_settings;
};

}  // namespace veltrano
