#pragma once
// The per-user settings store: texts under a section and a key, kept apart from the database so
// that they are there before the file is opened (the logon password's verifier, the printer
// font). The windows use the Qt-backed store; tests use MemorySettingsStore.

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "common/Result.h"

namespace veltrano {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The stored text, or `defaultValue` when the key is missing.
    virtual std::string get(std::string_view section, std::string_view key, std::string_view defaultValue = {}) const = 0;
    // Writes the value through to the store. An error when the store could not keep it (its file
    // cannot be written): the caller must not act as if the value were saved.
    virtual Status set(std::string_view section, std::string_view key, std::string_view value) = 0;
};

class MemorySettingsStore final : public SettingsStore {
public:
    std::string get(std::string_view section, std::string_view key, std::string_view defaultValue = {}) const override {
        auto it = m_values.find({std::string(section), std::string(key)});
        return it == m_values.end() ? std::string(defaultValue) : it->second;
    }
    Status set(std::string_view section, std::string_view key, std::string_view value) override {
        m_values[{std::string(section), std::string(key)}] = std::string(value);
        return Ok();
    }
    bool has(std::string_view section, std::string_view key) const {
        return m_values.count({std::string(section), std::string(key)}) != 0;
    }

private:
    std::map<std::pair<std::string, std::string>, std::string> m_values;
};

}  // namespace veltrano
