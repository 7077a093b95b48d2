// The dialogue's reads of standard input; its writes are those of output/output.h.
//
// Numbers are read as the stream's formatted read reads them (console/stream_reads.h): leading
// white space is skipped and the rest of the line is left unread.
#pragma once

#include <cstdint>
#include <optional>

// A menu choice. End of input counts as 0, so that every menu ends. Text that is no number,
// or a number out of range, is reported with a message, the rest of its line is discarded, and
// the result is empty.
std::optional<std::int32_t> readChoice();

// A number of hours: empty, without a message, when the read fails, meets end of input, or
// finds the number directly followed by anything but white space ("12.5", "40h"). Unless input
// has ended, the rest of such a line is discarded.
std::optional<std::int32_t> readHours();
