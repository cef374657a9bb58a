// OpenGL display lists may only be deleted while the context that made them is current. The
// model never calls GL: a shape that drops its list queues the id here, and the view deletes the
// queued ids the next time it makes its own window context current.
#pragma once

#include <cstdint>
#include <vector>

// Queues one display-list id for deletion; 0 (no list) is ignored.
void QueueDisplayListForDeletion(int32_t id);

// Returns every queued id in queue order and empties the queue.
std::vector<int32_t> TakeQueuedDisplayLists();
