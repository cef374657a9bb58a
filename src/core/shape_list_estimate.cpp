// The price inputs of a list: sums and distinct counts over its children.
#include <bitset>

#include "core/shape_list.h"

int CShapeList::CountFillColors() const {
  std::bitset<11> seen;
  for (const CShape* c = m_head; c != nullptr; c = c->m_next) {
    const int index = c->GetFillColorIndex();
    if (index >= 1 && index <= 10) seen.set(static_cast<size_t>(index));
  }
  return static_cast<int>(seen.count());
}

// A nested list counts as no fill: the colours inside it are not counted by its parent.
int CShapeList::GetFillColorIndex() const { return 0; }

double CShapeList::GetInfillAmount(CArray<CTool>* tools) {
  double sum = 0;
  for (CShape* c = m_head; c != nullptr; c = c->m_next) sum += c->GetInfillAmount(tools);
  return sum;
}

double CShapeList::GetMachiningTime(CArray<CTool>* tools, double thickness, int) {
  double sum = 0;
  for (CShape* c = m_head; c != nullptr; c = c->m_next) sum += c->GetMachiningTime(tools, thickness, 0);
  return sum;
}

int CShapeList::CountTools() const {
  std::bitset<10> seen;
  for (const CShape* c = m_head; c != nullptr; c = c->m_next) {
    if (c->m_toolIndex >= 1 && c->m_toolIndex <= 9) seen.set(static_cast<size_t>(c->m_toolIndex));
  }
  return static_cast<int>(seen.count());
}
