#pragma once
// Helpers of the backup and restore tests: a store opened as the program opens it, a marker row
// that tells one database from another, file bytes, and file operations that fail or stop on cue.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "store/DataStore.h"
#include "store/OpenDataStore.h"
#include "store/OpenDatabase.h"
#include "store/db/FileOps.h"
#include "store/db/FolderLock.h"
#include "store/maintenance/Restore.h"

namespace veltrano::test {

namespace fs = std::filesystem;

// Records every file step; fails the `failAt`-th (1-based) and calls `onStep` before each.
class ScriptedFileOps final : public FileOps {
public:
    int failAt = 0;
    std::function<void(int count, FileStep step)> onStep;
    std::vector<FileStep> steps;

protected:
    Status before(FileStep step, const fs::path&) override {
        steps.push_back(step);
        const int count = static_cast<int>(steps.size());
        if (onStep) onStep(count, step);
        if (count == failAt) return Error{5, "Input/output error (injected at " + FileStepName(step) + ")"};
        return Ok();
    }
};

inline std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline fs::perms Mode(const fs::path& file) {
    return fs::status(file).permissions() & fs::perms::mask;
}

// The names in `folder`, sorted, without the database's journal (which an exclusive connection keeps)
// and the folder's lock file (which every open makes and leaves).
inline std::vector<std::string> FolderNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name != "VDb.mdb-journal" && name != kFolderLockFileName) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The one person's name: which database this is.
inline void SetMarker(Db& db, const std::string& marker) {
    ASSERT_TRUE(db.exec("DELETE FROM PeopleData"));
    ASSERT_TRUE(db.prepare("INSERT INTO PeopleData (PersonID, Person, PActive) VALUES (1, ?1, 1)").bind(1, marker).run());
}

inline std::string Marker(Db& db) {
    auto st = db.prepare("SELECT Person FROM PeopleData WHERE PersonID = 1");
    auto r = st.step();
    return r && *r == Step::Row ? st.text(0) : std::string("<none>");
}

// The first column of the first row of `sql` as text ("<none>" without a row).
inline std::string QueryText(Db& db, const std::string& sql) {
    auto st = db.prepare(sql);
    auto r = st.step();
    return r && *r == Step::Row ? st.text(0) : std::string("<none>");
}

// The opening a restore is handed: the store's own.
inline StoreOpening OpeningOf(DataStore& store) {
    return {[&store](const std::string& path) { return OpenBackupWithPasswords(store, path); },
            [&store] { return OpenDataStore(store); }};
}

}  // namespace veltrano::test
