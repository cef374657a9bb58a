// The shared display lists of a shape list's children. Consecutive children whose drawing may
// be shared (CShape::DrawsInBatch) are drawn from one list per stretch of them, recorded by
// CDrawRecorder, so a frame of a large design is a few large draws. A list is made again when
// a member's draw revision changes, a member joins or leaves the stretch, or the flags differ.
//
// Stretches end after members picked by their address, not by position, so adding or deleting
// a shape makes only the lists around it again.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/tool.h"

class CShape;

class CDrawBatches {
 public:
  CDrawBatches() = default;
  // Every list goes into the view's deletion queue.
  ~CDrawBatches();
  CDrawBatches(const CDrawBatches&) = delete;
  CDrawBatches& operator=(const CDrawBatches&) = delete;

  // Starts a draw of the list's children.
  void BeginDraw();
  // Draws the consecutive children (in drawing order) from shared lists, recording those that
  // are missing or stale; each child is drawn with Draw(nullptr, zoom, flags, tools).
  void DrawRun(const std::vector<CShape*>& run, double zoom, int flags, CArray<CTool>* tools);
  // Ends the draw: the lists it did not use are dropped.
  void EndDraw();

  // The display lists held now (for tests).
  std::vector<int32_t> Lists() const;

 private:
  struct Member {
    const CShape* shape;
    uint64_t revision;
    bool operator==(const Member&) const = default;
  };
  struct Batch {
    std::vector<Member> members;
    int flags = 0;
    bool tools = false;
    uint32_t list = 0;
    uint64_t drawn = 0;  // the draw that used it last
  };

  void DrawStretch(CShape* const* first, size_t count, double zoom, int flags, CArray<CTool>* tools);

  std::unordered_map<const CShape*, Batch> m_batches;  // by first member
  uint64_t m_draw = 0;
};
