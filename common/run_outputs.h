// The output files of one run: each created empty when the run starts, written into a temporary
// beside it, and all put in place together only once every one of them was written in full.
#pragma once

#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "common/descriptor_buffer.h"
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
  std::ostream& add(const std::string& suffix);

  // Creates every output, empty, and removes the temporaries of these outputs that killed runs left
  // (never an input of the run). False, after the error line, when an output file that already
  // exists is one of the inputs under either name (the same file, whatever path or link leads to it;
  // nothing is created then), or when an output cannot be created (those before it stay, empty).
  // Empty input names are skipped.
  bool create(const std::vector<named_input>& inputs);

  // Closes every output. When all were written in full each takes its place and the result is true:
  // those that take no rename are first written over in place from their temporaries, then the
  // others are renamed. Else an error line names each output left without its content (empty), and
  // the result is false. A signal that arrives meanwhile waits until no temporary is left.
  bool commit();

 private:
  struct output {
    std::string file;            // as named by the run
    int folder = -1;             // held open: the folder of the file the temporary replaces
    std::string target;          // that file's name in it: the file itself or a link's target
    locked_temporary temporary;  // none for an output written directly (a device, a FIFO)
    descriptor_buffer buffer;
    std::ostream stream{&buffer};
    bool placed = false;  // the temporary's text is in the target
    bool complete = false;
  };
  // Puts every temporary in place; false, with every one of those outputs emptied, when one fails.
  bool place_all();
  // Removes the temporaries that were not put in place.
  void discard();

  std::string out_;
  error_form form_;
  std::deque<output> outputs_;  // a deque keeps the streams in place as outputs are added
};
