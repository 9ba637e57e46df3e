/*
 * Puts a thin file system of its own in front of SQLite's default one and passes calls on to it,
 * except that writes and truncations are refused while sFull is set. The constructor finds the
 * real file system, fills in sVfs and registers it; SQLite then opens files through Open, which
 * sets kMethods in front of the real file's methods. The state is shared by every file opened this
 * way, so one SetFull call acts on them all at once.
 */
#include "FullDisk.h"

#include <sqlite3.h>

#include <cstddef>
#include <cstring>

namespace {

sqlite3_vfs* sReal = nullptr;  // the file system underneath
bool sFull = false;
sqlite3_vfs sVfs{};  // lives on after the FullDisk, with the files opened through it

// A file of the full disk: the real file's handle follows it in the same allocation.
struct File {
  // Must stay the first member: SQLite holds a sqlite3_file pointer, and the casts here take it
  // for the File itself.
  sqlite3_file mBase;
  sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(this) + RealOffset()); }
  // The size of File rounded up to the strictest alignment, so that the real handle behind it is
  // properly aligned. With a size of 8 and an alignment of 16, (8 + 15) & ~15 gives 16.
  static size_t RealOffset() { return (sizeof(File) + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1); }
};

sqlite3_file* Real(sqlite3_file* pFile) { return reinterpret_cast<File*>(pFile)->Real(); }
const sqlite3_io_methods* Methods(sqlite3_file* pFile) { return Real(pFile)->pMethods; }

int Close(sqlite3_file* f) { return Methods(f)->xClose(Real(f)); }
int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 o) { return Methods(f)->xRead(Real(f), p, n, o); }
int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
  // The flag is read at each write, so a file opened before the disk filled up is refused too.
  return sFull ? SQLITE_FULL : Methods(f)->xWrite(Real(f), p, n, o);
}
int Truncate(sqlite3_file* f, sqlite3_int64 n) { return sFull ? SQLITE_FULL : Methods(f)->xTruncate(Real(f), n); }
int Sync(sqlite3_file* f, int flags) { return Methods(f)->xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* n) { return Methods(f)->xFileSize(Real(f), n); }
int Lock(sqlite3_file* f, int l) { return Methods(f)->xLock(Real(f), l); }
int Unlock(sqlite3_file* f, int l) { return Methods(f)->xUnlock(Real(f), l); }
int CheckLock(sqlite3_file* f, int* r) { return Methods(f)->xCheckReservedLock(Real(f), r); }
int Control(sqlite3_file* f, int op, void* a) { return Methods(f)->xFileControl(Real(f), op, a); }
int SectorSize(sqlite3_file* f) { return Methods(f)->xSectorSize(Real(f)); }
int Device(sqlite3_file* f) { return Methods(f)->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int i, int n, int e, void volatile** p) { return Methods(f)->xShmMap(Real(f), i, n, e, p); }
int ShmLock(sqlite3_file* f, int o, int n, int fl) { return Methods(f)->xShmLock(Real(f), o, n, fl); }
void ShmBarrier(sqlite3_file* f) { Methods(f)->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int d) { return Methods(f)->xShmUnmap(Real(f), d); }
// No memory-mapped pages: every read goes through Read.
int Fetch(sqlite3_file*, sqlite3_int64, int, void** p) {
  *p = nullptr;
  return SQLITE_OK;
}
int Unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

// Version 3 tells SQLite that the table reaches as far as Fetch and Unfetch. The entries are
// matched by position, so their order must stay that of the struct.
const sqlite3_io_methods kMethods = {3,        Close,      Read,   Write,   Truncate, Sync,       FileSize,
                                     Lock,     Unlock,     CheckLock, Control, SectorSize, Device, ShmMap,
                                     ShmLock,  ShmBarrier, ShmUnmap, Fetch,  Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename pName, sqlite3_file* pFile, int pFlags, int* pOutFlags) {
  sqlite3_file* real = reinterpret_cast<File*>(pFile)->Real();
  // The real file system gets itself as first argument, not sVfs, because it may look up its own
  // data there.
  int rc = sReal->xOpen(sReal, pName, real, pFlags, pOutFlags);
  // SQLite closes a file only when its methods are set, whether or not it opened.
  pFile->pMethods = real->pMethods ? &kMethods : nullptr;
  return rc;
}

int Delete(sqlite3_vfs*, const char* pName, int pSync) { return sReal->xDelete(sReal, pName, pSync); }
int Access(sqlite3_vfs*, const char* pName, int pFlags, int* pOut) { return sReal->xAccess(sReal, pName, pFlags, pOut); }
int FullPathname(sqlite3_vfs*, const char* pName, int pSize, char* pOut) {
  return sReal->xFullPathname(sReal, pName, pSize, pOut);
}
int Randomness(sqlite3_vfs*, int n, char* p) { return sReal->xRandomness(sReal, n, p); }
int Sleep(sqlite3_vfs*, int us) { return sReal->xSleep(sReal, us); }
int CurrentTime(sqlite3_vfs*, double* t) { return sReal->xCurrentTime(sReal, t); }
int LastError(sqlite3_vfs*, int n, char* p) { return sReal->xGetLastError(sReal, n, p); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* t) { return sReal->xCurrentTimeInt64(sReal, t); }

}  // namespace

FullDisk::FullDisk() {
  // Has to run before the registration below. Afterwards the default would be sVfs itself, and
  // each forwarded call would call itself without end; a second FullDisk made during the first
  // would do the same.
  sReal = sqlite3_vfs_find(nullptr);
  sFull = false;
  // Version 2 is what makes SQLite look at xCurrentTimeInt64.
  sVfs.iVersion = 2;
  // SQLite allocates this many bytes for each file it opens, so it must cover both File with its
  // padding and the real handle.
  sVfs.szOsFile = static_cast<int>(File::RealOffset()) + sReal->szOsFile;
  sVfs.mxPathname = sReal->mxPathname;
  sVfs.zName = "full-disk";
  sVfs.xOpen = Open;
  sVfs.xDelete = Delete;
  sVfs.xAccess = Access;
  sVfs.xFullPathname = FullPathname;
  sVfs.xRandomness = Randomness;
  sVfs.xSleep = Sleep;
  sVfs.xCurrentTime = CurrentTime;
  sVfs.xGetLastError = LastError;
  sVfs.xCurrentTimeInt64 = CurrentTimeInt64;
  sqlite3_vfs_register(&sVfs, 1);
}

FullDisk::~FullDisk() {
  // Only new opens stop coming here. sReal and sVfs keep their values, since connections still
  // open go on calling through them.
  sqlite3_vfs_unregister(&sVfs);
  sFull = false;
}

void FullDisk::SetFull(bool pFull) { sFull = pFull; }
