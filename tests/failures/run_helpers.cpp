#include "failures/run_helpers.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

namespace {
bool write_all(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t put = write(fd, text.data() + done, text.size() - done);
    if (put <= 0) return false;
    done += static_cast<std::size_t>(put);
  }
  return true;
}
}  // namespace

fifo_feed::fifo_feed(const std::string& path, std::string head, std::string body, long long total) {
  if (mkfifo(path.c_str(), 0644) != 0) throw std::runtime_error("mkfifo failed: " + path);
  writer_ = fork();
  if (writer_ != 0) return;
  signal(SIGPIPE, SIG_DFL);
  const int fd = open(path.c_str(), O_WRONLY);  // waits for the program to open it
  if (fd < 0 || !write_all(fd, head)) _exit(1);
  std::string chunk;  // whole blocks of body, written 64 KiB at a time
  while (!body.empty() && chunk.size() < 65536) chunk += body;
  long long written = static_cast<long long>(head.size());
  while (!chunk.empty() && written < total && write_all(fd, chunk)) written += static_cast<long long>(chunk.size());
  close(fd);
  _exit(0);
}

fifo_feed::~fifo_feed() {
  // A writer whose FIFO the program never opened still waits in open().
  if (waitpid(writer_, nullptr, WNOHANG) == 0) {
    kill(writer_, SIGKILL);
    waitpid(writer_, nullptr, 0);
  }
}

std::map<std::string, std::string> folder_snapshot(const std::string& dir) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    const std::string name = entry.path().lexically_relative(dir).string();
    if (entry.is_directory()) {
      entries[name] = "<folder>";
    } else if (entry.is_regular_file()) {
      entries[name] = read_file(entry.path().string());
    } else {
      entries[name] = "<other>";
    }
  }
  return entries;
}

std::string after_echo(const std::string& out) {
  const std::size_t echo = out.find("Inferred paramters:\n");
  if (echo == std::string::npos) return "no echo block:\n" + out;
  return out.substr(out.find("\n\n", echo) + 2);
}
