/*
 * Creates a fresh database in the fixture's own temporary folder and finds its file from the
 * store's settings.
 */
#include "support/StoreFixture.h"

#include <stdexcept>
#include <utility>

#include "store/OpenDatabase.h"
#include "store/db/DatabaseFile.h"
#include "store/db/Schema.h"

namespace veltrano::test {

StoreFixture::StoreFixture(std::string password) {
    // m_dir is declared before m_store, so the folder already exists here, and it is removed only
    // after the store is destroyed.
    m_store.folder = m_dir.path();
    m_store.sLogonPassword = password;
    m_store.sPriorPassword = std::move(password);
    if (Status s = CreateNewDatabase(m_store); !s) {
        throw std::runtime_error("could not create the test database: " + s.error().text);
    }
}

std::filesystem::path StoreFixture::databasePath() const {
    return DatabasePath(m_store);
}

}  // namespace veltrano::test
