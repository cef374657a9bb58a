// The built-in hole tables: six countersink standards and the thread directory (metric normal,
// metric fine and an empty third entry). The hole macro and the hole dialog read them; indices
// that come from a file are checked here before any row is read.
#pragma once

#include <string_view>

// One countersink size (mm). Names are blank-padded to 9 characters.
struct CountersinkRow {
  char name[16];
  double nominal;
  double throughHole;
  double cone;
  double totalDepth;
  double sinkDepth;
};

// One metric thread (mm).
struct ThreadRow {
  char name[16];
  double nominal;
  double core;
  double pitch;
};

// A table of a directory: its rows (after the last size one row of 9 blanks and zeros, then
// zero rows up to the capacity), its cp1252 title (null for the empty entry) and its capacity.
struct CountersinkTable {
  const CountersinkRow* rows;
  const char* title;
  int capacity;
};
struct ThreadTable {
  const ThreadRow* rows;
  const char* title;
  int capacity;
};

constexpr int kHoleTableCapacity = 20;
constexpr int kCountersinkTableCount = 6;
constexpr int kThreadTableCount = 3;

extern const CountersinkTable g_countersinkTables[kCountersinkTableCount];
extern const ThreadTable g_threadTables[kThreadTableCount];

// The number of rows a table lists: up to the first row whose nominal diameter is 0 (the first
// row always), never beyond the capacity; 0 for a table without rows.
int CountListedRows(const CountersinkTable& table);
int CountListedRows(const ThreadTable& table);

// The row of a table index and row index as stored in a macro, or null when either lies outside
// the directory or the listed rows.
const CountersinkRow* FindCountersinkRow(int table, int row);
const ThreadRow* FindThreadRow(int table, int row);
// The same for display: an index pair outside falls back to table 0, row 0.
const CountersinkRow& CountersinkRowOrFirst(int table, int row);
const ThreadRow& ThreadRowOrFirst(int table, int row);

// The name without its padding blanks.
std::string_view TrimmedRowName(const char (&name)[16]);
