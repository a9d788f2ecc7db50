/*
 * Reports whether following parent links can lead back to a term on the current path. It uses a
 * depth-first search with an explicit stack of term and next-parent-index pairs, so a deep
 * hierarchy cannot overflow the call stack.
 */
#include "ontology/term_cycle.h"

#include <unordered_map>
#include <utility>

bool has_cycle(const std::vector<s_term*>& terms) {
  // Depth-first over the parent links, without recursion: 1 on the current path, 2 finished.
  std::unordered_map<const s_term*, char> state;
  state.reserve(terms.size());
  std::vector<std::pair<const s_term*, std::size_t>> path;
  for (const s_term* start : terms) {
    if (state[start] != 0) continue;
    state[start] = 1;
    path.emplace_back(start, 0);
    while (!path.empty()) {
      auto& [term, next] = path.back();
      if (next == term->parents.size()) {
        state[term] = 2;
        path.pop_back();
        continue;
      }
      const s_term* parent = term->parents[next++];
      char& mark = state[parent];
      // A parent still on the path closes a cycle; a finished parent (2) was reached by another
      // route and needs no second visit.
      if (mark == 1) return true;
      if (mark == 0) {
        mark = 1;
        path.emplace_back(parent, 0);
      }
    }
  }
  return false;
}
