// The clipboard block of copied objects, stored under the private format (kClipboardFormatName):
// an int32 count followed by that many object records with their type tags, exactly as the
// children of a list record in the design file. Top-level objects hold absolute values, members
// of a copied group their values relative to it; the selection marks travel inside the records.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/shape.h"

class CShapeList;

// The selected direct children of list in chain order; a selected group comes with all its
// members.
std::vector<CShape*> SelectedChildren(CShapeList& list);

// The block of objects in the order given; empty when there are none.
std::vector<uint8_t> WriteClipboardBlock(std::span<CShape* const> objects);

// The objects of a block, each created by its type tag through the registry. Any program on the
// display can offer the format, so the block is outside input: a count below 1 or more than the
// bytes can hold, an unknown tag, groups nested too deep or a record running past the end make
// it malformed, and then nothing is returned (every object read so far is deleted). Bytes after
// the last record are ignored.
std::vector<std::unique_ptr<CShape>> ReadClipboardBlock(std::span<const uint8_t> block);
// The same, reading the bytes where they are instead of a copy of them.
std::vector<std::unique_ptr<CShape>> ReadClipboardBlock(std::vector<uint8_t>&& block);
