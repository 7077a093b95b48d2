// The register's trace: the line it writes at each step of an operation, to standard output,
// ended and flushed at once, so that the operator sees each step as it happens. Each text
// holds its line end.
//
// Built with CARROWICK_UNTRACED, as only the benchmarks' bare register is, the register
// writes no trace line and composes none, so that its own work can be measured without them.
#pragma once

#include <string_view>

#include "output/output.h"

namespace trace_text {

// A turn's text is indexed by whether the turn is to the left, so that it is chosen without a
// branch.
inline constexpr std::string_view kInsertionTurns[2] = {"Went to the right. \n",
                                                        "Went to the Left. \n"};
inline constexpr std::string_view kInserted = "Inserted.\n";
inline constexpr std::string_view kLeftUnbalanced =
    "Unbalanced on the tree left branch detected.\n";
inline constexpr std::string_view kSingleLeftRotation = "Single left rotation applied.\n";
inline constexpr std::string_view kDoubleLeftRotation = "Double left rotation applied.\n";
inline constexpr std::string_view kRightUnbalanced =
    "Unbalanced on the tree right branch detected.\n";
inline constexpr std::string_view kSingleRightRotation = "Single right rotation applied.\n";
inline constexpr std::string_view kDoubleRightRotation = "Double right rotation applied.\n";

inline constexpr std::string_view kLookupTurns[2] = {"Went to the right.\n", "Went to the left.\n"};
inline constexpr std::string_view kDeleted = "Deleted!\n";
inline constexpr std::string_view kSearched = "Searched!\n";
inline constexpr std::string_view kUpdated = "Updated!\n";

}  // namespace trace_text

#if defined(CARROWICK_UNTRACED)
inline constexpr bool kTraceWritten = false;
inline void traceLine(std::string_view /*line*/) {}
#else
inline constexpr bool kTraceWritten = true;
// Inlined, as writeWholeLine is, so that a fixed text's length is known where it is written.
[[gnu::always_inline]] inline void traceLine(std::string_view line) { writeWholeLine(line); }
#endif
