// The console's reads of a stream, taken straight from its buffer: the same result, the same
// characters taken and the same state of the stream as the stream's own reads give in the
// classic locale (the streams' own unless another is imbued), without their sentries and the
// locale's facets, at a few instructions a character or fewer.
#pragma once

#include <cstdint>
#include <istream>
#include <string>

// A whole number, as `in >> number` reads it. White space (" \t\n\v\f\r") is skipped, then an
// optional sign and the decimal digits are taken, up to the first other character, which
// stays unread. failbit when there is no digit or the number does not fit, eofbit when the
// end of input was met, and failbit alone, reading nothing, on a stream not good. True when a
// number was read into `number`, which is unchanged otherwise.
bool readNumber(std::istream& in, std::int32_t& number);

// A line, as std::getline(in, line) reads it: the characters up to the next line end, which is
// taken but not kept. eofbit when the end of input was met, failbit as well when not even a
// line end was there, and failbit alone, reading nothing and leaving `line`, on a stream not
// good. True unless failbit was set. The characters are found and taken a buffer's worth at a
// time.
bool readLine(std::istream& in, std::string& line);

// The rest of a line discarded, as in.ignore(std::numeric_limits<std::streamsize>::max(), '\n')
// discards it: up to and with the next line end, eofbit when the end of input was met first,
// and failbit alone, discarding nothing, on a stream not good.
void discardLine(std::istream& in);

// One character discarded, as in.ignore() discards it: eofbit at the end of input, failbit
// alone on a stream not good.
void discardCharacter(std::istream& in);

// The next character, left unread, as in.peek() gives it: eof and eofbit at the end of input,
// eof and failbit alone on a stream not good.
std::istream::int_type peekCharacter(std::istream& in);
