#include "core/display_list_queue.h"

#include <utility>

namespace {

// One UI thread owns every shape and the view, so a plain vector suffices.
std::vector<int32_t>& Queue() {
  static std::vector<int32_t> queue;
  return queue;
}

}  // namespace

void QueueDisplayListForDeletion(int32_t id) {
  if (id != 0) Queue().push_back(id);
}

std::vector<int32_t> TakeQueuedDisplayLists() {
  std::vector<int32_t> taken;
  taken.swap(Queue());
  return taken;
}
