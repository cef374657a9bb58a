// The library dialog's tree as the shapes see it: a shape adds one item for itself (and a group
// its members below it). The dialog implements it over its tree widget.
#pragma once

#include <string>

class CShape;

// Handle of one tree item; nullptr means none (the root of the tree, or no item made).
using HTREEITEM = void*;

class CTreeCtrl {
 public:
  virtual ~CTreeCtrl() = default;
  // Inserts an item with the text under parent at its sorted place, carrying the shape as its
  // data; returns the new item, or nullptr when none was made.
  virtual HTREEITEM InsertItemSorted(const std::string& text, CShape* data, HTREEITEM parent) = 0;
};
