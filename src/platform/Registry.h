#pragma once
// The registry values the about window reads to find the platform's system-information tool.
// This platform has no registry: the stand-in holds no values, so every read fails.

#include <string>
#include <string_view>

namespace veltrano {

inline constexpr long kHKeyLocalMachine = static_cast<long>(0x80000002L);

class Registry {
public:
    virtual ~Registry() = default;
    // Reads `valueName` under `keyName` of root `keyRoot` into `value`; false (and value "") when
    // there is no such value.
    virtual bool GetKeyValue(long keyRoot, std::string_view keyName, std::string_view valueName,
                             std::string& value) const = 0;
};

class EmptyRegistry final : public Registry {
public:
    bool GetKeyValue(long, std::string_view, std::string_view, std::string& value) const override {
        value.clear();
        return false;
    }
};

}  // namespace veltrano
