/*
 * Reads the head of a file and writes whole files by way of a temporary file that is renamed over
 * the target. Descriptor closes the handle on every return, WriteAll loops over partial writes,
 * and FolderOf, BaseOf and TemporaryName build a hidden name beside the target. Errors travel as
 * errno values until they are turned into system text at the end.
 */
#include "device/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

namespace {

std::string SystemText(int error) { return std::system_category().message(error); }

// Closes the descriptor on every way out.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { Close(); }
  int get() const { return fd_; }
  // 0, or the errno of a failed close (which can report a failed write).
  int Close() {
    if (fd_ < 0) return 0;
    const int result = ::close(fd_);
    // Reset before returning, so the destructor's later Close does nothing and the descriptor is
    // never closed twice.
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// 0, or the errno of the failed write.
int WriteAll(int fd, std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // A write of zero bytes would otherwise loop without end, so it ends the loop as EIO.
    if (written == 0) return EIO;
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return 0;
}

// a/b gives a, /b gives /, and b gives . (the current folder).
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// /x/live.prs gives /x/.live.prs.part-<pid>-<n>: the process ID keeps processes apart, and the
// atomic counter keeps calls within one process apart.
std::string TemporaryName(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  std::string folder = FolderOf(path);
  if (folder.back() != '/') folder += '/';
  return folder + "." + BaseOf(path) + ".part-" + std::to_string(::getpid()) + "-" +
         std::to_string(counter++);
}

}  // namespace

FileReadResult ReadFileHead(const std::string& path, std::size_t limit) {
  FileReadResult result;
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    result.error = SystemText(errno);
    return result;
  }
  Descriptor file(fd);
  // The buffer is sized to the limit first and cut to what was read; a read error empties it, and
  // a limit of 0 gives an empty ok result.
  result.bytes.resize(limit);
  std::size_t got = 0;
  while (got < limit) {
    const ssize_t n = ::read(file.get(), result.bytes.data() + got, limit - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      result.error = SystemText(errno);
      result.bytes.clear();
      return result;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  result.bytes.resize(got);
  result.ok = true;
  return result;
}

FileWriteResult WriteFileReplacing(const std::string& path, std::span<const uint8_t> bytes) {
  FileWriteResult result;
  if (path.empty() || path.back() == '/') {
    result.error = SystemText(EISDIR);
    return result;
  }
  std::string temporary;
  int fd = -1;
  // O_EXCL makes open fail rather than reuse a name already there; only EEXIST and EINTR lead to
  // another name, up to 100 tries.
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = TemporaryName(path);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST && errno != EINTR) break;
  }
  if (fd < 0) {
    result.error = SystemText(errno);
    return result;
  }
  Descriptor file(fd);
  int error = WriteAll(file.get(), bytes);
  struct stat existing {};
  // An existing regular file's permission bits are copied to the new one before it takes its
  // place.
  if (error == 0 && ::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
    ::fchmod(file.get(), existing.st_mode & 07777);
  // The bytes reach the disk before the rename makes them visible under path.
  if (error == 0 && ::fsync(file.get()) != 0) error = errno;
  const int closeError = file.Close();
  if (error == 0) error = closeError;
  // The temporary file lies in the same folder, so the rename stays on one file system and swaps
  // the name in one step.
  if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    result.error = SystemText(error);
    return result;
  }
  result.ok = true;
  return result;
}
