#pragma once
// A disk that stops taking writes on demand, for the store's SQLite files: while full, every
// write to a file refuses with SQLITE_FULL, as a full disk does, and reads go on. Made the
// default SQLite file system for its lifetime, so any store opened meanwhile goes through it.
// Unlike permission bits it also stops a process running as root. One at a time; files opened
// through it may outlive it, and take no more refusals.
class FullDisk {
 public:
  FullDisk();
  ~FullDisk();
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  void SetFull(bool pFull);
};
