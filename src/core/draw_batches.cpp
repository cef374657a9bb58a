#include "core/draw_batches.h"

#include <GL/gl.h>

#include "core/display_list_queue.h"
#include "core/draw_recorder.h"
#include "core/shape.h"
#include "core/shape_list.h"

namespace {

// About one member in kSpacing ends a stretch; none is longer than kMaxStretch.
constexpr uint64_t kSpacing = 128;
constexpr size_t kMaxStretch = 512;

bool EndsStretch(const CShape* shape) {
  // Heap addresses step by the allocation size; a full mix (splitmix64's finaliser) keeps the
  // ends from falling into a pattern.
  uint64_t z = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(shape));
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return z % kSpacing == 0;
}

// Calls f for the shape and, for a group, every shape below it in drawing order: all of them
// draw into the group's part of a list.
template <class F>
void ForEachDrawn(CShape* shape, F&& f) {
  f(shape);
  if (!shape->IsGroup()) return;
  for (CShape* c = static_cast<CShapeList*>(shape)->GetFirst(); c != nullptr; c = c->NextSibling()) ForEachDrawn(c, f);
}

}  // namespace

CDrawBatches::~CDrawBatches() {
  for (const auto& [first, batch] : m_batches)
    if (batch.list != 0) QueueDisplayListForDeletion(static_cast<int32_t>(batch.list));
}

void CDrawBatches::BeginDraw() { ++m_draw; }

void CDrawBatches::DrawRun(const std::vector<CShape*>& run, double zoom, int flags, CArray<CTool>* tools) {
  size_t start = 0;
  for (size_t i = 0; i < run.size(); ++i) {
    if (i + 1 == run.size() || i + 1 - start == kMaxStretch || EndsStretch(run[i])) {
      DrawStretch(run.data() + start, i + 1 - start, zoom, flags, tools);
      start = i + 1;
    }
  }
}

void CDrawBatches::DrawStretch(CShape* const* first, size_t count, double zoom, int flags, CArray<CTool>* tools) {
  Batch& batch = m_batches[first[0]];
  bool fresh = batch.list != 0 && batch.flags == flags && batch.tools == (tools != nullptr);
  size_t at = 0;
  for (size_t i = 0; fresh && i < count; ++i) {
    ForEachDrawn(first[i], [&](const CShape* s) {
      fresh = fresh && at < batch.members.size() && batch.members[at] == Member{s, s->GetDrawRevision()};
      ++at;
    });
  }
  fresh = fresh && at == batch.members.size();

  if (!fresh) {
    if (batch.list != 0) QueueDisplayListForDeletion(static_cast<int32_t>(batch.list));
    batch.list = 0;
    CDrawRecorder recorder;
    {
      draw_out::RecordingScope scope(recorder);
      for (size_t i = 0; i < count; ++i) first[i]->Draw(nullptr, zoom, flags, tools);
    }
    // The revisions as the drawing left them: building a cache may drop an old list.
    batch.members.clear();
    for (size_t i = 0; i < count; ++i)
      ForEachDrawn(first[i], [&](const CShape* s) { batch.members.push_back({s, s->GetDrawRevision()}); });
    batch.members.shrink_to_fit();
    batch.flags = flags;
    batch.tools = tools != nullptr;
    batch.list = recorder.Compile();
    if (batch.list == 0) {
      // No list to be had: the stretch is drawn directly this time.
      for (size_t i = 0; i < count; ++i) first[i]->Draw(nullptr, zoom, flags, tools);
      batch.drawn = m_draw;
      return;
    }
  }
  batch.drawn = m_draw;
  // The members of groups take their names as the groups' draws would give them.
  if (fresh)
    for (size_t i = 0; i < count; ++i)
      if (first[i]->IsGroup()) first[i]->NamePassedOver();
  glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_POLYGON_BIT | GL_CURRENT_BIT);
  glCallList(batch.list);
  glPopAttrib();
}

void CDrawBatches::EndDraw() {
  for (auto it = m_batches.begin(); it != m_batches.end();) {
    if (it->second.drawn != m_draw) {
      if (it->second.list != 0) QueueDisplayListForDeletion(static_cast<int32_t>(it->second.list));
      it = m_batches.erase(it);
    } else {
      ++it;
    }
  }
}

std::vector<int32_t> CDrawBatches::Lists() const {
  std::vector<int32_t> lists;
  for (const auto& [first, batch] : m_batches)
    if (batch.list != 0) lists.push_back(static_cast<int32_t>(batch.list));
  return lists;
}
