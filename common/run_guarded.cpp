#include "common/run_guarded.h"

#include <csignal>
#include <exception>
#include <iostream>
#include <new>

#include "common/open_read.h"

int run_guarded(int (*body)(int, char**), int argc, char** argv) {
#ifdef SIGPIPE
  // A write to a closed pipe then fails, and standard output stops taking text, instead of the
  // signal ending the process before its files are written.
  std::signal(SIGPIPE, SIG_IGN);
#endif
  try {
    return body(argc, argv);
  } catch (const std::bad_alloc&) {
    std::cout << "ERROR: Not enough memory for this input. Program aborted." << '\n' << std::flush;
    return 1;
  } catch (const run_stopped& stop) {
    std::cout << stop.what() << '\n' << std::flush;
    return 1;
  } catch (const std::exception& fault) {
    std::cout << "ERROR: Internal error (" << fault.what() << "). Program aborted." << '\n' << std::flush;
    return 1;
  } catch (...) {
    std::cout << "ERROR: Internal error. Program aborted." << '\n' << std::flush;
    return 1;
  }
}
