// The data of the built-in hole tables and the checked lookups into them.
#include "shapes/hole_tables.h"

namespace {

// A name padded with blanks to 9 characters.
constexpr void Pad(char (&out)[16], const char* name) {
  // At most 15 characters are copied and no terminator is written: the final zero comes from the
  // caller's zero-initialised row. "M3" receives 7 blanks; a name of 9 or more characters receives
  // none.
  int i = 0;
  for (; name[i] != '\0' && i < 15; ++i) out[i] = name[i];
  for (; i < 9; ++i) out[i] = ' ';
}

// Builds one row at compile time. The empty braces matter, since Pad relies on the zero bytes
// behind the name.
constexpr CountersinkRow Cs(const char* name, double nominal, double through, double cone, double total, double sink) {
  CountersinkRow r{};
  Pad(r.name, name);
  r.nominal = nominal;
  r.throughHole = through;
  r.cone = cone;
  r.totalDepth = total;
  r.sinkDepth = sink;
  return r;
}

// The thread counterpart of Cs, with the same need for a zeroed row before Pad runs.
constexpr ThreadRow Th(const char* name, double nominal, double core, double pitch) {
  ThreadRow r{};
  Pad(r.name, name);
  r.nominal = nominal;
  r.core = core;
  r.pitch = pitch;
  return r;
}

// The row after the last size: 9 blanks and zeros; the rest of the table stays all zero.
constexpr CountersinkRow kCsEnd = Cs("", 0, 0, 0, 0, 0);
// The nominal diameter of 0 is what stops the row count, so no real size may carry a 0 there.
constexpr ThreadRow kThEnd = Th("", 0, 0, 0);

// The total depth follows from the two diameters of a 90 degree cone: for M4, (8.6 - 4.5) / 2 =
// 2.05. The 14 sizes and the end row leave 5 zero rows of the 20.
constexpr CountersinkRow g_countersinkDin74AMiddle[kHoleTableCapacity] = {
    Cs("M2", 2.0, 2.4, 4.6, 1.1, 0),      Cs("M2.5", 2.5, 2.9, 5.7, 1.41, 0),   Cs("M3", 3.0, 3.4, 6.5, 1.55, 0),
    Cs("M3.5", 3.5, 3.9, 7.6, 1.85, 0),   Cs("M4", 4.0, 4.5, 8.6, 2.05, 0),     Cs("M5", 5.0, 5.5, 10.4, 2.45, 0),
    Cs("M6", 6.0, 6.6, 12.4, 2.95, 0),    Cs("M8", 8.0, 9.0, 16.4, 3.7, 0),     Cs("M10", 10.0, 11.0, 20.4, 4.7, 0),
    Cs("M12", 12.0, 13.5, 24.4, 5.45, 0), Cs("M14", 14.0, 15.5, 27.4, 5.95, 0), Cs("M16", 16.0, 17.5, 32.4, 7.45, 0),
    Cs("M18", 18.0, 20.0, 36.4, 8.2, 0),  Cs("M20", 20.0, 22.0, 40.4, 9.2, 0),  kCsEnd,
};

// Here a straight part lies above the cone, and the total depth includes it: for M4, (8.0 - 4.3) /
// 2 = 1.85 for the cone plus 0.3 gives 2.15.
constexpr CountersinkRow g_countersinkDin74AFine[kHoleTableCapacity] = {
    Cs("M2", 2.0, 2.2, 4.3, 1.2, 0.15),
    Cs("M2.5", 2.5, 2.7, 5.0, 1.5, 0.35),
    Cs("M3", 3.0, 3.2, 6.0, 1.65, 0.25),
    Cs("M3.5", 3.5, 3.7, 7.0, 1.95, 0.3),
    Cs("M4", 4.0, 4.3, 8.0, 2.15, 0.3),
    Cs("M5", 5.0, 5.3, 10.0, 2.58, 0.2),
    Cs("M6", 6.0, 6.4, 11.5, 3.0, 0.45),
    Cs("M8", 8.0, 8.4, 15.0, 4.0, 0.7),
    Cs("M10", 10.0, 10.5, 19.0, 4.95, 0.7),
    Cs("M12", 12.0, 13.0, 23.0, 5.7, 0.7),
    Cs("M14", 14.0, 15.0, 26.0, 6.2, 0.7),
    Cs("M16", 16.0, 17.0, 30.0, 7.7, 1.2),
    Cs("M18", 18.0, 19.0, 34.0, 8.7, 1.2),
    Cs("M20", 20.0, 21.0, 37.0, 9.7, 1.7),
    kCsEnd,
};

// This list starts at M3 and leaves out some sizes, so a row index means a different size in each
// standard: row 2 is M5 here but M3 in the first table. Macros store the index, so inserting or
// reordering rows would change existing holes.
constexpr CountersinkRow g_countersinkDin74BMiddle[kHoleTableCapacity] = {
    Cs("M3", 3.0, 3.4, 6.6, 1.6, 0),     Cs("M4", 4.0, 4.5, 9.0, 2.25, 0),
    Cs("M5", 5.0, 5.5, 11.0, 2.75, 0),   Cs("M6", 6.0, 6.6, 13.0, 3.2, 0),
    Cs("M8", 8.0, 9.0, 17.2, 4.1, 0),    Cs("M10", 10.0, 11.0, 21.5, 5.25, 0),
    Cs("M12", 12.0, 13.5, 25.5, 6.0, 0), Cs("M16", 16.0, 17.5, 31.5, 7.1, 0),
    Cs("M20", 20.0, 22.0, 38.0, 8.0, 0), kCsEnd,
};

// The total again holds the straight part: for M8, (16.5 - 8.4) / 2 + 0.5 = 4.55.
constexpr CountersinkRow g_countersinkDin74BFine[kHoleTableCapacity] = {
    Cs("M3", 3.0, 3.2, 6.3, 1.75, 0.2),    Cs("M4", 4.0, 4.3, 8.3, 2.41, 0.4),
    Cs("M5", 5.0, 5.3, 10.4, 3.06, 0.5),   Cs("M6", 6.0, 6.4, 12.4, 3.5, 0.5),
    Cs("M8", 8.0, 8.4, 16.5, 4.55, 0.5),   Cs("M10", 10.0, 10.5, 20.5, 5.5, 0.5),
    Cs("M12", 12.0, 13.0, 25.0, 6.5, 0.5), Cs("M16", 16.0, 17.0, 31.0, 7.5, 0.5),
    Cs("M20", 20.0, 21.0, 37.0, 8.5, 0.5), kCsEnd,
};

// The depth is half the diameter difference divided by the tangent of half the cone angle: for
// #10, 2.58 / tan 50 degrees is about 2.17.
constexpr CountersinkRow g_countersinkAnsi100[kHoleTableCapacity] = {
    Cs("#1", 2.1, 2.06, 4.01, 0.82, 0),   Cs("#2", 2.4, 2.39, 4.67, 0.96, 0),
    Cs("#3", 2.8, 2.72, 5.36, 1.11, 0),   Cs("#4", 3.1, 3.05, 6.02, 1.25, 0),
    Cs("#5", 3.4, 3.38, 6.81, 1.44, 0),   Cs("#6", 3.8, 3.71, 7.49, 1.59, 0),
    Cs("#8", 4.5, 4.47, 8.84, 1.83, 0),   Cs("#10", 5.2, 5.13, 10.29, 2.17, 0),
    Cs("1/4", 6.8, 6.76, 13.49, 2.82, 0), kCsEnd,
};

// The diameters match the 100 degree table and the depths alone differ, since a steeper cone goes
// deeper: for #10, 2.58 / tan 40 degrees is about 3.08. A changed diameter needs a new depth in
// both tables.
constexpr CountersinkRow g_countersinkAnsi80[kHoleTableCapacity] = {
    Cs("#1", 2.1, 2.06, 4.01, 1.16, 0),   Cs("#2", 2.4, 2.39, 4.67, 1.36, 0),
    Cs("#3", 2.8, 2.72, 5.36, 1.57, 0),   Cs("#4", 3.1, 3.05, 6.02, 1.77, 0),
    Cs("#5", 3.4, 3.38, 6.81, 2.04, 0),   Cs("#6", 3.8, 3.71, 7.49, 2.25, 0),
    Cs("#8", 4.5, 4.47, 8.84, 2.6, 0),    Cs("#10", 5.2, 5.13, 10.29, 3.08, 0),
    Cs("1/4", 6.8, 6.76, 13.49, 4.01, 0), kCsEnd,
};

// The core is the smaller diameter inside the thread, the nominal the larger one. "M3.5 x0.6"
// fills the 9 characters exactly, while "M6 x 1" is padded by 3.
constexpr ThreadRow g_threadMetricNormal[kHoleTableCapacity] = {
    Th("M2 x0.4", 2.0, 1.57, 0.4),   Th("M2.5 x0.4", 2.5, 2.1, 0.4),  Th("M3 x0.5", 3.0, 2.46, 0.5),
    Th("M3.5 x0.6", 3.5, 2.85, 0.6), Th("M4 x0.7", 4.0, 3.24, 0.7),   Th("M5 x0.8", 5.0, 4.13, 0.8),
    Th("M6 x 1", 6.0, 4.92, 1.0),    Th("M8 x1.25", 8.0, 6.65, 1.25), kThEnd,
};

// "M2.5x0.25" carries the nominal and core diameters of "M2 x0.2", as the table always has.
constexpr ThreadRow g_threadMetricFine[kHoleTableCapacity] = {
    Th("M2 x0.2", 2.0, 1.6, 0.2),   Th("M2.5x0.25", 2.0, 1.6, 0.25),
    Th("M3 x0.35", 3.0, 2.4, 0.35), Th("M4 x0.5", 4.0, 3.3, 0.5),
    Th("M5 x0.5", 5.0, 4.2, 0.5),   Th("M6 x0.75", 6.0, 5.0, 0.75),
    Th("M8 x0.75", 8.0, 6.7, 0.75), kThEnd,
};

template <class Table>
int Listed(const Table& table) {
  // The empty directory entry ends here with 0 rows, before its null pointer is read.
  if (table.rows == nullptr || table.capacity <= 0) return 0;
  // Counting starts at 1, so the first row is listed whatever its nominal diameter. The fine
  // thread table stops at its end row with 7, which makes 0 to 6 its valid indices.
  int n = 1;
  while (n < table.capacity && table.rows[n].nominal != 0) ++n;
  return n;
}

}  // namespace

// The position in this array is the table index a macro stores, so new standards belong at the
// end, with the count in the header raised. The degree sign is a single cp1252 byte; a hex digit
// straight after its escape would be read as part of it.
const CountersinkTable g_countersinkTables[kCountersinkTableCount] = {
    {g_countersinkDin74AMiddle, "DIN 74A middle", kHoleTableCapacity},
    {g_countersinkDin74AFine, "DIN 74A fine", kHoleTableCapacity},
    {g_countersinkDin74BMiddle, "DIN 74B middle", kHoleTableCapacity},
    {g_countersinkDin74BFine, "DIN 74B fine", kHoleTableCapacity},
    {g_countersinkAnsi100, "ANSI 100\xB0", kHoleTableCapacity},
    {g_countersinkAnsi80, "ANSI 80\xB0", kHoleTableCapacity},
};

// The third entry keeps index 2 within the directory while offering no rows, so a lookup there
// gives null for any row.
const ThreadTable g_threadTables[kThreadTableCount] = {
    {g_threadMetricNormal, "Metric normal", kHoleTableCapacity},
    {g_threadMetricFine, "Metric fine", kHoleTableCapacity},
    {nullptr, nullptr, 0},
};

int CountListedRows(const CountersinkTable& table) { return Listed(table); }
int CountListedRows(const ThreadTable& table) { return Listed(table); }

// The table index is checked first because it selects the table whose row count bounds the second
// check. Row 14 of table 0 gives null although the array has 20 rows: the end row and the zero
// rows are not handed out.
const CountersinkRow* FindCountersinkRow(int table, int row) {
  if (table < 0 || table >= kCountersinkTableCount) return nullptr;
  const CountersinkTable& t = g_countersinkTables[table];
  if (row < 0 || row >= CountListedRows(t)) return nullptr;
  return &t.rows[row];
}

const ThreadRow* FindThreadRow(int table, int row) {
  if (table < 0 || table >= kThreadTableCount) return nullptr;
  const ThreadTable& t = g_threadTables[table];
  if (row < 0 || row >= CountListedRows(t)) return nullptr;
  return &t.rows[row];
}

// The result can't tell a bad index pair from a real first row, here M2. Code that must know the
// difference has to use FindCountersinkRow.
const CountersinkRow& CountersinkRowOrFirst(int table, int row) {
  const CountersinkRow* r = FindCountersinkRow(table, row);
  return r != nullptr ? *r : g_countersinkTables[0].rows[0];
}

const ThreadRow& ThreadRowOrFirst(int table, int row) {
  const ThreadRow* r = FindThreadRow(table, row);
  return r != nullptr ? *r : g_threadTables[0].rows[0];
}

// The scan is bounded by the array, so a name without a terminator is read no further than 16
// bytes. Blanks inside stay, as in "M6 x 1", and the end row gives an empty view. The view points
// into the row and must not outlive it.
std::string_view TrimmedRowName(const char (&name)[16]) {
  size_t n = 0;
  while (n < sizeof name && name[n] != '\0') ++n;
  while (n > 0 && name[n - 1] == ' ') --n;
  return std::string_view(name, n);
}
