// The output files of one run: each created empty when the run starts, written into a temporary
// beside it, and all put in place together only once every one of them was written in full.
#pragma once

#include <deque>
#include <fstream>
#include <string>
#include <vector>

#include "common/open_read.h"
#include "common/temporary_files.h"

// name + suffix, the suffix not doubled when name already ends with it.
std::string output_file_name(const std::string& name, const std::string& suffix);

class run_outputs {
 public:
  // The run's outputs are named output_file_name(out, suffix) for the suffixes added; the write
  // check's error lines end in the program's form.
  run_outputs(const std::string& out, error_form form);
  // A run that did not commit leaves its outputs empty.
  ~run_outputs();
  run_outputs(const run_outputs&) = delete;
  run_outputs& operator=(const run_outputs&) = delete;

  // Adds the output with this suffix, before create; outputs are created and closed in the order
  // they are added. The stream the run writes it through, valid as long as this object.
  std::ofstream& add(const std::string& suffix);

  // Creates every output, empty, and removes the temporaries of these outputs that killed runs left.
  // False, after the error line, when an output file that already exists is one of the inputs under
  // either name (the same file, whatever path or link leads to it; nothing is created then), or when
  // an output cannot be created (those before it stay, empty). Empty input names are skipped.
  bool create(const std::vector<named_input>& inputs);

  // Closes every output. When all were written in full each takes its place (one that takes no rename
  // is written over in place from its temporary) and the result is true; else an error line names
  // each output left without its content (empty), and the result is false.
  bool commit();

 private:
  struct output {
    std::string file;             // as named by the run
    std::string target;           // the file the temporary replaces: the file itself or a link's target
    locked_temporary temporary;   // none for an output written directly (a device, a FIFO)
    std::ofstream stream;
    bool complete = false;
  };
  // Removes the temporaries that were not put in place.
  void discard();

  std::string out_;
  error_form form_;
  std::deque<output> outputs_;  // a deque keeps the streams in place as outputs are added
};
