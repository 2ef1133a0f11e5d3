// A disk that fills up, or a save that became read-only, under one folder: SQLite's own file layer with
// a fault laid over it, for as long as the fault lives. Every file elsewhere is left alone. Close what was
// opened under it before it goes.
#pragma once

#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace game::testing {

class StorageFault {
public:
    enum class Kind {
        /// Writes to the folder's files fail as on a full disk; reads go on.
        FullDisk,
        /// The folder's databases open read-only, as files without write permission do.
        ReadOnly,
    };

    StorageFault(const std::filesystem::path& folder, Kind kind) : folder_(folder.string()), kind_(kind) {
        base_ = sqlite3_vfs_find(nullptr);
        vfs_ = *base_;
        vfs_.zName = "zibu-storage-fault";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &StorageFault::open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~StorageFault() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(base_, 1);
    }
    StorageFault(const StorageFault&) = delete;
    StorageFault& operator=(const StorageFault&) = delete;

    /// Files opened while the fault is made are laid over; it may be switched off and on again, as a disk
    /// that is freed and fills again.
    bool on = true;

private:
    /// Our header, followed by the base layer's own file.
    struct File {
        sqlite3_file file;
        StorageFault* fault;
        bool faulty;
        sqlite3_file* base() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static File& of(sqlite3_file* file) { return *reinterpret_cast<File*>(file); }
    static sqlite3_file* base(sqlite3_file* file) { return of(file).base(); }

    bool under(const char* name) const {
        return name && std::strncmp(name, folder_.c_str(), folder_.size()) == 0;
    }

    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto& fault = *static_cast<StorageFault*>(vfs->pAppData);
        File& ours = of(file);
        ours.fault = &fault;
        ours.faulty = fault.under(name);
        if (ours.faulty && fault.on && fault.kind_ == Kind::ReadOnly && (flags & SQLITE_OPEN_MAIN_DB))
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        ours.file.pMethods = nullptr;
        const int result = fault.base_->xOpen(fault.base_, name, ours.base(), flags, outFlags);
        if (result == SQLITE_OK && ours.base()->pMethods) {
            fault.methods_ = *ours.base()->pMethods;
            fault.methods_.xClose = &StorageFault::close;
            fault.methods_.xWrite = &StorageFault::write;
            fault.methods_.xTruncate = &StorageFault::truncate;
            fault.methods_.xRead = [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
                return base(f)->pMethods->xRead(base(f), data, amount, offset);
            };
            fault.methods_.xSync = [](sqlite3_file* f, int syncFlags) {
                return base(f)->pMethods->xSync(base(f), syncFlags);
            };
            fault.methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
                return base(f)->pMethods->xFileSize(base(f), size);
            };
            fault.methods_.xLock = [](sqlite3_file* f, int lock) {
                return base(f)->pMethods->xLock(base(f), lock);
            };
            fault.methods_.xUnlock = [](sqlite3_file* f, int lock) {
                return base(f)->pMethods->xUnlock(base(f), lock);
            };
            fault.methods_.xCheckReservedLock = [](sqlite3_file* f, int* out) {
                return base(f)->pMethods->xCheckReservedLock(base(f), out);
            };
            fault.methods_.xFileControl = [](sqlite3_file* f, int op, void* arg) {
                return base(f)->pMethods->xFileControl(base(f), op, arg);
            };
            fault.methods_.xSectorSize = [](sqlite3_file* f) {
                return base(f)->pMethods->xSectorSize(base(f));
            };
            fault.methods_.xDeviceCharacteristics = [](sqlite3_file* f) {
                return base(f)->pMethods->xDeviceCharacteristics(base(f));
            };
            // A full disk has no room for the shared memory a read of a logged file makes either.
            fault.methods_.xShmMap = [](sqlite3_file* f, int page, int size, int extend,
                                        void volatile** out) {
                if (extend && failsWrites(f))
                    return SQLITE_IOERR_SHMSIZE;
                return base(f)->pMethods->xShmMap(base(f), page, size, extend, out);
            };
            fault.methods_.xShmLock = [](sqlite3_file* f, int offset, int count, int lockFlags) {
                return base(f)->pMethods->xShmLock(base(f), offset, count, lockFlags);
            };
            fault.methods_.xShmBarrier = [](sqlite3_file* f) { base(f)->pMethods->xShmBarrier(base(f)); };
            fault.methods_.xShmUnmap = [](sqlite3_file* f, int remove) {
                return base(f)->pMethods->xShmUnmap(base(f), remove);
            };
            // Pages are read through xRead only, so that every write goes through ours.
            fault.methods_.xFetch = [](sqlite3_file*, sqlite3_int64, int, void** out) {
                *out = nullptr;
                return SQLITE_OK;
            };
            fault.methods_.xUnfetch = [](sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; };
            ours.file.pMethods = &fault.methods_;
        }
        return result;
    }
    static int close(sqlite3_file* file) {
        const int result = base(file)->pMethods->xClose(base(file));
        file->pMethods = nullptr;
        return result;
    }
    static bool failsWrites(sqlite3_file* file) {
        const File& ours = of(file);
        return ours.faulty && ours.fault->on && ours.fault->kind_ == Kind::FullDisk;
    }
    static int write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
        if (failsWrites(file))
            return SQLITE_FULL;
        return base(file)->pMethods->xWrite(base(file), data, amount, offset);
    }
    static int truncate(sqlite3_file* file, sqlite3_int64 size) {
        return base(file)->pMethods->xTruncate(base(file), size);
    }

    std::string folder_;
    Kind kind_;
    sqlite3_vfs* base_ = nullptr;
    sqlite3_vfs vfs_{};
    sqlite3_io_methods methods_{};
};

} // namespace game::testing
