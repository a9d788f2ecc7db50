// Walks up the parent links that visit every term once per walk, however many paths reach it.
#pragma once

#include <vector>

#include "ontology/records.h"

class term_walk {
 public:
  // Starts a new walk: terms visited by earlier walks count as unvisited again.
  void begin();

  // Visits start (when include_start) and every ancestor of start not yet visited in this walk.
  template <class F>
  void up(s_term* start, bool include_start, F&& visit) {
    if (start->walk_stamp == stamp_) return;
    start->walk_stamp = stamp_;
    if (include_start) visit(start);
    stack_.push_back(start);
    while (!stack_.empty()) {
      s_term* term = stack_.back();
      stack_.pop_back();
      for (s_term* parent : term->parents) {
        if (parent->walk_stamp == stamp_) continue;
        parent->walk_stamp = stamp_;
        visit(parent);
        stack_.push_back(parent);
      }
    }
  }

 private:
  int stamp_ = -1;
  std::vector<s_term*> stack_;
};
