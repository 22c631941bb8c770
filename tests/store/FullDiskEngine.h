#pragma once
// The engine's writes meeting a full disk: while a FullDiskEngine lives it wraps the system's file
// layer of the engine and is the default one (a connection keeps the layer it was opened with, so
// it comes before the connections it is to reach). Once fill() has named a file, every write the
// engine makes to a file opened after that whose name ends with that name fails as a full disk
// fails it (SQLITE_FULL); every other file is written as usual.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "store/db/sqlite.h"

namespace veltrano::test {

class FullDiskEngine {
public:
    FullDiskEngine() {
        s_suffix.clear();
        s_refused = 0;
        s_real = sqlite3_vfs_find(nullptr);
        m_vfs = *s_real;
        m_vfs.szOsFile = static_cast<int>(sizeof(File)) + s_real->szOsFile;
        m_vfs.zName = "veltrano_full_disk";
        m_vfs.xOpen = &Open;
        EXPECT_EQ(sqlite3_vfs_register(&m_vfs, 1), SQLITE_OK);
    }
    ~FullDiskEngine() { sqlite3_vfs_unregister(&m_vfs); }
    FullDiskEngine(const FullDiskEngine&) = delete;
    FullDiskEngine& operator=(const FullDiskEngine&) = delete;

    // From now on the file named `suffix` (the end of its path) has no room.
    void fill(std::string suffix) { s_suffix = std::move(suffix); }

    // How many writes were refused.
    static int refused() { return s_refused; }

private:
    struct File {
        sqlite3_file base;
        bool full;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };

    static File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
        File* file = Of(f);
        file->base.pMethods = nullptr;
        const int rc = s_real->xOpen(s_real, name, file->real(), flags, outFlags);
        if (rc != SQLITE_OK) return rc;
        const std::string path = name ? name : "";
        file->full = !s_suffix.empty() && path.size() >= s_suffix.size() &&
                     path.compare(path.size() - s_suffix.size(), s_suffix.size(), s_suffix) == 0;
        s_methods = *file->real()->pMethods;
        s_methods.xClose = [](sqlite3_file* g) {
            const int closed = Of(g)->real()->pMethods->xClose(Of(g)->real());
            g->pMethods = nullptr;
            return closed;
        };
        s_methods.xRead = [](sqlite3_file* g, void* p, int n, sqlite3_int64 at) {
            return Of(g)->real()->pMethods->xRead(Of(g)->real(), p, n, at);
        };
        s_methods.xWrite = [](sqlite3_file* g, const void* p, int n, sqlite3_int64 at) {
            if (Of(g)->full) {
                ++s_refused;
                return SQLITE_FULL;
            }
            return Of(g)->real()->pMethods->xWrite(Of(g)->real(), p, n, at);
        };
        s_methods.xTruncate = [](sqlite3_file* g, sqlite3_int64 size) {
            return Of(g)->real()->pMethods->xTruncate(Of(g)->real(), size);
        };
        s_methods.xSync = [](sqlite3_file* g, int flags) { return Of(g)->real()->pMethods->xSync(Of(g)->real(), flags); };
        s_methods.xFileSize = [](sqlite3_file* g, sqlite3_int64* size) {
            return Of(g)->real()->pMethods->xFileSize(Of(g)->real(), size);
        };
        s_methods.xLock = [](sqlite3_file* g, int lock) { return Of(g)->real()->pMethods->xLock(Of(g)->real(), lock); };
        s_methods.xUnlock = [](sqlite3_file* g, int lock) {
            return Of(g)->real()->pMethods->xUnlock(Of(g)->real(), lock);
        };
        s_methods.xCheckReservedLock = [](sqlite3_file* g, int* out) {
            return Of(g)->real()->pMethods->xCheckReservedLock(Of(g)->real(), out);
        };
        s_methods.xFileControl = [](sqlite3_file* g, int op, void* arg) {
            return Of(g)->real()->pMethods->xFileControl(Of(g)->real(), op, arg);
        };
        s_methods.xSectorSize = [](sqlite3_file* g) { return Of(g)->real()->pMethods->xSectorSize(Of(g)->real()); };
        s_methods.xDeviceCharacteristics = [](sqlite3_file* g) {
            return Of(g)->real()->pMethods->xDeviceCharacteristics(Of(g)->real());
        };
        s_methods.xShmMap = [](sqlite3_file* g, int page, int size, int extend, void volatile** out) {
            return Of(g)->real()->pMethods->xShmMap(Of(g)->real(), page, size, extend, out);
        };
        s_methods.xShmLock = [](sqlite3_file* g, int offset, int n, int flags) {
            return Of(g)->real()->pMethods->xShmLock(Of(g)->real(), offset, n, flags);
        };
        s_methods.xShmBarrier = [](sqlite3_file* g) { Of(g)->real()->pMethods->xShmBarrier(Of(g)->real()); };
        s_methods.xShmUnmap = [](sqlite3_file* g, int remove) {
            return Of(g)->real()->pMethods->xShmUnmap(Of(g)->real(), remove);
        };
        // Pages read through memory maps would pass by xRead; none are handed out.
        s_methods.xFetch = [](sqlite3_file*, sqlite3_int64, int, void** out) {
            *out = nullptr;
            return SQLITE_OK;
        };
        s_methods.xUnfetch = [](sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; };
        file->base.pMethods = &s_methods;
        return SQLITE_OK;
    }

    sqlite3_vfs m_vfs{};
    static inline sqlite3_vfs* s_real = nullptr;
    static inline std::string s_suffix;
    static inline sqlite3_io_methods s_methods{};
    static inline int s_refused = 0;
};

}  // namespace veltrano::test
