#pragma once
// A fresh database at the current schema version in its own temporary folder, open in a
// DataStore: the starting point of every store test.

#include <filesystem>
#include <string>

#include "store/DataStore.h"
#include "support/TempDir.h"

namespace veltrano::test {

class StoreFixture {
public:
    // Creates VDb.mdb (plain, or keyed with `password`, which becomes the logon and prior password)
    // and leaves it open as store().dbMain. Throws std::runtime_error when the creation fails.
    explicit StoreFixture(std::string password = {});

    DataStore& store() { return m_store; }
    Db& db() { return m_store.dbMain; }
    const TempDir& dir() const { return m_dir; }
    std::filesystem::path databasePath() const;

private:
    TempDir m_dir;
    DataStore m_store;
};

}  // namespace veltrano::test
