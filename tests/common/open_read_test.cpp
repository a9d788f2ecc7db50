#include "common/open_read.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "support/test_support.h"

namespace {

std::string first_line(input_file& in) {
  std::string line;
  std::getline(in, line);
  return line;
}

}  // namespace

TEST(OpenInput, ExtensionIsTriedOnlyWhenTheNameFails) {
  temp_dir dir;
  write_file(dir.file("data"), "plain\n");
  write_file(dir.file("data.fasta"), "with extension\n");
  write_file(dir.file("only.fasta"), "only\n");
  write_file(dir.file("x.fasta.fasta"), "doubled\n");
  struct row {
    const char* name;
    const char* content;
  };
  const row rows[] = {{"data", "plain"}, {"data.fasta", "with extension"}, {"only", "only"}, {"x.fasta", "doubled"}};
  for (const row& r : rows) {
    input_file in;
    cout_capture console;
    ASSERT_TRUE(open_input(in, dir.file(r.name), ".fasta", line_ends::kept, error_form::plain)) << r.name;
    EXPECT_EQ(first_line(in), r.content) << r.name;
    EXPECT_EQ(console.text(), "") << r.name;
  }
}

TEST(OpenInput, NotFoundNamesTheSecondNameInTheProgramsForm) {
  temp_dir dir;
  struct row {
    bool aborts;
    const char* name;
    const char* tried;
    const char* tail;
  };
  const row rows[] = {{false, "data", "data.fasta", " was not found.\n"},
                      {false, "x.fasta", "x.fasta.fasta", " was not found.\n"},
                      {true, "data", "data.fasta", " was not found. Program aborted.\n"}};
  for (const row& r : rows) {
    const error_form form = r.aborts ? error_form::aborting : error_form::plain;
    input_file in;
    cout_capture console;
    EXPECT_FALSE(open_input(in, dir.file(r.name), ".fasta", line_ends::kept, form));
    EXPECT_FALSE(in.is_open());
    EXPECT_TRUE(in.fail());
    EXPECT_EQ(console.text(), "ERROR: " + dir.file(r.tried) + r.tail);
  }
}

// A folder opens as a stream on Linux but fails at the first read: it is refused, not read as
// an empty file, and the name with the extension is still tried.
TEST(OpenInput, FolderIsRefusedWithItsOwnMessage) {
  temp_dir dir;
  for (const char* folder : {"data", "both", "both.fasta", "only.fasta"})
    ASSERT_EQ(mkdir(dir.file(folder).c_str(), 0755), 0);
  write_file(dir.file("data.fasta"), "with extension\n");
  {
    input_file in;
    cout_capture console;
    ASSERT_TRUE(open_input(in, dir.file("data"), ".fasta", line_ends::kept, error_form::plain));
    EXPECT_EQ(first_line(in), "with extension");
    EXPECT_EQ(console.text(), "");
  }
  struct row {
    bool aborts;
    const char* name;
    const char* refused;
    const char* tail;
  };
  const row rows[] = {{false, "both", "both", " cannot be read.\n"},
                      {true, "both", "both", " cannot be read. Program aborted.\n"},
                      {false, "only", "only.fasta", " cannot be read.\n"}};
  for (const row& r : rows) {
    const error_form form = r.aborts ? error_form::aborting : error_form::plain;
    input_file in;
    cout_capture console;
    EXPECT_FALSE(open_input(in, dir.file(r.name), ".fasta", line_ends::kept, form)) << r.name;
    EXPECT_FALSE(in.is_open());
    EXPECT_TRUE(in.fail());
    EXPECT_EQ(console.text(), "ERROR: " + dir.file(r.refused) + r.tail);
  }
}

// A name that exists but does not open is refused under that name, not reported as a missing
// name + extension. A name longer than the system takes stands in for a file without read
// permission, which root reads anyway.
TEST(OpenInput, NameThatCannotBeOpenedIsRefusedUnderItsOwnName) {
  temp_dir dir;
  const std::string too_long = dir.file(std::string(300, 'p'));
  for (bool aborts : {false, true}) {
    const error_form form = aborts ? error_form::aborting : error_form::plain;
    input_file in;
    cout_capture console;
    EXPECT_FALSE(open_input(in, too_long, ".fasta", line_ends::kept, form));
    EXPECT_TRUE(in.fail());
    EXPECT_EQ(console.text(), "ERROR: " + too_long + " cannot be read." + (aborts ? " Program aborted." : "") + "\n");
  }
  if (geteuid() == 0) return;  // root reads a file of mode 000
  const std::string locked = dir.file("locked");
  write_file(locked, ">a\nMK\n");
  chmod(locked.c_str(), 0);
  input_file in;
  cout_capture console;
  EXPECT_FALSE(open_input(in, locked, ".fasta", line_ends::kept, error_form::plain));
  EXPECT_EQ(console.text(), "ERROR: " + locked + " cannot be read.\n");
}

namespace {
std::string all_of(std::istream& in) {
  std::string text;
  char c;
  while (in.get(c)) text += c;
  return text;
}
}  // namespace

// What the readers get from a file's bytes under each rule for line ends: a byte-order mark at
// the start goes under both, and CR LF becomes LF only under crlf_as_lf, also where it straddles
// two chunks of the reading. A lone CR stays.
TEST(InputFile, ByteOrderMarkAndLineEnds) {
  const std::string chunk_less_one(65535, 'a');
  struct row {
    const char* name;
    std::string bytes;
    std::string kept;
    std::string folded;
  };
  // clang-format off
  const row rows[] = {
      {"lf", "a b\nc d\n", "a b\nc d\n", "a b\nc d\n"},
      {"crlf", "a b\r\nc d\r\n", "a b\r\nc d\r\n", "a b\nc d\n"},
      {"lone cr", "a\rb\r", "a\rb\r", "a\rb\r"},
      {"cr cr lf", "a\r\r\n", "a\r\r\n", "a\r\n"},
      {"bom", "\xef\xbb\xbfid: x\n", "id: x\n", "id: x\n"},
      {"bom and crlf", "\xef\xbb\xbf" "a\r\n", "a\r\n", "a\n"},
      {"bom later", "a\xef\xbb\xbf\n", "a\xef\xbb\xbf\n", "a\xef\xbb\xbf\n"},
      {"half a bom", "\xef\xbb" "a\n", "\xef\xbb" "a\n", "\xef\xbb" "a\n"},
      {"empty", "", "", ""},
      {"crlf across chunks", chunk_less_one + "\r\nz", chunk_less_one + "\r\nz", chunk_less_one + "\nz"},
      {"cr ending a full chunk", chunk_less_one + "\r", chunk_less_one + "\r", chunk_less_one + "\r"},
      {"cr ending a chunk, then text", chunk_less_one + "\rz", chunk_less_one + "\rz", chunk_less_one + "\rz"},
  };
  // clang-format on
  temp_dir dir;
  for (const row& r : rows) {
    write_file(dir.file("f"), r.bytes);
    for (line_ends ends : {line_ends::kept, line_ends::crlf_as_lf}) {
      input_file in;
      ASSERT_EQ(in.open(dir.file("f"), ends), opening::opened) << r.name;
      EXPECT_EQ(all_of(in), ends == line_ends::kept ? r.kept : r.folded) << r.name;
    }
  }
}

// The readers that read a file twice rewind it: the second reading sees what the first saw.
TEST(InputFile, RewindReadsTheSameText) {
  temp_dir dir;
  write_file(dir.file("f"), "\xef\xbb\xbf" "a b\r\nc d\r\n");
  input_file in;
  ASSERT_EQ(in.open(dir.file("f"), line_ends::crlf_as_lf), opening::opened);
  EXPECT_TRUE(in.rewindable());
  EXPECT_EQ(all_of(in), "a b\nc d\n");
  in.clear();
  in.seekg(0);
  EXPECT_EQ(all_of(in), "a b\nc d\n");
}

// A compressed file is refused with one line naming it and the command that unpacks it, in the
// program's form; text that merely begins like one, or the format's first byte alone, is read.
TEST(OpenInput, CompressedFileStopsTheRun) {
  struct row {
    const char* name;
    std::string bytes;
    const char* command;  // null: read as text
  };
  // clang-format off
  const row rows[] = {
      {"p.fasta.gz", std::string("\x1f\x8b\x08\x00\x00\x00", 6), "zcat"},
      {"p.fasta.bz2", "BZh91AY&SY\x01\x02", "bzcat"},
      {"empty.bz2", "BZh9\x17\x72\x45\x38\x50\x90\0\0\0\0", "bzcat"},
      {"p.fasta.xz", std::string("\xfd" "7zXZ\0\0\x04", 7), "xzcat"},
      {"p.fasta.zst", "\x28\xb5\x2f\xfd\x04\x58", "zstdcat"},
      {"gzip_byte", "\x1f", nullptr},
      {"bzh_text", "BZh5 GO:1\n", nullptr},
  };
  // clang-format on
  temp_dir dir;
  for (const row& r : rows) {
    write_file(dir.file(r.name), r.bytes);
    for (bool aborts : {false, true}) {
      const error_form form = aborts ? error_form::aborting : error_form::plain;
      input_file in;
      cout_capture console;
      const std::string name = dir.file(r.name);
      if (!r.command) {
        EXPECT_TRUE(open_input(in, name, ".fasta", line_ends::kept, form)) << r.name;
        continue;
      }
      try {
        open_input(in, name, ".fasta", line_ends::kept, form);
        ADD_FAILURE() << r.name << " was opened";
      } catch (const run_stopped& stop) {
        EXPECT_EQ(std::string(stop.what()), "ERROR: " + name + " is compressed; give it uncompressed, for example as <(" +
                                                r.command + " " + name + ")." + (aborts ? " Program aborted." : ""));
      }
      EXPECT_EQ(console.text(), "") << r.name;
    }
  }
}
